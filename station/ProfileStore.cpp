#include "ProfileStore.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "TextFormat.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"

namespace {

LONG SetWithRegistry(HKEY key, const char* valueName, DWORD type, const BYTE* data, DWORD size)
{
    return RegSetValueExA(key, valueName, 0, type, data, size);
}

ProfileValueSetter g_profileValueSetter = SetWithRegistry;

// Opens or creates a key of HKEY_LOCAL_MACHINE; true when `key` then holds it.
bool OpenKey(CRegKey& key, const char* path, REGSAM access)
{
    return key.Open(HKEY_LOCAL_MACHINE, path, access) == ERROR_SUCCESS;
}

bool CreateKey(CRegKey& key, const char* path, REGSAM access)
{
    return key.Create(HKEY_LOCAL_MACHINE, path, nullptr, REG_OPTION_NON_VOLATILE, access) == ERROR_SUCCESS;
}

void ProfileValueName(int index, char (&name)[32]) { std::snprintf(name, sizeof name, "Profile%d", index); }

// Fields of a record that never reach the registry: the XP record's Windows logon password
// is fetched at link time; storing it would put the user's password into the registry in the
// clear. The main record has none.
template <typename Record>
void ClearUnstoredFields(Record& record)
{
    if constexpr (std::is_same_v<Record, XpProfileRecord>)
        std::memset(record.szLogonPassword, 0, sizeof record.szLogonPassword);
    else
        (void)record;
}

StoredProfileValue BuildStoredValue(const ProfileRecord& record, bool last)
{
    StoredProfileValue value;
    std::memcpy(value.magic, kStoredProfileMagic, sizeof value.magic);
    value.version = kStoredProfileVersion;
    value.lastEntry = last ? 1 : 0;
    ProfileRecord stored = record;
    ClearUnstoredFields(stored);
    std::memcpy(value.record, &stored, sizeof value.record);
    return value;
}

enum class ValueState { Valid, Missing, Damaged };

struct StoredValueRead {
    ValueState state = ValueState::Missing;
    bool markKnown = false; // the header was sound, so lastEntry can be trusted
    bool last = false;
};

// Reads one stored profile value of an open key. A damaged value gets a trace line under
// `caller`; a missing one does not.
StoredValueRead ReadStoredValue(CRegKey& key, const char* valueName, ProfileRecord* out, const char* caller)
{
    StoredValueRead result;
    BYTE buffer[kStoredProfileReadLimit];
    std::memset(buffer, 0, sizeof(StoredProfileValue));
    DWORD type = 0;
    DWORD size = sizeof buffer;
    const LONG rc = key.QueryValue(valueName, &type, buffer, &size);
    if (rc == ERROR_FILE_NOT_FOUND) return result;

    const char* problem = nullptr;
    if (rc == ERROR_MORE_DATA)
        problem = "skipped: longer than 3000 bytes";
    else if (rc != ERROR_SUCCESS)
        problem = "skipped: cannot be read";
    else if (size < offsetof(StoredProfileValue, record))
        problem = "skipped: too short";
    else if (std::memcmp(buffer, kStoredProfileMagic, sizeof kStoredProfileMagic) != 0)
        problem = "skipped: wrong magic";
    else if (buffer[offsetof(StoredProfileValue, version)] != kStoredProfileVersion)
        problem = "skipped: wrong version";
    else {
        result.markKnown = true;
        result.last = buffer[offsetof(StoredProfileValue, lastEntry)] == 1;
        if (size < sizeof(StoredProfileValue)) problem = "skipped: too short";
    }

    if (problem != nullptr) {
        DbgLogKeyValue(caller, valueName, problem);
        result.state = ValueState::Damaged;
        return result;
    }

    std::memcpy(out, buffer + offsetof(StoredProfileValue, record), sizeof(ProfileRecord));
    result.state = ValueState::Valid;
    return result;
}

// A value as it was before WriteProfile replaced it, to put it back when a later write fails.
struct PriorValue {
    std::string name;
    bool existed = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

PriorValue ReadPriorValue(CRegKey& key, const char* valueName)
{
    PriorValue prior;
    prior.name = valueName;
    DWORD size = 0;
    if (key.QueryValue(valueName, &prior.type, nullptr, &size) != ERROR_SUCCESS) return prior;
    prior.data.resize(size);
    if (key.QueryValue(valueName, &prior.type, prior.data.data(), &size) != ERROR_SUCCESS) return prior;
    prior.data.resize(size);
    prior.existed = true;
    return prior;
}

bool HoldsSameValue(const PriorValue& prior, const StoredProfileValue& value)
{
    return prior.existed && prior.type == REG_BINARY && prior.data.size() == sizeof value &&
           std::memcmp(prior.data.data(), &value, sizeof value) == 0;
}

void PutBack(CRegKey& key, const std::vector<PriorValue>& replaced)
{
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        LONG rc;
        if (it->existed)
            rc = g_profileValueSetter(key, it->name.c_str(), it->type, it->data.data(),
                                      static_cast<DWORD>(it->data.size()));
        else
            rc = key.DeleteValue(it->name.c_str());
        if (rc != ERROR_SUCCESS) DbgLogKeyNumber("WriteProfile restore failed", it->name.c_str(), rc);
    }
}

// Calls visit(name, data) for each MP_FILTER value that holds exactly one address, in
// enumeration order, until visit returns false.
template <typename Visit>
void ForEachMeshFilterAddress(Visit visit)
{
    CRegKey key;
    if (!OpenKey(key, GetMeshFilterKey(), KEY_READ)) return;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameLength = sizeof name;
        BYTE data[6];
        DWORD dataLength = sizeof data;
        DWORD type = 0;
        const LONG rc = key.EnumValue(index, name, &nameLength, &type, data, &dataLength);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS || dataLength != sizeof data) {
            DbgLogKeyNumber("MP_FILTER entry skipped", "index", static_cast<long>(index));
            continue;
        }
        if (!visit(name, data)) break;
    }
}

