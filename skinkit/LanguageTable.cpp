#include "LanguageTable.h"

#include <cstring>

#include "base/Edition.h"

namespace {

struct CharSetName {
    const char* name;
    int number;
};

const CharSetName kCharSets[] = {
    {"ANSI_CHARSET", 0},         {"BALTIC_CHARSET", 186}, {"CHINESEBIG5_CHARSET", 136}, {"DEFAULT_CHARSET", 1},
    {"EASTEUROPE_CHARSET", 238}, {"GB2312_CHARSET", 134}, {"GREEK_CHARSET", 161},       {"HANGUL_CHARSET", 129},
    {"HANGEUL_CHARSET", 129},    {"MAC_CHARSET", 77},     {"OEM_CHARSET", 255},         {"RUSSIAN_CHARSET", 204},
    {"SHIFTJIS_CHARSET", 128},   {"SYMBOL_CHARSET", 2},   {"TURKISH_CHARSET", 162},     {"VIETNAMESE_CHARSET", 163},
    {"JOHAB_CHARSET", 130},      {"ARABIC_CHARSET", 178}, {"HEBREW_CHARSET", 177},      {"THAI_CHARSET", 222},
};

const char kLanguageFile[] = "Languages\\Lang.ini";
const char kFallbackLanguageFile[] = "Languages\\Lang0409.ini";

// True when folder + name fits the path buffer with its terminating zero.
bool FitsPathBuffer(const char* folder, const char* name)
{
    return std::strlen(folder) + std::strlen(name) < CLanguageTable::kPathBufferSize;
}

} // namespace

const LanguageKeyInfo g_LanguageKeys[] = {
#define KVA_LANGUAGE_KEY(section, key, defaultText) {#section, #key, defaultText, &CLanguageTable::key},
#include "skinkit/LanguageKeys.h"
#undef KVA_LANGUAGE_KEY
};
const std::size_t g_nLanguageKeyCount = sizeof g_LanguageKeys / sizeof g_LanguageKeys[0];

// Built by the static initialisers: the main edition reads the language file here, before the
// program's entry; the XP edition's table starts empty and the frame's OnCreate loads it.
CLanguageTable g_LangTable;

CLanguageTable::CLanguageTable()
{
    if constexpr (!kXpEdition) Load();
}

CString CLanguageTable::LanguageFilePath(const char* programFolder)
{
    CString path;
    if (!programFolder || !FitsPathBuffer(programFolder, kLanguageFile)) return path;
    path.Format("%s%s", programFolder, kLanguageFile);
    if (FileExists(path)) return path;
    // The fallback is used as it stands: a missing one simply gives every default.
    if (!FitsPathBuffer(programFolder, kFallbackLanguageFile)) return CString();
    path.Format("%s%s", programFolder, kFallbackLanguageFile);
    return path;
}

BOOL CLanguageTable::Load()
{
    char module[kPathBufferSize] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    // A cut module path (length == buffer size) names no real folder: no file then.
    if (length == 0 || length >= sizeof module) {
        LoadFrom(nullptr);
        return TRUE;
    }
    char* slash = std::strrchr(module, '\\');
    if (slash)
        slash[1] = '\0';
    else
        module[0] = '\0';
    LoadFrom(LanguageFilePath(module));
    return TRUE;
}

void CLanguageTable::LoadFrom(const char* path)
{
    m_strSourceFile = (path && *path && FileExists(path)) ? CString(path) : CString();
    CharSet = ReadCharSet(path);
    FaceName = ReadFaceName(path);
    for (std::size_t i = 0; i < g_nLanguageKeyCount; ++i) {
        const LanguageKeyInfo& info = g_LanguageKeys[i];
        this->*info.member = ReadString(info.section, info.key, info.defaultText, path);
    }
}

CString CLanguageTable::ReadString(const char* section, const char* key, const char* defaultText, const char* path)
{
    // Without a file the profile reader would look in the Windows folder: the default then.
    if (!path || !*path) return CString(defaultText);
    char buffer[kBufferSize] = {};
    GetPrivateProfileStringA(section, key, defaultText, buffer, sizeof buffer, path);
    buffer[sizeof buffer - 1] = '\0';
    return CString(buffer);
}

BOOL CLanguageTable::FileExists(const char* path)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE) return FALSE;
    FindClose(find);
    return TRUE;
}

int CLanguageTable::CharSetFromName(const char* name)
{
    for (const CharSetName& entry : kCharSets)
        if (std::strcmp(entry.name, name) == 0) return entry.number;
    return 1;
}

int CLanguageTable::ReadCharSet(const char* path)
{
    return CharSetFromName(ReadString("Font", "CharSet", "DEFAULT_CHARSET", path));
}

CString CLanguageTable::ReadFaceName(const char* path) { return ReadString("Font", "FaceName", "Trebuchet MS", path); }
