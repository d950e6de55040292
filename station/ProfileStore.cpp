#include "ProfileStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ProfileSecrets.h"
#include "StoredProfileList.h"
#include "TextFormat.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "station/crypto/Sha1.h"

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

std::string ProfileValueName(int number) { return "Profile" + std::to_string(number); }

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

// A value as it is stored: `exists` false when there is none; `readable` false when it is
// there but the registry did not give its bytes.
struct RawValue {
    bool exists = false;
    bool readable = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

bool SameValue(const RawValue& a, const RawValue& b)
{
    return a.exists == b.exists && (!a.exists || (a.type == b.type && a.data == b.data));
}

RawValue ReadRawValue(CRegKey& key, const char* valueName)
{
    RawValue raw;
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD size = 0;
        LONG rc = key.QueryValue(valueName, &raw.type, nullptr, &size);
        if (rc == ERROR_FILE_NOT_FOUND) return RawValue();
        raw.exists = true;
        if (rc != ERROR_SUCCESS) return raw;
        raw.data.resize(size);
        rc = key.QueryValue(valueName, &raw.type, raw.data.data(), &size);
        if (rc == ERROR_MORE_DATA) continue; // grew meanwhile
        if (rc == ERROR_FILE_NOT_FOUND) return RawValue();
        if (rc != ERROR_SUCCESS) return raw;
        raw.data.resize(size);
        raw.readable = true;
        return raw;
    }
    return raw;
}

// One stored value as a profile: the record (secret bytes as stored) or why it is not one.
struct ParsedValue {
    bool valid = false;
    const char* problem = nullptr;
    bool last = false;
    ProfileRecord record;
};

ParsedValue ParseStoredValue(const RawValue& raw)
{
    ParsedValue parsed;
    const size_t size = raw.data.size();
    const BYTE* bytes = raw.data.data();
    if (!raw.readable)
        parsed.problem = "skipped: cannot be read";
    else if (size > kStoredProfileReadLimit)
        parsed.problem = "skipped: longer than 3000 bytes";
    else if (size < offsetof(StoredProfileValue, record))
        parsed.problem = "skipped: too short";
    else if (std::memcmp(bytes, kStoredProfileMagic, sizeof kStoredProfileMagic) != 0)
        parsed.problem = "skipped: wrong magic";
    else if (bytes[offsetof(StoredProfileValue, version)] != kStoredProfileVersion)
        parsed.problem = "skipped: wrong version";
    else if (size < sizeof(StoredProfileValue))
        parsed.problem = "skipped: too short";
    if (parsed.problem != nullptr) return parsed;
    parsed.valid = true;
    parsed.last = bytes[offsetof(StoredProfileValue, lastEntry)] == 1;
    std::memcpy(&parsed.record, bytes + offsetof(StoredProfileValue, record), sizeof parsed.record);
    return parsed;
}

// The stored form of a record: the record with its secret bytes and never-stored fields zero
// (*stored), the value's bytes, and the secrets that go beside it.
std::vector<BYTE> BuildStoredValue(const ProfileRecord& record, bool last, ProfileRecord* stored,
                                   ProfileSecrets* secrets)
{
    *stored = record;
    ClearUnstoredFields(*stored);
    TakeProfileSecrets(stored, secrets);
    StoredProfileValue value;
    std::memcpy(value.magic, kStoredProfileMagic, sizeof value.magic);
    value.version = kStoredProfileVersion;
    value.lastEntry = last ? 1 : 0;
    std::memcpy(value.record, stored, sizeof value.record);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(bytes, bytes + sizeof value);
}

bool AnySecret(const ProfileSecrets& secrets)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&secrets);
    return std::any_of(bytes, bytes + sizeof secrets, [](BYTE b) { return b != 0; });
}