bool ReadFixedBinary(const char* keyPath, const char* valueName, BYTE* out, DWORD expectedSize)
{
    CRegKey key;
    if (!OpenKey(key, keyPath, KEY_READ)) return false;
    BYTE data[16];
    DWORD size = expectedSize;
    DWORD type = 0;
    const LONG rc = key.QueryValue(valueName, &type, data, &size);
    if (rc == ERROR_FILE_NOT_FOUND) return false;
    if (rc != ERROR_SUCCESS || size != expectedSize) {
        DbgLogKeyValue("Registry entry skipped", valueName, "not the expected length");
        return false;
    }
    std::memcpy(out, data, expectedSize);
    return true;
}

} // namespace

CCriticalSection& ProfileStoreLock()
{
    static CCriticalSection lock;
    return lock;
}

ProfileValueSetter SetProfileValueSetter(ProfileValueSetter setter)
{
    ProfileValueSetter previous = g_profileValueSetter;
    g_profileValueSetter = setter != nullptr ? setter : SetWithRegistry;
    return previous;
}

const char* MeshProfileValueName(int meshType)
{
    switch (meshType) {
    case 2:
        return "MAPProfile";
    case 3:
        return "MPPProfile";
    case 4:
        return "MSTAProfile";
    default:
        return "MPProfile";
    }
}

// --- Keys ------------------------------------------------------------------------------

CString GetAdapterKey()
{
    // The driver path starts with a four-character prefix that is not part of the key.
    const size_t length = strnlen(g_szDriverPath, sizeof g_szDriverPath);
    if (length <= 4) return CString();
    return CString(g_szDriverPath + 4, static_cast<int>(length - 4));
}

CString GetFolderKey()
{
    CString key;
    key.Format("%s\\%s", kAppRegKey, g_strInstallFolder.GetString());
    return key;
}

CString GetProfileParentKey()
{
    CString key;
    key.Format("%s\\%s\\Profile", kAppRegKey, g_strInstallFolder.GetString());
    return key;
}

CString GetProfileStoreKey()
{
    if (g_nUIType == kUiTypeHiddenCompanion && g_nOpMode == kOpModeAccessPoint) return GetFolderKey();
    CString key;
    key.Format("%s\\%s", GetProfileParentKey().GetString(), GetAdapterKey().GetString());
    return key;
}

CString GetAdapterSettingsKey()
{
    CString key;
    key.Format("%s\\%s\\%s", kAppRegKey, g_strInstallFolder.GetString(), GetAdapterKey().GetString());
    return key;
}

CString GetMeshFilterKey() { return GetAdapterSettingsKey() + "\\MP_FILTER"; }

bool EnsureProfileKeys()
{
    CString profileKey;
    profileKey.Format("%s\\%s", GetProfileParentKey().GetString(), GetAdapterKey().GetString());
    const CString paths[] = {GetProfileParentKey(), profileKey};
    for (const CString& path : paths) {
        CRegKey key;
        if (!OpenKey(key, path, KEY_QUERY_VALUE) && !CreateKey(key, path, KEY_QUERY_VALUE)) {
            DbgLogValue("Cannot create profile key", path);
            return false;
        }
    }
    return true;
}

// --- Profile values ----------------------------------------------------------------------

bool ReadProfileValue(const char* valueName, bool* last, ProfileRecord* out)
{
    if (valueName == nullptr || out == nullptr) return false;
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_READ)) return false;
    const StoredValueRead read = ReadStoredValue(key, valueName, out, "ReadProfileValue");
    if (read.state != ValueState::Valid) return false;
    if (last != nullptr) *last = read.last;
    return true;
}

bool WriteProfileValue(const char* valueName, bool last, const ProfileRecord* record)
{
    if (valueName == nullptr || record == nullptr) return false;
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_SET_VALUE)) return false;
    const StoredProfileValue value = BuildStoredValue(*record, last);
    DbgLogText("WriteProfile xx 00xx 002");
    const LONG rc =
        g_profileValueSetter(key, valueName, REG_BINARY, reinterpret_cast<const BYTE*>(&value), sizeof value);
    key.Flush();
    if (rc != ERROR_SUCCESS) {
        DbgLogKeyNumber("WriteProfileValue failed", valueName, rc);
        return false;
    }
    return true;
}

