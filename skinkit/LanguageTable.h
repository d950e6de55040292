#pragma once
#include <windows.h>

#include <cstddef>

#include "classlib/CString.h"

class IniSectionReader;

// Which editions read a key of the language file (LanguageKeys.h marks each key).
enum LanguageKeyEditions { kMainEditionKey = 1, kXpEditionKey = 2, kBothEditionsKey = 3 };

// The members of the table: one per key that this edition reads.
#define KVA_LANGUAGE_MEMBER_BOTH(key) CString key;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
#define KVA_LANGUAGE_MEMBER_MAIN(key)
#define KVA_LANGUAGE_MEMBER_XP(key) CString key;
#else
#define KVA_LANGUAGE_MEMBER_MAIN(key) CString key;
#define KVA_LANGUAGE_MEMBER_XP(key)
#endif

// The skin's texts, read once from the language file Languages\Lang.ini below the program
// folder (Languages\Lang0409.ini when that file is missing) and never changed afterwards. Both
// editions load it at one point of the start-up, first thing in InitInstance once the trace log
// may be open (CZxWLanApp::ReadStartupSwitches), before any window; the XP edition also reads the
// two switches of its layout scheme (DpiConfig\Config.ini) then. A table starts empty. Each text
// member is named exactly like its key (spellings of the file kept); readers name the member
// directly. A key the file lacks (a file cut short, emptied or missing) takes the shipped English
// text: that of Lang0409.ini, else the copy of that file built into the program, else the key's
// default. A key the file leaves empty stays empty.
class CLanguageTable {
public:
    // Size of the buffers the path and every value are read through: a value holds at most
    // 511 characters; a program folder too long for the file name gives no file at all.
    enum { kBufferSize = 512, kPathBufferSize = 256 };

    CLanguageTable();

    // Reads the language file of the program's own folder (and, in the XP edition, its
    // DpiConfig\Config.ini). Always TRUE.
    BOOL Load();
    // Reads every key from this file; a key it lacks (every key, for a null or empty path or no
    // such file) is read from the English file `englishPath`, and when that lacks it too (or
    // is not given) from the English texts built into the program, else it takes its default.
    void LoadFrom(const char* path, const char* englishPath = nullptr);
    // Reads [Config] IDS_DPI_BE_USED and IDS_DPI_READY of this file, "1" each when missing.
    void LoadDpiSwitches(const char* configPath);

    // The language file Load reads for a program folder that ends with a backslash; empty when
    // the folder's path leaves no room for the file name.
    static CString LanguageFilePath(const char* programFolder);
    // The shipped English language file of a program folder that ends with a backslash; empty
    // when the folder's path leaves no room for the file name.
    static CString EnglishFilePath(const char* programFolder);
    // DpiConfig\Config.ini of a program folder that ends with a backslash; empty when the
    // folder's path leaves no room for the file name.
    static CString DpiConfigFilePath(const char* programFolder);

    // One value of the file, as the profile functions give it; a null or empty path (no file)
    // gives the default.
    static CString ReadString(const char* section, const char* key, const char* defaultText, const char* path);
    static BOOL FileExists(const char* path);
    // GDI character-set number of a [Font] CharSet name (exact, case-sensitive); 1 otherwise.
    static int CharSetFromName(const char* name);
    // [Font] CharSet of a language file as its character-set number ("DEFAULT_CHARSET", 1, when
    // the key or the file is missing), also kept in m_byCharSet.
    int ReadCharSet(const char* path);
    // [Font] FaceName of a language file, "Trebuchet MS" when the key or the file is missing.
    static CString ReadFaceName(const char* path);

    int CharSet; // zero through static storage until Load
    BYTE m_byCharSet; // CharSet as the byte a LOGFONT takes
    CString FaceName;
    // The language file that was read, empty when there was none (for the start-up's trace).
    CString m_strSourceFile;

#define KVA_LANGUAGE_KEY_FOR(section, key, editions, mainDefault, xpDefault) KVA_LANGUAGE_MEMBER_##editions(key)
#include "skinkit/LanguageKeys.h"
#undef KVA_LANGUAGE_KEY_FOR

    // The layout scheme's switches (XP edition): "0" switches it off; "1" replays the stored
    // layouts, anything else records them.
    CString IDS_DPI_BE_USED;
    CString IDS_DPI_READY;

private:
    // The same two reads from a file whose sections are read once for the whole table.
    int ReadCharSet(IniSectionReader& file);
    static CString ReadFaceName(IniSectionReader& file);
};

extern CLanguageTable g_LangTable;

// One key of the language file that this edition reads, as data: the loader walks this list;
// tests compare files with it.
struct LanguageKeyInfo {
    const char* section;
    const char* key;
    const char* defaultText; // this edition's
    CString CLanguageTable::*member;
};
extern const LanguageKeyInfo g_LanguageKeys[];
extern const std::size_t g_nLanguageKeyCount;

// Every key of both editions with its marks, as the key list states them.
struct LanguageKeyMark {
    const char* section;
    const char* key;
    int editions; // LanguageKeyEditions
    const char* mainDefault;
    const char* xpDefault;
};
extern const LanguageKeyMark g_AllLanguageKeys[];
extern const std::size_t g_nAllLanguageKeyCount;