// Fills the secrets of a record read from the store from its key value. A record that holds
// secrets itself was stored in the clear by an earlier version: it is taken as it is (the next
// save protects it). A key that does not open leaves the record without it, with a trace line.
void RestoreSecrets(const RawValue& keyValue, const std::string& keyName, ProfileRecord* record, const char* caller)
{
    if (HasProfileSecrets(*record) || !keyValue.exists) return;
    ProfileSecrets secrets;
    switch (OpenProfileKeyValue(keyValue.data, *record, &secrets)) {
    case ProfileKeyState::Opened:
        PutProfileSecrets(record, secrets);
        break;
    case ProfileKeyState::Locked:
        DbgLogKeyValue(caller, keyName.c_str(), "cannot be unprotected: profile kept without its key");
        break;
    case ProfileKeyState::OtherRecord:
        DbgLogKeyValue(caller, keyName.c_str(), "belongs to another record: not used");
        break;
    case ProfileKeyState::Damaged:
        DbgLogKeyValue(caller, keyName.c_str(), "damaged: profile kept without its key");
        break;
    }
    WipeProfileSecrets(&secrets);
}

// True when the key value belongs to the stored record but does not open here.
bool IsLockedKeyOf(const RawValue& keyValue, const ProfileRecord& stored)
{
    if (!keyValue.exists || !ProfileKeyValueBindsTo(keyValue.data, stored)) return false;
    ProfileSecrets secrets;
    const bool locked = OpenProfileKeyValue(keyValue.data, stored, &secrets) == ProfileKeyState::Locked;
    WipeProfileSecrets(&secrets);
    return locked;
}

// What the key value beside a stored record must hold (desired->exists false: none). The
// current key value stays when it already holds these secrets. A record without secrets keeps
// a key of its own that cannot be opened here (another user's): the key is not this user's to
// drop. False when the secrets cannot be protected.
bool DesiredKeyValue(const ProfileRecord& stored, const ProfileSecrets& secrets, const RawValue& current,
                     const std::map<std::string, RawValue>* elsewhere, RawValue* desired)
{
    *desired = RawValue();
    if (AnySecret(secrets)) {
        ProfileSecrets held;
        const bool same = current.exists &&
                          OpenProfileKeyValue(current.data, stored, &held) == ProfileKeyState::Opened &&
                          std::memcmp(&held, &secrets, sizeof held) == 0;
        WipeProfileSecrets(&held);
        if (same) {
            *desired = current;
            return true;
        }
        desired->exists = desired->readable = true;
        desired->type = REG_BINARY;
        return BuildProfileKeyValue(stored, secrets, &desired->data);
    }
    if (IsLockedKeyOf(current, stored)) {
        *desired = current;
        return true;
    }
    if (elsewhere != nullptr) {
        for (const auto& named : *elsewhere) {
            if (IsLockedKeyOf(named.second, stored)) {
                *desired = named.second;
                return true;
            }
        }
    }
    return true;
}

// Sets and removes values of one key through the setter seam and remembers what each held
// before, so that a failed write puts everything back.
class StoreChanges {
public:
    explicit StoreChanges(CRegKey& key) : m_key(key) {}

    // Makes the value hold `wanted` (removes it when wanted.exists is false); nothing when it
    // already does. `current` is what the value holds now.
    bool Make(const std::string& name, const RawValue& wanted, const RawValue& current)
    {
        if (SameValue(wanted, current)) return true;
        LONG rc;
        if (wanted.exists) {
            rc = g_profileValueSetter(m_key, name.c_str(), wanted.type, wanted.data.data(),
                                      static_cast<DWORD>(wanted.data.size()));
        } else {
            rc = m_key.DeleteValue(name.c_str());
            if (rc == ERROR_FILE_NOT_FOUND) rc = ERROR_SUCCESS;
        }
        if (rc != ERROR_SUCCESS) {
            DbgLogKeyNumber("WriteProfile failed, earlier values put back", name.c_str(), rc);
            return false;
        }
        m_done.push_back({name, current});
        return true;
    }