bool WriteSingleProfileValue(const char* valueName, const ProfileRecord* record)
{
    EnsureProfileKeys();
    return WriteProfileValue(valueName, true, record);
}

int LoadProfileList(ProfileRecord* records, int capacity)
{
    if (records == nullptr || capacity <= 0) return 0;
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_READ)) return 0;

    int count = 0;
    for (int index = 0; index < kMaxStoredProfileValues && count < capacity; ++index) {
        char name[32];
        ProfileValueName(index, name);
        const StoredValueRead read = ReadStoredValue(key, name, &records[count], "LoadProfileList");
        if (read.state == ValueState::Missing) break;
        if (read.state == ValueState::Valid) ++count;
        if (read.markKnown && read.last) break;
    }
    return count;
}

bool WriteProfile(const ProfileRecord* records, int count)
{
    if (count < 0 || count > kMaxStoredProfileValues || (count > 0 && records == nullptr)) {
        DbgLogKeyNumber("WriteProfile", "refused count", count);
        return false;
    }
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    EnsureProfileKeys();
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_QUERY_VALUE | KEY_SET_VALUE)) {
        DbgLogValue("WriteProfile", "profile key cannot be opened");
        return false;
    }

    // New values go over the old ones in place, first to last: a reader meanwhile sees the
    // old list, the new one, or a list made of both, never an empty one.
    std::vector<PriorValue> replaced;
    for (int i = 0; i < count; ++i) {
        char name[32];
        ProfileValueName(i, name);
        const StoredProfileValue value = BuildStoredValue(records[i], i == count - 1);
        PriorValue prior = ReadPriorValue(key, name);
        if (HoldsSameValue(prior, value)) continue;
        DbgLogText("WriteProfile xx 00xx 002");
        const LONG rc =
            g_profileValueSetter(key, name, REG_BINARY, reinterpret_cast<const BYTE*>(&value), sizeof value);
        if (rc != ERROR_SUCCESS) {
            DbgLogKeyNumber("WriteProfile failed, earlier list put back", name, rc);
            PutBack(key, replaced);
            key.Flush();
            return false;
        }
        replaced.push_back(std::move(prior));
    }
    key.Flush();

    // Only now drop the values of a longer earlier list.
    bool removed = true;
    for (int i = count; i < kMaxStoredProfileValues; ++i) {
        char name[32];
        ProfileValueName(i, name);
        const LONG rc = key.DeleteValue(name);
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
            DbgLogKeyNumber("WriteProfile cannot remove", name, rc);
            removed = false;
        }
    }
    key.Flush();
    return removed;
}

// --- Per-adapter values -------------------------------------------------------------------

bool ReadLockedStaEntry(int n, BYTE out[6])
{
    if (out == nullptr) return false;
    char name[48];
    std::snprintf(name, sizeof name, "LOCKED_STA_ADDRESS%d", n);
    return ReadFixedBinary(GetFolderKey(), name, out, 6);
}

bool ReadDataRateStaEntry(int n, BYTE out[8])
{
    if (out == nullptr) return false;
    char name[48];
    std::snprintf(name, sizeof name, "SET_DATA_RATE_STA%d", n);
    return ReadFixedBinary(GetFolderKey(), name, out, 8);
}

int ReadMeshFilterList(BYTE* out, int maxEntries)
{
    int count = 0;
    ForEachMeshFilterAddress([&](const char*, const BYTE* data) {
        if (out != nullptr) {
            if (count >= maxEntries) return false;
            std::memcpy(out + 6 * count, data, 6);
        }
        ++count;
        return true;
    });
    return count;
}

CString GetMeshFilterEntry(int index)
{
    CString found;
    if (index < 0) return found;
    int position = 0;
    ForEachMeshFilterAddress([&](const char* name, const BYTE*) {
        if (position++ < index) return true;
        found = name;
        return false;
    });
    return found;
}

bool AddMeshFilterEntry(const BYTE mac[6])
{
    if (mac == nullptr) return false;
    CRegKey key;
    if (!CreateKey(key, GetMeshFilterKey(), KEY_ALL_ACCESS)) return false;
    char name[kMacTextSize];
    MacToString(mac, name);
    const LONG rc = key.SetBinaryValue(name, mac, 6);
    key.Flush();
    return rc == ERROR_SUCCESS;
}

void DeleteMeshFilterEntry(const BYTE mac[6])
{
    if (mac == nullptr) return;
    CRegKey key;
    if (!OpenKey(key, GetMeshFilterKey(), KEY_SET_VALUE)) return;
    char name[kMacTextSize];
    MacToString(mac, name);
    key.DeleteValue(name);
    key.Flush();
}
