/*
 * Fills the table of window texts from the language files beside the program. Load finds the
 * program folder, builds the paths and calls LoadFrom, which takes each key of g_LanguageKeys from
 * the language file, else from the English file, else from the built-in English texts, and stores
 * it through the entry's member pointer. The XP edition then reads its DPI switches from a
 * separate file. Character set and face name come from the language file alone, with fixed
 * defaults.
 */
#include "LanguageTable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/IniSectionReader.h"
#include "base/TraceLog.h"
#include "skinkit/ShippedEnglish.h"

namespace {

struct CharSetName {
    const char* name;
    int number;
};

// The names are compared exactly, case included. Both spellings of the Korean set give 129.
const CharSetName kCharSets[] = {
    {"ANSI_CHARSET", 0},         {"BALTIC_CHARSET", 186}, {"CHINESEBIG5_CHARSET", 136}, {"DEFAULT_CHARSET", 1},
    {"EASTEUROPE_CHARSET", 238}, {"GB2312_CHARSET", 134}, {"GREEK_CHARSET", 161},       {"HANGUL_CHARSET", 129},
    {"HANGEUL_CHARSET", 129},    {"MAC_CHARSET", 77},     {"OEM_CHARSET", 255},         {"RUSSIAN_CHARSET", 204},
    {"SHIFTJIS_CHARSET", 128},   {"SYMBOL_CHARSET", 2},   {"TURKISH_CHARSET", 162},     {"VIETNAMESE_CHARSET", 163},
    {"JOHAB_CHARSET", 130},      {"ARABIC_CHARSET", 178}, {"HEBREW_CHARSET", 177},      {"THAI_CHARSET", 222},
};

const char kLanguageFile[] = "Languages\\Lang.ini";
const char kFallbackLanguageFile[] = "Languages\\Lang0409.ini";
const char kDpiConfigFile[] = "DpiConfig\\Config.ini";

// True when folder + name fits the path buffer with its terminating zero; a path that does not
// is refused with a trace line (the profile functions take no longer path).
bool FitsPathBuffer(const char* folder, const char* name)
{
    // A sum equal to the buffer size is refused, because the terminating zero would no longer fit.
    if (std::strlen(folder) + std::strlen(name) < CLanguageTable::kPathBufferSize) return true;
    DbgLogValue("Program folder too long for its file", name);
    return false;
}

} // namespace

// This edition's keys: one entry per key it reads, with its own default.
#define KVA_LANGUAGE_ENTRY_BOTH(section, key, defaultText) {#section, #key, defaultText, &CLanguageTable::key},
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
// The key list names an edition for each key, and that word is pasted onto KVA_LANGUAGE_ENTRY_.
// The other edition's macro expands to nothing, so its keys get no entry here.
#define KVA_LANGUAGE_ENTRY_MAIN(section, key, defaultText)
#define KVA_LANGUAGE_ENTRY_XP KVA_LANGUAGE_ENTRY_BOTH
#else
#define KVA_LANGUAGE_ENTRY_MAIN KVA_LANGUAGE_ENTRY_BOTH
#define KVA_LANGUAGE_ENTRY_XP(section, key, defaultText)
#endif
// LanguageKeys.h is included as a list of macro calls, each becoming one entry. The key is both
// the name looked up in the file and the name of the CLanguageTable member, so a new key needs a
// member of exactly that name.
const LanguageKeyInfo g_LanguageKeys[] = {
#define KVA_LANGUAGE_KEY_FOR(section, key, editions, mainDefault, xpDefault)                                           \
    KVA_LANGUAGE_ENTRY_##editions(section, key, kXpEdition ? xpDefault : mainDefault)
#include "skinkit/LanguageKeys.h"
#undef KVA_LANGUAGE_KEY_FOR
};
const std::size_t g_nLanguageKeyCount = sizeof g_LanguageKeys / sizeof g_LanguageKeys[0];

