/*
 * Decides, from lengths and selection bounds passed in, which typed or pasted characters a
 * hexadecimal field takes.
 */
#include "HexKeyInput.h"

bool IsHexDigitChar(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool IsHexText(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (!IsHexDigitChar(text[i])) return false;
    return true;
}

bool HexEditAcceptsChar(unsigned int ch, int textLength, int selStart, int selEnd, int maxLength)
{
    if (ch < 0x20) return true;
    // The range test must precede the cast, which would fold 0x141 into 'A'.
    if (ch > 0xFF || !IsHexDigitChar(static_cast<char>(ch))) return false;
    return textLength < maxLength || selStart != selEnd;
}

std::string HexDigitsToPaste(const char* clipboardText, int textLength, int selLength, int maxLength)
{
    std::string digits;
    if (!clipboardText) return digits;
    // 24 characters with 4 selected and a limit of 26 leave room for 6; zero or negative room
    // copies nothing.
    const int room = maxLength - (textLength - selLength);
    for (const char* p = clipboardText; *p && static_cast<int>(digits.size()) < room; ++p) {
        if (IsHexDigitChar(*p)) digits += *p;
    }
    return digits;
}
