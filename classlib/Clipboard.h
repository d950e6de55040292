#pragma once
#include <windows.h>

#include <string>

// The clipboard's text (CF_TEXT) into `text`, read no further than its memory block: another
// program's text need not end inside it. False, with `text` untouched, when the clipboard
// cannot be opened or holds no text.
bool ReadClipboardText(HWND owner, std::string& text);

// Puts `text` on the clipboard as CF_TEXT, owned by `owner`; false when it cannot.
bool WriteClipboardText(HWND owner, const std::string& text);
