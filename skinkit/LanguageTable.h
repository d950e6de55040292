#pragma once
#include <windows.h>

#include "classlib/CString.h"

// The skin's texts, read once from the language file Languages\Lang.ini below the program
// folder (Languages\Lang0409.ini when that file is missing) while the program's globals are
// built. Each text member is named exactly like its key; readers name the member directly.
// The table never changes after loading.
class CLanguageTable {
public:
    CLanguageTable();

    // Builds the file path from the program folder and reads every key. Always TRUE.
    BOOL Load();
    // The same from an explicit language file (tests; Load uses it with the built path).
    void LoadFrom(const char* path);

    // The language file that Load reads for a program folder ending with a backslash.
    static CString LanguageFilePath(const char* programFolder);

    static CString ReadString(const char* section, const char* key, const char* defaultText, const char* path);
    static BOOL FileExists(const char* path);
    static int ReadCharSet(const char* path);
    static CString ReadFaceName(const char* path);
    // GDI character-set number of a [Font] CharSet name (exact, case-sensitive); 1 otherwise.
    static int CharSetFromName(const char* name);

    int CharSet = 0;
    CString FaceName;

    // [Strings]
    CString IDS_KVA4410_NUSB_UTILITY;
    CString IDS_TRAY_EXIT;
    CString IDS_VAL_DEFAULT;
    CString IDS_VAL_ANY;
    CString IDS_VAL_OPEN;
    CString IDS_VAL_SHARE;
    CString IDS_VAL_MHZ;
};

extern CLanguageTable g_LangTable;
