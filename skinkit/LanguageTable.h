#pragma once
#include <windows.h>

#include <cstddef>

#include "classlib/CString.h"

// The skin's texts, read once from the language file Languages\Lang.ini below the program
// folder (Languages\Lang0409.ini when that file is missing) while the program's globals are
// built, so the table is complete before InitInstance and never changes afterwards. Each text
// member is named exactly like its key (spellings of the file kept); readers name the member
// directly. A key missing from the file, or a missing file, gives the key's default.
class CLanguageTable {
public:
    // Size of the buffers the path and every value are read through: a value holds at most
    // 511 characters; a program folder too long for the file name gives no file at all.
    enum { kBufferSize = 512, kPathBufferSize = 256 };

    CLanguageTable();

    // Reads the language file of the program's own folder. Always TRUE.
    BOOL Load();
    // Reads every key from this file; a null or empty path (no file) gives every default.
    void LoadFrom(const char* path);

    // The language file Load reads for a program folder that ends with a backslash; empty when
    // the folder's path leaves no room for the file name.
    static CString LanguageFilePath(const char* programFolder);

    static CString ReadString(const char* section, const char* key, const char* defaultText, const char* path);
    static BOOL FileExists(const char* path);
    static int ReadCharSet(const char* path);
    static CString ReadFaceName(const char* path);
    // GDI character-set number of a [Font] CharSet name (exact, case-sensitive); 1 otherwise.
    static int CharSetFromName(const char* name);

    int CharSet; // zero through static storage until Load
    CString FaceName;
    // The language file that was read, empty when there was none (for the start-up's trace).
    CString m_strSourceFile;

#define KVA_LANGUAGE_KEY(section, key, defaultText) CString key;
#include "skinkit/LanguageKeys.h"
#undef KVA_LANGUAGE_KEY
};

extern CLanguageTable g_LangTable;

// One key of the language file as data: the loader walks this list; tests compare files with it.
struct LanguageKeyInfo {
    const char* section;
    const char* key;
    const char* defaultText;
    CString CLanguageTable::*member;
};
extern const LanguageKeyInfo g_LanguageKeys[];
extern const std::size_t g_nLanguageKeyCount;
