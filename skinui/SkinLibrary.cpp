/*
 * Locates and loads the skin library, letting a test folder replace the program folder.
 */
#include "skinui/SkinLibrary.h"

#include "base/AppConfig.h"

HMODULE g_hKavloIMG = nullptr;
int g_bIsAdministrator = 0;

namespace {
CString g_testFolder;
}

HMODULE LoadSkinLibraryFrom(const CString& folder)
{
    // An empty folder would leave a bare file name, which Windows looks up along its search path.
    if (folder.IsEmpty()) return nullptr;
    return ::LoadLibraryExA(folder + "KavloIMG.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

CString SkinLibraryFolder() { return g_testFolder.IsEmpty() ? GetAppDirectory() : g_testFolder; }

void SetSkinLibraryFolderForTests(const CString& folder) { g_testFolder = folder; }
