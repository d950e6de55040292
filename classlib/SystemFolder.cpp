/*
 * Builds full paths in the system folder and loads libraries by them; a failed step ends as an
 * empty path, then a null library, then a null function.
 */
#include "classlib/SystemFolder.h"

#include <cstring>

CString SystemFolderPath(const char* fileName)
{
    if (!fileName || !*fileName || std::strpbrk(fileName, "\\/:")) return CString();
    char folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return CString();
    CString path = CString(folder) + "\\" + fileName;
    // MAX_PATH (260) counts the ending null, so a path of 259 characters still passes.
    if (path.GetLength() >= MAX_PATH) return CString();
    return path;
}

HMODULE LoadSystemLibrary(const char* fileName)
{
    const CString path = SystemFolderPath(fileName);
    if (path.IsEmpty()) {
        ::SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    return ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC SystemLibraryFunction(const char* fileName, const char* name)
{
    HMODULE library = LoadSystemLibrary(fileName);
    return library ? ::GetProcAddress(library, name) : nullptr;
}
