#include "AppConfig.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Globals.h"
#include "classlib/CRegKey.h"

const char kAppRegKey[] = "Software\\ZxWLan";

namespace {

char g_szIniResult[kIniResultSize];

// Opens HKLM\<path> for reading or writing; never creates it.
bool OpenExisting(CRegKey& key, const char* path, REGSAM access)
{
    return key.Open(HKEY_LOCAL_MACHINE, path, access) == ERROR_SUCCESS;
}

bool QueryInto(const char* path, const char* valueName, char* out, DWORD* size)
{
    CRegKey key;
    if (!OpenExisting(key, path, KEY_READ)) return false;
    DWORD capacity = *size;
    LONG rc = key.QueryValue(valueName, nullptr, out, size);
    if (rc != ERROR_SUCCESS) {
        *size = capacity;
        if (capacity) out[0] = '\0';
        return false;
    }
    // A value stored without its terminating NUL must still read as a text.
    if (capacity) out[*size < capacity ? *size : capacity - 1] = '\0';
    return true;
}

bool SetInto(const char* path, const char* valueName, const char* text)
{
    CRegKey key;
    if (!OpenExisting(key, path, KEY_SET_VALUE)) return false;
    return key.SetStringValue(valueName, text) == ERROR_SUCCESS;
}

CString InstallSubkey(const char* key)
{
    CString path;
    path.Format("%s\\%s", key, g_strInstallFolder.GetString());
    return path;
}

} // namespace

CString GetAppDirectory()
{
    char path[512] = {};
    GetModuleFileNameA(nullptr, path, sizeof path - 1);
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    return CString(path);
}

bool ReadProgramFolder(CString& folder)
{
    folder.Empty();
    // The longest path the system has; a path that fills the buffer came back cut.
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return false;
        if (length < path.size()) break;
        if (path.size() >= 32768) return false;
        path.resize(path.size() * 2);
    }
    char* slash = std::strrchr(path.data(), '\\');
    if (!slash) return false;
    slash[1] = '\0';
    folder = path.data();
    return true;
}

void ReadAppRegString(const char* key, const char* valueName, char* out, DWORD* size)
{
    if (!out || !size || *size == 0) return;
    out[0] = '\0';
    if (std::strcmp(key, kAppRegKey) == 0 && QueryInto(InstallSubkey(key), valueName, out, size)) return;
    QueryInto(key, valueName, out, size);
}

void WriteAppRegString(const char* key, const char* valueName, const char* text)
{
    if (!text) text = "";
    if (std::strcmp(key, kAppRegKey) == 0 && SetInto(InstallSubkey(key), valueName, text)) return;
    SetInto(key, valueName, text);
}

CString ReadAppRegText(const char* valueName, DWORD bufferSize)
{
    char text[512] = {};
    DWORD size = bufferSize < sizeof text ? bufferSize : static_cast<DWORD>(sizeof text);
    ReadAppRegString(kAppRegKey, valueName, text, &size);
    text[sizeof text - 1] = '\0';
    return CString(text);
}

int ReadAppRegInt(const char* valueName, int fallback)
{
    const CString text = ReadAppRegText(valueName);
    if (text.IsEmpty()) return fallback;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

void WriteAppRegInt(const char* valueName, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteAppRegString(kAppRegKey, valueName, text);
}

char* CopyIniPath(char buffer[kIniPathSize], const char* path)
{
    std::memset(buffer, 0, kIniPathSize);
    if (path) std::strncpy(buffer, path, kIniPathSize - 1);
    return buffer;
}

char* ReadIniString(const char* pathBuffer, const char* section, const char* key, const char* defaultText)
{
    std::memset(g_szIniResult, 0, sizeof g_szIniResult);
    GetPrivateProfileStringA(section, key, defaultText ? defaultText : "", g_szIniResult, sizeof g_szIniResult,
                             pathBuffer);
    return g_szIniResult;
}

CString ReadStringIni(const char* section, const char* key, const char* defaultText)
{
    char path[kIniPathSize];
    return CString(ReadIniString(CopyIniPath(path, g_strStringIni), section, key, defaultText));
}

CString ReadUIConfig(const char* key, const char* defaultText)
{
    char path[kIniPathSize];
    return CString(ReadIniString(CopyIniPath(path, g_strUIConfigIni), g_strUIConfigSection, key, defaultText));
}

bool IsUIConfigOn(const char* key, const char* defaultText) { return ReadUIConfig(key, defaultText) == "1"; }
