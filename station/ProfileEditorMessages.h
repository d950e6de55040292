#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The profile editor's message boxes. Texts come from String.ini [MessageBox] with their
// English defaults; a text of two parts reads "%s \n%s \n".

// A String.ini [MessageBox] text.
CString MessageBoxText(const char* key, const char* defaultText);
// A caption of the editor's boxes: String.ini [MessageBox] `key`, "Wireless configuration" by default.
CString WirelessConfigurationCaption(const char* key);
// Two texts as one box text: "first \nsecond \n".
CString TwoPartText(const CString& first, const CString& second);

// The editor's error box: with closeSameCaption every top-level window titled like the caption
// is first asked to close (so only one box of a caption is open); then an error box owned by
// `owner` (null: the application's main window).
void ShowProfileEditorError(const CString& caption, const CString& text, bool closeSameCaption = true,
                            HWND owner = nullptr);
