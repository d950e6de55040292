/*
 * Builds XML by appending UTF-16 pieces to a caller's string, and prepares ANSI bytes to go into
 * it. The element writers insert tag, attributes and content exactly as given, so text has to be
 * escaped first, while it is still ANSI, and then widened. Escaping and cutting both step through
 * the input by whole characters, which keeps a double-byte character from being split at the
 * limit.
 */
#include "PelXmlText.h"

#include <cstring>

void AppendXmlElement(std::wstring& text, const wchar_t* tag, const std::wstring& attributes,
                      const std::wstring& content)
{
    text += L"<";
    text += tag;
    if (!attributes.empty()) {
        text += L" ";
        text += attributes;
    }
    text += L">";
    text += content;
    text += L"</";
    text += tag;
    text += L">";
}

void AppendXmlElementIfText(std::wstring& text, const wchar_t* tag, const std::wstring& content)
{
    if (!content.empty()) AppendXmlElement(text, tag, std::wstring(), content);
}

namespace {

const char* ReferenceFor(char c)
{
    switch (c) {
    case '&':
        return "&amp;";
    case ' ':
        return "&#32;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

// Bytes of the character at `text[at]`: a lead byte takes its trail byte along.
size_t CharacterBytes(const char* text, size_t at, size_t length, UINT codePage)
{
    // A lead byte that ends the text counts as one byte, so callers do not step past `length`.
    if (::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[at])) && at + 1 < length) return 2;
    return 1;
}

} // namespace

std::string PelEscapeXmlText(const char* text, size_t length, size_t limit, UINT codePage)
{
    std::string escaped;
    // The longest references take six bytes, so `length * 6` is the most the result can need.
    escaped.reserve(length * 6 < limit ? length * 6 : limit);
    for (size_t at = 0; at < length;) {
        const char* reference = ReferenceFor(text[at]);
        // The step covers lead and trail byte together, so a trail byte is not tested for a
        // reference.
        const size_t bytes = reference ? 1 : CharacterBytes(text, at, length, codePage);
        const size_t adds = reference ? std::strlen(reference) : bytes;
        // With limit 6, "ab&c" gives "ab": 2 + 5 is over 6, and "c" is dropped too.
        if (escaped.size() + adds > limit) break;
        if (reference)
            escaped += reference;
        else
            escaped.append(text + at, bytes);
        at += bytes;
    }
    return escaped;
}

std::string PelEscapeXmlField(const char* field, size_t fieldSize, size_t limit)
{
    return PelEscapeXmlText(field, strnlen(field, fieldSize), limit);
}

size_t PelCutAnsi(const char* text, size_t length, size_t limit, UINT codePage)
{
    size_t at = 0;
    while (at < length) {
        const size_t bytes = CharacterBytes(text, at, length, codePage);
        if (at + bytes > limit) break;
        at += bytes;
    }
    return at;
}

std::wstring PelWiden(const std::string& text)
{
    if (text.empty()) return std::wstring();
    // The explicit size leaves the terminator out of the measured length.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::wstring PelHexText(const BYTE* bytes, size_t count, bool upper)
{
    const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High nibble first: 0x4F becomes "4f".
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0F];
    }
    return hex;
}

void PelWipe(std::string& text)
{
    // Must come before clear(), which sets the size to zero. A plain memset here could be
    // optimized away.
    if (!text.empty()) ::SecureZeroMemory(&text[0], text.size());
    text.clear();
}

void PelWipe(std::wstring& text)
{
    if (!text.empty()) ::SecureZeroMemory(&text[0], text.size() * sizeof(wchar_t));
    text.clear();
}
