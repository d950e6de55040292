#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/SystemFolder.h"

namespace {

CString SystemFolder()
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, sizeof folder);
    return CString(folder);
}

CString ModulePath(HMODULE module)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, sizeof path);
    return CString(path);
}

// A library that is not loaded yet comes from the system folder, named in full.
TEST(SystemFolder, ALibraryIsLoadedFromTheSystemFolder)
{
    ASSERT_EQ(nullptr, ::GetModuleHandleA("comdlg32.dll")) << "the test program must not import it";
    HMODULE library = LoadSystemLibrary("comdlg32.dll");
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(0, ModulePath(library).CompareNoCase(SystemFolder() + "\\comdlg32.dll"));
    EXPECT_NE(nullptr, ::GetProcAddress(library, "GetSaveFileNameA"));
    ::FreeLibrary(library);
    EXPECT_EQ(0, SystemFolderPath("arp.exe").CompareNoCase(SystemFolder() + "\\arp.exe"));
}

// A name that carries a folder of its own could leave the system folder: it gets nothing.
TEST(SystemFolder, ANameWithAFolderPartIsRefused)
{
    for (const char* name : {"", "..\\comdlg32.dll", "C:\\windows\\system32\\comdlg32.dll", "sub/comdlg32.dll",
                             "c:comdlg32.dll"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SystemFolderPath(name).IsEmpty());
        ::SetLastError(0);
        EXPECT_EQ(nullptr, LoadSystemLibrary(name));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_NAME), ::GetLastError());
    }
    EXPECT_TRUE(SystemFolderPath(nullptr).IsEmpty());
}

// A function is bound by name from such a library; a missing function or library gives null.
TEST(SystemFolder, AFunctionOfASystemLibraryIsFoundByName)
{
    using GetVersionFn = DWORD(WINAPI*)();
    GetVersionFn version = SystemFunction<GetVersionFn>("kernel32.dll", "GetVersion");
    ASSERT_NE(nullptr, version);
    EXPECT_EQ(::GetVersion(), version());
    EXPECT_EQ(nullptr, SystemFunction<GetVersionFn>("kernel32.dll", "KvaNoSuchFunction"));
    EXPECT_EQ(nullptr, SystemFunction<GetVersionFn>("kvanosuchlibrary.dll", "GetVersion"));
    EXPECT_EQ(nullptr, SystemFunction<GetVersionFn>("..\\kernel32.dll", "GetVersion"));
}

} // namespace