// The same list expanded again, this time with the keys of both editions and both defaults,
// whichever edition is built. The macros below turn the pasted edition words into the marks.
const LanguageKeyMark g_AllLanguageKeys[] = {
#define KVA_LANGUAGE_KEY_FOR(section, key, editions, mainDefault, xpDefault)                                           \
    {#section, #key, k##editions##EditionsMark, mainDefault, xpDefault},
#define kBOTHEditionsMark kBothEditionsKey
#define kMAINEditionsMark kMainEditionKey
#define kXPEditionsMark kXpEditionKey
#include "skinkit/LanguageKeys.h"
#undef KVA_LANGUAGE_KEY_FOR
};
const std::size_t g_nAllLanguageKeyCount = sizeof g_AllLanguageKeys / sizeof g_AllLanguageKeys[0];

// Empty until the start-up loads it (CZxWLanApp::ReadStartupSwitches, both editions).
CLanguageTable g_LangTable;

CLanguageTable::CLanguageTable() = default;

// The result is Lang.ini if it exists, else Lang0409.ini, or an empty path for a null or too long
// folder. The fallback's name is four characters longer, so its length is checked separately.
CString CLanguageTable::LanguageFilePath(const char* programFolder)
{
    CString path;
    if (!programFolder || !FitsPathBuffer(programFolder, kLanguageFile)) return path;
    // Folder and name are joined without a separator, so the folder must end in a backslash.
    path.Format("%s%s", programFolder, kLanguageFile);
    if (FileExists(path)) return path;
    // The fallback is used as it stands: a missing one simply gives every default.
    if (!FitsPathBuffer(programFolder, kFallbackLanguageFile)) return CString();
    path.Format("%s%s", programFolder, kFallbackLanguageFile);
    return path;
}

// Whether the file exists is not checked here.
CString CLanguageTable::EnglishFilePath(const char* programFolder)
{
    CString path;
    if (!programFolder || !FitsPathBuffer(programFolder, kFallbackLanguageFile)) return path;
    path.Format("%s%s", programFolder, kFallbackLanguageFile);
    return path;
}

CString CLanguageTable::DpiConfigFilePath(const char* programFolder)
{
    CString path;
    if (!programFolder || !FitsPathBuffer(programFolder, kDpiConfigFile)) return path;
    path.Format("%s%s", programFolder, kDpiConfigFile);
    return path;
}

// Returns TRUE whatever was found, since every text has a default. An empty path stands for "no
// file" in the calls below.
BOOL CLanguageTable::Load()
{
    CString folder;
    // Without the program's whole path there is no folder to read from: every default then.
    if (!ReadProgramFolder(folder)) DbgLogText("Program folder unknown: language texts at their defaults");
    LoadFrom(folder.IsEmpty() ? CString() : LanguageFilePath(folder),
             folder.IsEmpty() ? CString() : EnglishFilePath(folder));
    if constexpr (kXpEdition) LoadDpiSwitches(folder.IsEmpty() ? CString() : DpiConfigFilePath(folder));
    return TRUE;
}

// Both switches are "1" when the file or the key is missing.
void CLanguageTable::LoadDpiSwitches(const char* configPath)
{
    IDS_DPI_BE_USED = ReadString("Config", "IDS_DPI_BE_USED", "1", configPath);
    IDS_DPI_READY = ReadString("Config", "IDS_DPI_READY", "1", configPath);
}

void CLanguageTable::LoadFrom(const char* path, const char* englishPath)
{
    const bool hasFile = path && *path;
    // Stays empty when the language file does not exist, which also keeps the trace line at the
    // end from being written.
    m_strSourceFile = (hasFile && FileExists(path)) ? CString(path) : CString();
    // Each section of each file is read once, and the English ones only for a key the language
    // file lacks: a file cut short, emptied or missing would otherwise leave the windows without
    // words. (The English file read as the language file itself is not read twice.)
    IniSectionReader file(hasFile ? path : nullptr);
    // When LanguageFilePath fell back to Lang0409.ini, both paths are the same; the English reader
    // then gets no file, and missing keys go on to the built-in texts. Case is ignored, as Windows
    // does in file names.
    const bool ownEnglish = englishPath && *englishPath && !(hasFile && ::lstrcmpiA(path, englishPath) == 0);
    IniSectionReader english(ownEnglish ? englishPath : nullptr);
    IniSectionReader builtIn = ShippedEnglishReader();
    CharSet = ReadCharSet(file);
    FaceName = ReadFaceName(file);
    int fromEnglish = 0;
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        // The choice is made key by key, so a language file lacking ten keys still supplies the
        // others, and only those ten appear in English.
        IniSectionReader& source = file.Has(info.section, info.key)      ? file
                                   : english.Has(info.section, info.key) ? english
                                                                         : builtIn;
        // Counts the keys taken from either English source, not only from the English file.
        if (&source != &file) ++fromEnglish;
        this->*info.member = source.Read(info.section, info.key, info.defaultText, kBufferSize);
    }
    if (fromEnglish > 0 && !m_strSourceFile.IsEmpty())
        DbgLogKeyNumber("Language file lacks keys: English texts", m_strSourceFile, fromEnglish);
}

// Makes a new reader for each call, so the section is read again every time; this suits a few
// keys, while LoadFrom shares its readers.
CString CLanguageTable::ReadString(const char* section, const char* key, const char* defaultText, const char* path)
{
    return IniSectionReader(path).Read(section, key, defaultText, kBufferSize);
}

BOOL CLanguageTable::FileExists(const char* path)
{
    WIN32_FIND_DATAA data;
    // The search finds the file without opening it, so one that another program holds locked still
    // counts as present.
    HANDLE find = FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE) return FALSE;
    FindClose(find);
    return TRUE;
}

int CLanguageTable::CharSetFromName(const char* name)
{
    for (const CharSetName& entry : kCharSets)
        if (std::strcmp(entry.name, name) == 0) return entry.number;
    // An unknown name gives 1, the number of DEFAULT_CHARSET.
    return 1;
}

// Serves callers that have a path but no reader; it sets m_byCharSet just as the reader form does.
int CLanguageTable::ReadCharSet(const char* path)
{
    IniSectionReader file(path && *path ? path : nullptr);
    return ReadCharSet(file);
}

CString CLanguageTable::ReadFaceName(const char* path)
{
    IniSectionReader file(path && *path ? path : nullptr);
    return ReadFaceName(file);
}

int CLanguageTable::ReadCharSet(IniSectionReader& file)
{
    const int charSet = CharSetFromName(file.Read("Font", "CharSet", "DEFAULT_CHARSET", kBufferSize));
    // The number is also kept as a byte, the type of LOGFONT's character set. The largest number
    // in kCharSets is 255, so the cast loses nothing.
    m_byCharSet = static_cast<BYTE>(charSet);
    return charSet;
}

CString CLanguageTable::ReadFaceName(IniSectionReader& file)
{
    // A language file that names no face, or no file at all, gives Trebuchet MS.
    return file.Read("Font", "FaceName", "Trebuchet MS", kBufferSize);
}
