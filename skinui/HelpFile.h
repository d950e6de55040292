#pragma once
#include "classlib/CString.h"

// The help file to open: `name` in the program folder `folder` (ending in a backslash), only
// when `name` is a plain file name (no drive, separator, ".." or ':') of a file that exists
// there; empty otherwise, so a language file cannot make the program open anything else.
CString HelpFilePath(const CString& folder, const CString& name);

// Opens a document with the shell's open verb, owned by `owner`. Tests swap it in through
// SetHelpOpenerForTests (null restores the real one), which returns the previous opener.
typedef void (*HelpOpener)(HWND owner, const char* path);
void OpenHelpDocument(HWND owner, const char* path);
HelpOpener SetHelpOpenerForTests(HelpOpener opener);