    // Undoes the changes, last first. A step that fails stops it: the values are then as a write
    // that got that far left them, each record still beside the key value written with it.
    void PutBack()
    {
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
            LONG rc;
            if (it->second.exists)
                rc = g_profileValueSetter(m_key, it->first.c_str(), it->second.type, it->second.data.data(),
                                          static_cast<DWORD>(it->second.data.size()));
            else
                rc = m_key.DeleteValue(it->first.c_str());
            if (rc != ERROR_SUCCESS) {
                DbgLogKeyNumber("WriteProfile restore failed", it->first.c_str(), rc);
                break;
            }
        }
        m_done.clear();
        m_key.Flush();
    }

private:
    CRegKey& m_key;
    std::vector<std::pair<std::string, RawValue>> m_done;
};

// "Profile<n>" (n 0-999 written without leading zeros) followed by exactly `suffix`: n, else -1.
int ListNumber(const std::string& name, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    if (name.size() <= 7 + suffixLength || name.compare(0, 7, "Profile") != 0 ||
        name.compare(name.size() - suffixLength, suffixLength, suffix) != 0)
        return -1;
    const std::string digits = name.substr(7, name.size() - 7 - suffixLength);
    if (digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return -1;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(digits);
}

// The stored list as it is: every value Profile<n> in number order, with its key value.
struct StoredListEntry {
    int number = 0;
    std::string name;
    RawValue value;
    ParsedValue parsed;
    RawValue key;
};

struct StoredList {
    std::vector<StoredListEntry> entries;
    std::map<std::string, RawValue> keyValues; // every "Profile<n>Key" value
    std::set<std::string> names; // every value name of the key
};

StoredList ReadStoredList(CRegKey& key)
{
    StoredList list;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        const LONG rc = key.EnumValue(index, name, &length);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) continue; // a name longer than any of ours
        list.names.insert(name);
    }
    for (const std::string& name : list.names) {
        if (ListNumber(name, "Key") >= 0) list.keyValues[name] = ReadRawValue(key, name.c_str());
        const int number = ListNumber(name, "");
        if (number < 0) continue;
        StoredListEntry entry;
        entry.number = number;
        entry.name = name;
        entry.value = ReadRawValue(key, name.c_str());
        entry.parsed = ParseStoredValue(entry.value);
        list.entries.push_back(std::move(entry));
    }
    std::sort(list.entries.begin(), list.entries.end(),
              [](const StoredListEntry& a, const StoredListEntry& b) { return a.number < b.number; });
    for (StoredListEntry& entry : list.entries) {
        const auto found = list.keyValues.find(ProfileKeyValueName(entry.name));
        if (found != list.keyValues.end()) entry.key = found->second;
    }
    return list;
}

std::vector<StoredListFate> FatesOf(const StoredList& list, int capacity)
{
    std::vector<StoredListValueFacts> facts;
    for (const StoredListEntry& entry : list.entries) facts.push_back({entry.parsed.valid, entry.parsed.last});
    return ClassifyStoredList(facts, capacity);
}

// A line about values the list did not take, written once for as long as it stays the same.
void TraceOnce(const CString& keyPath, const char* what, const char* text)
{
    static std::string lastLine;
    const std::string line = std::string(keyPath.GetString()) + '|' + what + '|' + text;
    if (line == lastLine) return;
    lastLine = line;
    DbgLogKeyValue("LoadProfileList", what, text);
}

RawValue ValueOrNone(const std::map<std::string, RawValue>& values, const std::string& name)
{
    const auto found = values.find(name);
    return found != values.end() ? found->second : RawValue();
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
    const RawValue raw = ReadRawValue(key, valueName);
    if (!raw.exists) return false;
    ParsedValue parsed = ParseStoredValue(raw);
    if (!parsed.valid) {
        DbgLogKeyValue("ReadProfileValue", valueName, parsed.problem);
        return false;
    }
    const std::string keyName = ProfileKeyValueName(valueName);
    RestoreSecrets(ReadRawValue(key, keyName.c_str()), keyName, &parsed.record, "ReadProfileValue");
    *out = parsed.record;
    WipeSecret(&parsed.record, sizeof parsed.record);
    if (last != nullptr) *last = parsed.last;
    return true;
}

