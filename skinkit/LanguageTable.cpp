#include "LanguageTable.h"

#include <cstring>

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

} // namespace

// Built by the static initialisers; the language file is read here, before the program's entry.
CLanguageTable g_LangTable;

CLanguageTable::CLanguageTable() { Load(); }

CString CLanguageTable::LanguageFilePath(const char* programFolder)
{
    CString path;
    path.Format("%sLanguages\\Lang.ini", programFolder);
    if (!FileExists(path)) path.Format("%sLanguages\\Lang0409.ini", programFolder);
    return path;
}

BOOL CLanguageTable::Load()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module - 1);
    char* slash = std::strrchr(module, '\\');
    if (slash) slash[1] = '\0';
    LoadFrom(LanguageFilePath(module));
    return TRUE;
}

void CLanguageTable::LoadFrom(const char* path)
{
    CharSet = ReadCharSet(path);
    FaceName = ReadFaceName(path);

    IDS_KVA4410_NUSB_UTILITY = ReadString("Strings", "IDS_KVA4410_NUSB_UTILITY", "", path);
    IDS_TRAY_EXIT = ReadString("Strings", "IDS_TRAY_EXIT", "", path);
    IDS_VAL_DEFAULT = ReadString("Strings", "IDS_VAL_DEFAULT", "", path);
    IDS_VAL_ANY = ReadString("Strings", "IDS_VAL_ANY", "", path);
    IDS_VAL_OPEN = ReadString("Strings", "IDS_VAL_OPEN", "", path);
    IDS_VAL_SHARE = ReadString("Strings", "IDS_VAL_SHARE", "", path);
    IDS_VAL_MHZ = ReadString("Strings", "IDS_VAL_MHZ", "MHZ", path);
}

CString CLanguageTable::ReadString(const char* section, const char* key, const char* defaultText, const char* path)
{
    char buffer[512] = {};
    GetPrivateProfileStringA(section, key, defaultText, buffer, sizeof buffer, path);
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
