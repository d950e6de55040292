#pragma once
#include <windows.h>

#include "classlib/CString.h"

// Small rules of the program's start-up, kept apart from the application object so that
// they can be checked on their own.

// The start-up switch: the second character of the command line (case-sensitive; the
// first, normally '/' or '-', is not examined). 0 for a line shorter than two characters.
char StartSwitchOf(const char* commandLine);

// The install folder's name: the last folder name of a program folder that ends with a
// backslash ("C:\Program Files\Kva\" gives "Kva").
CString InstallFolderNameOf(const char* programFolder);

// A registry-named target of the set-up copies is accepted only as an absolute path on a
// local drive: a drive letter, a colon and a backslash, then a file name. Network (UNC) and
// device paths, relative paths, stream names, wildcards and DOS device names are refused.
bool IsSafeSetupCopyTarget(const char* path);

// Copies <programFolder><fileName> to the path held in registry value `valueName` of
// Software\ZxWLan when that value is not empty, the path is a safe target and nothing exists
// there yet. An existing file is never overwritten. TRUE when a copy was made.
BOOL CopySetupFile(const char* programFolder, const char* valueName, const char* fileName);

// The About box's version line; a line longer than 46 characters is split after the name.
CString FormatVersionLine(const char* programName, WORD major, WORD minor, WORD build, WORD revision);

// CountProcessesByName lives in base, where the soft-AP pages reach it too.
#include "base/ProcessCount.h"
