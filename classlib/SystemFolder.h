#pragma once
#include <windows.h>

#include "classlib/CString.h"

// Files of the Windows system folder, named in full: a bare name would let the program's folder,
// the current folder or the search path supply a library or program of the same name.

// The full path of a file of the system folder; empty when the name has a folder part of its
// own, the system folder cannot be read or the path would not fit the file functions.
CString SystemFolderPath(const char* fileName);

// Loads a library of the system folder by its full path; null (with the system's error) when it
// cannot. A library a program needs only now and then is loaded this way on first use, so the
// process does not pay its loading at every start.
HMODULE LoadSystemLibrary(const char* fileName);

// The function `name` of a library of the system folder, the library loaded as above; null when
// either is missing. The library stays loaded for the process.
FARPROC SystemLibraryFunction(const char* fileName, const char* name);
template <typename Function>
Function SystemFunction(const char* fileName, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemLibraryFunction(fileName, name)));
}
