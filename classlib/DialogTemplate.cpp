/*
 * Builds a dialog template as a growing array of words, written strictly in the order in which the
 * dialog manager reads them. The constructor writes the header with a control count of 0; each
 * AddControl then appends one item and raises that count in place. Growth can move the array, so a
 * pointer from Get holds only until the next AddControl.
 */
#include "DialogTemplate.h"

#include <string>

namespace {

void PushDword(std::vector<WORD>& words, DWORD value)
{
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

} // namespace

KvaDialogTemplate::KvaDialogTemplate(const char* caption, DWORD style, short x, short y, short cx, short cy,
                                     const char* fontFace, WORD pointSize)
{
    if (fontFace) style |= DS_SETFONT;
    PushDword(m_words, style);
    PushDword(m_words, 0); // extended style
    // Kept as an index, which stays valid when the vector reallocates.
    m_countAt = m_words.size();
    m_words.push_back(0); // control count, raised by AddControl
    m_words.push_back(static_cast<WORD>(x));
    m_words.push_back(static_cast<WORD>(y));
    m_words.push_back(static_cast<WORD>(cx));
    m_words.push_back(static_cast<WORD>(cy));
    m_words.push_back(0); // no menu
    m_words.push_back(0); // the standard dialog class
    AddText(caption ? caption : "");
    if (fontFace) {
        m_words.push_back(pointSize);
        AddText(fontFace);
    }
}

void KvaDialogTemplate::AddText(const char* text)
{
    int chars = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // A failed conversion still yields one NUL, an empty string, so the fields after it keep their
    // places.
    std::wstring wide(static_cast<size_t>(chars > 0 ? chars : 1), L'\0');
    if (chars > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], chars);
    for (wchar_t c : wide) m_words.push_back(static_cast<WORD>(c)); // includes the NUL
}

void KvaDialogTemplate::AlignToDword()
{
    // Two words make a DWORD, so an odd count needs one word of padding: 27 words become 28.
    if (m_words.size() % 2) m_words.push_back(0);
}

void KvaDialogTemplate::AddControl(const char* className, const char* text, WORD id, DWORD style, short x, short y,
                                   short cx, short cy, DWORD exStyle)
{
    AlignToDword();
    PushDword(m_words, style | WS_CHILD | WS_VISIBLE);
    PushDword(m_words, exStyle);
    m_words.push_back(static_cast<WORD>(x));
    m_words.push_back(static_cast<WORD>(y));
    m_words.push_back(static_cast<WORD>(cx));
    m_words.push_back(static_cast<WORD>(cy));
    m_words.push_back(id);
    AddText(className);
    AddText(text ? text : "");
    m_words.push_back(0); // no creation data
    ++m_words[m_countAt];
}
