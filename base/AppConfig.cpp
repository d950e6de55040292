#include "AppConfig.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Globals.h"
#include "IniSectionReader.h"
#include "RegistryChangeWatch.h"
#include "classlib/CRegKey.h"
#include "classlib/Sync.h"

const char kAppRegKey[] = "Software\\ZxWLan";

namespace {

char g_szIniResult[kIniResultSize];

// The watch of the program's key, once a polled read has made it (before, no answer is kept).
std::atomic<RegistryChangeWatch*> g_appKeyWatch{nullptr};

RegistryChangeWatch& AppKeyWatch()
{
    static RegistryChangeWatch* watch = [] {
        auto* made = new RegistryChangeWatch(HKEY_LOCAL_MACHINE, kAppRegKey); // kept for the process's life
        g_appKeyWatch = made;
        return made;
    }();
    return *watch;
}

// Opens HKLM\<path> for reading or writing; never creates it.
bool OpenExisting(CRegKey& key, const char* path, REGSAM access)
{
    return key.Open(HKEY_LOCAL_MACHINE, path, access) == ERROR_SUCCESS;
}

// Read handles of the program's keys, opened on first use and kept: the polling timer reads a
// value of them on every tick, and opening and closing a key for each read cost two more
// round trips to the registry than the read itself. A key that was deleted (and perhaps made
// again) since is opened anew.
class KeptReadKeys {
public:
    // The kept handle of HKLM\<path>; null while the key does not exist. `reopen` drops a
    // handle that has gone stale first.
    HKEY Get(const char* path, bool reopen)
    {
        CSingleLock guard(&m_lock, TRUE);
        for (Entry& entry : m_entries) {
            if (entry.path != path) continue;
            if (reopen && entry.key) {
                CRegKey stale;
                stale.Attach(entry.key);
                entry.key = nullptr;
            }
            if (!entry.key) entry.key = Open(path);
            return entry.key;
        }
        HKEY key = Open(path);
        if (key) m_entries.push_back(Entry{path, key});
        return key;
    }

private:
    struct Entry {
        std::string path;
        HKEY key;
    };
    static HKEY Open(const char* path)
    {
        CRegKey key;
        return OpenExisting(key, path, KEY_READ) ? key.Detach() : nullptr;
    }
    CCriticalSection m_lock;
    std::vector<Entry> m_entries;
};

KeptReadKeys& ReadKeys()
{
    static KeptReadKeys* keys = new KeptReadKeys; // kept for the process's life
    return *keys;
}

bool QueryInto(const char* path, const char* valueName, char* out, DWORD* size)
{
    DWORD capacity = *size;
    LONG rc = ERROR_FILE_NOT_FOUND;
    for (int attempt = 0; attempt < 2; ++attempt) {
        HKEY key = ReadKeys().Get(path, attempt > 0);
        if (!key) return false;
        *size = capacity;
        rc = ::RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(out), size);
        if (rc != ERROR_KEY_DELETED) break;
    }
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

// ReadIniString's files, one reader kept for each for the process's life.
CString ReadThroughKeptReader(const char* path, const char* section, const char* key, const char* defaultText)
{
    struct Readers {
        CCriticalSection lock;
        std::map<std::string, IniSectionReader> byPath;
    };
    static Readers* readers = new Readers; // kept for the process's life
    CSingleLock guard(&readers->lock, TRUE);
    IniSectionReader& reader = readers->byPath.try_emplace(path, path, IniReaderUse::Kept).first->second;
    return reader.Read(section, key, defaultText, kIniResultSize);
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
    if (!(std::strcmp(key, kAppRegKey) == 0 && SetInto(InstallSubkey(key), valueName, text)))
        SetInto(key, valueName, text);
    // A polled answer is read again after a write of ours at once.
    if (RegistryChangeWatch* watch = g_appKeyWatch) watch->CountOwnChange();
}

CString ReadAppRegText(const char* valueName, DWORD bufferSize)
{
    char text[512] = {};
    DWORD size = bufferSize < sizeof text ? bufferSize : static_cast<DWORD>(sizeof text);
    ReadAppRegString(kAppRegKey, valueName, text, &size);
    text[sizeof text - 1] = '\0';
    return CString(text);
}

CString ReadAppRegTextPolled(const char* valueName, DWORD bufferSize)
{
    struct Answers {
        CCriticalSection lock;
        std::map<std::tuple<std::string, std::string, DWORD>, WatchedAnswer<CString>> kept; // folder, name, size
    };
    static Answers* answers = new Answers; // kept for the process's life
    CSingleLock guard(&answers->lock, TRUE);
    const auto query = std::make_tuple(std::string(g_strInstallFolder.GetString()), std::string(valueName), bufferSize);
    WatchedAnswer<CString>& answer = answers->kept.try_emplace(query, AppKeyWatch()).first->second;
    return answer.Get([&] { return ReadAppRegText(valueName, bufferSize); });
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
    if (!pathBuffer || !section || !key) {
        GetPrivateProfileStringA(section, key, defaultText ? defaultText : "", g_szIniResult, sizeof g_szIniResult,
                                 pathBuffer);
        return g_szIniResult;
    }
    // The timer's pages read the same texts again and again; the file rarely changes.
    const CString value = ReadThroughKeptReader(pathBuffer, section, key, defaultText);
    std::memcpy(g_szIniResult, value.GetString(), static_cast<size_t>(value.GetLength()));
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
