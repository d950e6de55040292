#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The skin resource library (KavloIMG.dll), null until the main window loaded it; kept for the
// process's life.
extern HMODULE g_hKavloIMG;
// 1 when the process runs as an administrator (the main window works it out at start-up).
extern int g_bIsAdministrator;

// Loads KavloIMG.dll from `folder` (ending in a backslash) by its full path, never through the
// search path, where another copy could stand in; null when it is not there.
HMODULE LoadSkinLibraryFrom(const CString& folder);

// The folder LoadSkinLibraryFrom is given: the program folder, or what a test set with
// SetSkinLibraryFolderForTests (empty text restores the program folder).
CString SkinLibraryFolder();
void SetSkinLibraryFolderForTests(const CString& folder);
