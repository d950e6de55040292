#pragma once
// What the hexadecimal key edit lets in: the rules of typing and pasting, apart from the
// window so that they can be checked as tables.

#include <cstddef>
#include <string>

// 0-9, a-f, A-F.
bool IsHexDigitChar(char ch);

// The first `length` characters of text are all hexadecimal digits (true for length 0).
bool IsHexText(const char* text, size_t length);

// A typed character is let through when it is a control character (below 0x20: backspace,
// the clipboard keys) or a hexadecimal digit while the text is shorter than maxLength or a
// range is selected (the digit then replaces it). Everything else is dropped.
bool HexEditAcceptsChar(unsigned int ch, int textLength, int selStart, int selEnd, int maxLength);

// The part of a pasted text that goes in: its hexadecimal digits in order, as many as fit in
// maxLength once the selected range (selLength characters of textLength) is replaced. A null
// text gives nothing.
std::string HexDigitsToPaste(const char* clipboardText, int textLength, int selLength, int maxLength);