bool WriteProfileValue(const char* valueName, bool last, const ProfileRecord* record)
{
    if (valueName == nullptr || record == nullptr) return false;
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_QUERY_VALUE | KEY_SET_VALUE)) return false;
    const std::string keyName = ProfileKeyValueName(valueName);
    ProfileRecord stored;
    ProfileSecrets secrets;
    RawValue value;
    value.exists = value.readable = true;
    value.type = REG_BINARY;
    value.data = BuildStoredValue(*record, last, &stored, &secrets);
    RawValue keyValue;
    const bool protectedKey = DesiredKeyValue(stored, secrets, ReadRawValue(key, keyName.c_str()), nullptr, &keyValue);
    WipeProfileSecrets(&secrets);
    if (!protectedKey) {
        DbgLogKeyValue("WriteProfileValue failed", valueName, "the key cannot be protected");
        return false;
    }
    StoreChanges changes(key);
    DbgLogText("WriteProfile xx 00xx 002");
    // The key first: a record is never stored before the key that goes with it.
    if (!changes.Make(keyName, keyValue, ReadRawValue(key, keyName.c_str())) ||
        !changes.Make(valueName, value, ReadRawValue(key, valueName))) {
        changes.PutBack();
        return false;
    }
    key.Flush();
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

    StoredList list = ReadStoredList(key);
    const std::vector<StoredListFate> fates = FatesOf(list, capacity);
    int count = 0;
    int beyondCapacity = 0;
    int afterLastEntry = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        StoredListEntry& entry = list.entries[i];
        switch (fates[i]) {
        case StoredListFate::Listed:
            RestoreSecrets(entry.key, ProfileKeyValueName(entry.name), &entry.parsed.record, "LoadProfileList");
            records[count++] = entry.parsed.record;
            WipeSecret(&entry.parsed.record, sizeof entry.parsed.record);
            break;
        case StoredListFate::BeyondCapacity:
            ++beyondCapacity;
            break;
        case StoredListFate::AfterLastEntry:
            ++afterLastEntry;
            break;
        case StoredListFate::Unreadable:
            DbgLogKeyValue("LoadProfileList", entry.name.c_str(), entry.parsed.problem);
            break;
        }
    }
    const CString keyPath = GetProfileStoreKey();
    if (beyondCapacity > 0) {
        char text[160];
        std::snprintf(text, sizeof text, "%d stored profiles, the list holds %d; they stay stored after it",
                      beyondCapacity, capacity);
        TraceOnce(keyPath, "not loaded", text);
    }
    if (afterLastEntry > 0) {
        char text[160];
        std::snprintf(text, sizeof text, "%d stored profiles after the last entry; a save keeps them as KeptProfile<n>",
                      afterLastEntry);
        TraceOnce(keyPath, "not loaded, after the end", text);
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

    // What is stored now decides what the list held; nothing else is the list's to drop.
    StoredList list = ReadStoredList(key);
    for (const StoredListEntry& entry : list.entries) {
        if (!entry.value.readable) {
            DbgLogKeyValue("WriteProfile", entry.name.c_str(), "cannot be read: nothing written");
            return false;
        }
    }
    const std::vector<StoredListFate> fates = FatesOf(list, kMaxProfiles);
    std::vector<const StoredListEntry*> following; // beyond the list's capacity: stay after it
    std::vector<const StoredListEntry*> aside; // not part of the list: kept under other names
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (fates[i] == StoredListFate::Listed) continue;
        if (fates[i] == StoredListFate::BeyondCapacity &&
            count + static_cast<int>(following.size()) < kMaxStoredProfileValues)
            following.push_back(&list.entries[i]);
        else
            aside.push_back(&list.entries[i]);
    }
    const int total = count + static_cast<int>(following.size());
    StoreChanges changes(key);
    auto fail = [&] {
        changes.PutBack();
        return false;
    };

    // A record value and its key value as they are to be stored: a readable value that holds
    // its secrets in the clear (an earlier version's) is protected on the way.
    auto storedForm = [&](const StoredListEntry& entry, bool last, RawValue* value, RawValue* keyValue) {
        *value = entry.value;
        *keyValue = entry.key;
        if (!entry.parsed.valid) return true;
        if (HasProfileSecrets(entry.parsed.record)) {
            ProfileRecord stored;
            ProfileSecrets secrets;
            value->data = BuildStoredValue(entry.parsed.record, last, &stored, &secrets);
            const bool protectedKey = DesiredKeyValue(stored, secrets, RawValue(), nullptr, keyValue);
            WipeProfileSecrets(&secrets);
            return protectedKey;
        }
        value->data[offsetof(StoredProfileValue, lastEntry)] = last ? 1 : 0;
        return true;
    };

    // Set aside first, so that nothing is overwritten before its copy exists.
    int keptNumber = 0;
    for (const StoredListEntry* entry : aside) {
        std::string keptName;
        do {
            keptName = "KeptProfile" + std::to_string(keptNumber++);
        } while (list.names.count(keptName) != 0 || list.names.count(ProfileKeyValueName(keptName)) != 0);
        list.names.insert(keptName);
        RawValue value;
        RawValue keyValue;
        if (!storedForm(*entry, entry->parsed.last, &value, &keyValue)) return fail();
        if (keyValue.exists && !changes.Make(ProfileKeyValueName(keptName), keyValue, RawValue())) return fail();
        if (!changes.Make(keptName, value, RawValue())) return fail();
        const std::string note =
            "set aside as " + keptName + (entry->parsed.valid ? " (after the last entry)" : " (unreadable)");
        DbgLogKeyValue("WriteProfile", entry->name.c_str(), note.c_str());
    }

    // New values go over the old ones in place, first to last: a reader meanwhile sees the
    // old list, the new one, or a list made of both, never an empty one.
    for (int number = 0; number < total; ++number) {
        const std::string name = ProfileValueName(number);
        const std::string keyName = ProfileKeyValueName(name);
        const bool last = number == total - 1;
        RawValue value;
        RawValue keyValue;
        if (number < count) {
            ProfileRecord stored;
            ProfileSecrets secrets;
            value.exists = value.readable = true;
            value.type = REG_BINARY;
            value.data = BuildStoredValue(records[number], last, &stored, &secrets);
            const bool protectedKey =
                DesiredKeyValue(stored, secrets, ValueOrNone(list.keyValues, keyName), &list.keyValues, &keyValue);
            WipeProfileSecrets(&secrets);
            if (!protectedKey) {
                DbgLogKeyValue("WriteProfile failed", name.c_str(), "the key cannot be protected");
                return fail();
            }
        } else if (!storedForm(*following[number - count], last, &value, &keyValue)) {
            DbgLogKeyValue("WriteProfile failed", name.c_str(), "the key cannot be protected");
            return fail();
        }
        RawValue current;
        for (const StoredListEntry& entry : list.entries)
            if (entry.number == number) current = entry.value;
        // The key first: a record is never stored before the key that goes with it.
        if (!changes.Make(keyName, keyValue, ValueOrNone(list.keyValues, keyName))) return fail();
        if (!SameValue(value, current)) DbgLogText("WriteProfile xx 00xx 002");
        if (!changes.Make(name, value, current)) return fail();
    }
    key.Flush();

    // Only now drop the numbers past the list (their values are written above or set aside).
    bool removed = true;
    for (const std::string& name : list.names) {
        const int number = std::max(ListNumber(name, ""), ListNumber(name, "Key"));
        if (number < total) continue;
        const LONG rc = key.DeleteValue(name.c_str());
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
            DbgLogKeyNumber("WriteProfile cannot remove", name.c_str(), rc);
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
