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
#include "SavedProfileOrigins.h"
#include "StoredProfileKeys.h"
#include "StoredProfileList.h"
#include "TextFormat.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/IniSectionReader.h"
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

RawValue BinaryValue(std::vector<BYTE> data)
{
    RawValue value;
    value.exists = value.readable = true;
    value.type = REG_BINARY;
    value.data = std::move(data);
    return value;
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

// Every value name of the key.
std::set<std::string> ValueNames(CRegKey& key)
{
    std::set<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        const LONG rc = key.EnumValue(index, name, &length);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) continue; // a name longer than any of ours
        names.insert(name);
    }
    return names;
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

// A key value as the key matching sees it: only a readable binary value in a known form opens.
StoredKeyValue AsKeyValue(const std::string& name, const RawValue& raw)
{
    StoredKeyValue key;
    key.name = name;
    key.usable = raw.readable && raw.type == REG_BINARY && IsProfileKeyValue(raw.data);
    if (key.usable) key.bytes = raw.data;
    return key;
}

// A record value and the key value beside it (exists false: none).
struct StoredPair {
    RawValue value;
    RawValue key;
};

// The values that store a record: the record with its secret bytes and never-stored fields
// zero, and the key value beside it (StoredProfileKeys::KeyValueFor, with `storedAt`, where the
// record was stored, and `loaded`, which says the record came from the store with its secrets
// put back). The secrets are wiped on the way. False when they cannot be protected.
bool BuildStoredPair(const std::string& storedAt, const ProfileRecord& record, bool last, bool loaded,
                     StoredProfileKeys& keys, StoredPair* out)
{
    ProfileRecord stored = record;
    ClearUnstoredFields(stored);
    ProfileSecrets secrets;
    TakeProfileSecrets(&stored, &secrets);
    StoredProfileValue value;
    std::memcpy(value.magic, kStoredProfileMagic, sizeof value.magic);
    value.version = kStoredProfileVersion;
    value.lastEntry = last ? 1 : 0;
    std::memcpy(value.record, &stored, sizeof value.record);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    out->value = BinaryValue(std::vector<BYTE>(bytes, bytes + sizeof value));
    std::vector<BYTE> key;
    const bool protectedKey = keys.KeyValueFor(storedAt, stored, secrets, loaded, &key);
    WipeProfileSecrets(&secrets);
    out->key = key.empty() ? RawValue() : BinaryValue(std::move(key));
    return protectedKey;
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

// Stores a record value with its key value, the key first: a record is never stored before the
// key that goes with it. `current` is what the two hold now.
bool WritePair(StoreChanges& changes, const std::string& name, const StoredPair& wanted, const StoredPair& current)
{
    if (!changes.Make(ProfileKeyValueName(name), wanted.key, current.key)) return false;
    // The trace log marks every record value a save writes (an unchanged one is not rewritten
    // and gets no line), so that a support log shows when and how often the stored profiles
    // changed. The text is the one the log has always carried for it.
    if (!SameValue(wanted.value, current.value)) DbgLogText("WriteProfile xx 00xx 002");
    return changes.Make(name, wanted.value, current.value);
}

// True when the key holds a value of that name. The registry compares value names without
// case: a value "keptprofile2key" is the one RegSetValueEx would overwrite for "KeptProfile2Key".
// Our names are plain ASCII, so folding ASCII letters is the registry's comparison for them.
bool HasValueNamed(const std::set<std::string>& names, const std::string& name)
{
    const std::string folded = IniFoldedName(name.c_str());
    return std::any_of(names.begin(), names.end(),
                       [&folded](const std::string& present) { return IniFoldedName(present.c_str()) == folded; });
}

// The first name KeptProfile<n> from *number on that is free together with its key value's
// name; it is taken at once.
std::string TakeKeptName(std::set<std::string>& names, int* number)
{
    std::string name;
    do {
        name = "KeptProfile" + std::to_string((*number)++);
    } while (HasValueNamed(names, name) || HasValueNamed(names, ProfileKeyValueName(name)));
    names.insert(name);
    names.insert(ProfileKeyValueName(name));
    return name;
}

// Copies a key value that serves no stored profile, byte for byte, to KeptProfile<n>Key, with a
// trace line: it is not this program's to drop.
bool SetKeyAside(StoreChanges& changes, std::set<std::string>& names, int* keptNumber, const std::string& keyName,
                 const RawValue& value, bool usable, const char* caller)
{
    const std::string kept = ProfileKeyValueName(TakeKeptName(names, keptNumber));
    if (!changes.Make(kept, value, RawValue())) return false;
    const std::string note = "set aside as " + kept + (usable ? " (bound to no stored profile)" : " (not a key value)");
    DbgLogKeyValue(caller, keyName.c_str(), note.c_str());
    return true;
}

// Puts back the secrets of a record read from the store from the first of its key values that
// opens (its own first: StoredProfileKeys::KeysOf), wherever it sits. A record that holds
// secrets itself was stored in the clear by an earlier version: it is taken as it is (the next
// save protects it). Trace lines say when the key came from another place, and when the record
// stays without one.
void RestoreSecrets(const std::string& recordName, ProfileRecord* record, StoredProfileKeys& keys, const char* caller)
{
    if (HasProfileSecrets(*record)) return;
    const std::string ownKey = ProfileKeyValueName(recordName);
    const int opened = keys.LoadedKey(recordName, *record);
    if (opened >= 0) {
        ProfileSecrets secrets;
        keys.Open(opened, &secrets);
        PutProfileSecrets(record, secrets);
        WipeProfileSecrets(&secrets);
        if (keys.Key(opened).name != ownKey)
            DbgLogKeyValue(caller, keys.Key(opened).name.c_str(),
                           ("bound to the profile of " + recordName + ": used there").c_str());
        return;
    }
    const std::vector<size_t> candidates = keys.KeysOf(recordName, *record);
    if (!candidates.empty()) {
        DbgLogKeyValue(caller, keys.Key(candidates.front()).name.c_str(),
                       "cannot be unprotected: profile kept without its key");
        return;
    }
    for (size_t index = 0; index < keys.Count(); ++index) {
        if (keys.Key(index).name == ownKey && keys.HasOwner(index))
            DbgLogKeyValue(caller, ownKey.c_str(),
                           ("bound to the profile of " + keys.OwnerName(index) + ": not used here").c_str());
    }
}

// One trace line for each key value that serves no stored profile: the next save sets it aside.
void TraceKeysOfNobody(const StoredProfileKeys& keys, const char* caller)
{
    for (size_t index = 0; index < keys.Count(); ++index) {
        if (keys.HasOwner(index)) continue;
        DbgLogKeyValue(caller, keys.Key(index).name.c_str(),
                       keys.Key(index).usable ? "bound to no stored profile: the next save sets it aside"
                                              : "not a key value: the next save sets it aside");
    }
}

// One trace line for each key value that a save leaves behind although this user cannot open
// it (another user's, or damaged), saying what the save did to its profile: removed it, wrote it
// with a new key value, kept another key value of it (a stray copy beside no record of it goes
// so), or wrote it without one. A key value that this user opens goes with its profile without
// a line: the user removed the profile, cleared its secrets or typed new ones.
void TraceLockedKeysLeft(StoredProfileKeys& keys, const std::set<std::string>& carried)
{
    for (size_t index = 0; index < keys.Count(); ++index) {
        ProfileSecrets secrets;
        const StoredKeyValue& key = keys.Key(index);
        if (!keys.HasOwner(index) || keys.Taken(index) || carried.count(key.name) != 0 || keys.Open(index, &secrets)) {
            WipeProfileSecrets(&secrets);
            continue;
        }
        const char* text = "cannot be unprotected: removed with its profile";
        switch (keys.PassedOver(index)) {
        case StoredProfileKeys::Passed::ForNewKey:
            text = "cannot be unprotected: replaced by its profile's new key";
            break;
        case StoredProfileKeys::Passed::ForKeptKey:
            text = "cannot be unprotected: removed, its profile kept another key of its own";
            break;
        case StoredProfileKeys::Passed::ForNoKey:
            text = "cannot be unprotected: removed, its profile's secrets were cleared";
            break;
        case StoredProfileKeys::Passed::Not:
            break;
        }
        DbgLogKeyValue("WriteProfile", key.name.c_str(), text);
    }
}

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
    RawValue key; // the value beside it, "Profile<n>Key"
};

struct StoredList {
    std::vector<StoredListEntry> entries;
    std::map<std::string, RawValue> keyValues; // every "Profile<n>Key" value
    StoredProfileKeys keys; // the same, and whose they are
    std::set<std::string> names; // every value name of the key
};

StoredList ReadStoredList(CRegKey& key)
{
    StoredList list;
    list.names = ValueNames(key);
    std::vector<std::pair<int, std::string>> keyNames;
    for (const std::string& name : list.names) {
        const int keyNumber = ListNumber(name, "Key");
        if (keyNumber >= 0) {
            list.keyValues[name] = ReadRawValue(key, name.c_str());
            keyNames.push_back({keyNumber, name});
        }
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
    std::vector<StoredRecordRef> records;
    for (StoredListEntry& entry : list.entries) {
        const auto found = list.keyValues.find(ProfileKeyValueName(entry.name));
        if (found != list.keyValues.end()) entry.key = found->second;
        if (entry.parsed.valid) records.push_back({entry.name, &entry.parsed.record});
    }
    std::sort(keyNames.begin(), keyNames.end());
    std::vector<StoredKeyValue> keys;
    for (const auto& named : keyNames) keys.push_back(AsKeyValue(named.second, list.keyValues[named.second]));
    list.keys = StoredProfileKeys(std::move(keys), records);
    return list;
}

std::vector<StoredListFate> FatesOf(const StoredList& list, int capacity)
{
    std::vector<StoredListValueFacts> facts;
    for (const StoredListEntry& entry : list.entries) facts.push_back({entry.parsed.valid, entry.parsed.last});
    return ClassifyStoredList(facts, capacity);
}

// What a save does with the stored values beside the list it is given.
struct ListWritePlan {
    int count = 0; // records given
    int total = 0; // values Profile0 ... Profile<total-1> after the save
    std::vector<const StoredListEntry*> following; // beyond the list's capacity: stay after it
    std::vector<const StoredListEntry*> aside; // not part of the list: kept under other names
};

ListWritePlan PlanListWrite(const StoredList& list, int count)
{
    ListWritePlan plan;
    plan.count = count;
    const std::vector<StoredListFate> fates = FatesOf(list, kMaxProfiles);
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (fates[i] == StoredListFate::Listed) continue;
        if (fates[i] == StoredListFate::BeyondCapacity &&
            count + static_cast<int>(plan.following.size()) < kMaxStoredProfileValues)
            plan.following.push_back(&list.entries[i]);
        else
            plan.aside.push_back(&list.entries[i]);
    }
    plan.total = count + static_cast<int>(plan.following.size());
    return plan;
}

// Numbers things so that equal ones (byte for byte) share a number, from 1. What it has seen is
// wiped with it: it may number secrets.
template <typename T>
class SamenessNumbers {
public:
    SamenessNumbers() = default;
    SamenessNumbers(const SamenessNumbers&) = delete;
    SamenessNumbers& operator=(const SamenessNumbers&) = delete;
    ~SamenessNumbers()
    {
        if (!m_seen.empty()) SecureZeroMemory(m_seen.data(), m_seen.size() * sizeof(T));
    }
    int Of(const T& item)
    {
        for (size_t i = 0; i < m_seen.size(); ++i)
            if (std::memcmp(&m_seen[i], &item, sizeof item) == 0) return static_cast<int>(i) + 1;
        m_seen.push_back(item);
        return static_cast<int>(m_seen.size());
    }

private:
    std::vector<T> m_seen;
};

// Where each of `count` records being saved was loaded from: the value name of a record of the
// stored list ("Profile3"), whose key value is then its own, or "" for a record new to the
// store (station/SavedProfileOrigins.h). A stored record is seen as the load gave it: its
// secrets from the record in the clear (an earlier version's) or from the key value that opened.
// (factsOf takes the value name of a stored record; null for a record being saved.)
std::vector<std::string> StoredPlacesOf(StoredList& list, const ProfileRecord* records, int count)
{
    SamenessNumbers<ProfileIdentity> identities;
    SamenessNumbers<ProfileSecrets> secretNumbers;
    SamenessNumbers<ProfileRecord> contents;
    auto factsOf = [&](ProfileRecord record, const std::string* storedAs) {
        ClearUnstoredFields(record);
        ProfileSecrets secrets;
        TakeProfileSecrets(&record, &secrets);
        ProfileOriginFacts facts;
        facts.identity = identities.Of(ProfileIdentityOf(record));
        const int opened =
            storedAs != nullptr && !AnyProfileSecret(secrets) ? list.keys.LoadedKey(*storedAs, record) : -1;
        if (opened >= 0) list.keys.Open(opened, &secrets);
        facts.secrets = AnyProfileSecret(secrets) ? secretNumbers.Of(secrets) : 0;
        facts.content = contents.Of(record);
        WipeProfileSecrets(&secrets);
        SecureZeroMemory(&record, sizeof record);
        return facts;
    };
    std::vector<const StoredListEntry*> listed;
    std::vector<ProfileOriginFacts> stored;
    const std::vector<StoredListFate> fates = FatesOf(list, kMaxProfiles);
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (fates[i] != StoredListFate::Listed) continue;
        listed.push_back(&list.entries[i]);
        stored.push_back(factsOf(list.entries[i].parsed.record, &list.entries[i].name));
    }
    std::vector<ProfileOriginFacts> saved;
    for (int i = 0; i < count; ++i) saved.push_back(factsOf(records[i], nullptr));
    std::vector<std::string> places;
    for (int origin : SavedProfileOrigins(stored, saved)) places.push_back(origin >= 0 ? listed[origin]->name : "");
    return places;
}

// A stored record that a save keeps without having loaded it (beyond the list's capacity, or set
// aside): its value as it is with the mark `last`, and its key value. A record that holds its
// secrets in the clear (an earlier version's) is stored protected. An unreadable value keeps its
// own key value, both byte for byte.
bool KeptPair(const StoredListEntry& entry, bool last, StoredProfileKeys& keys, StoredPair* out)
{
    if (!entry.parsed.valid) {
        out->value = entry.value;
        out->key = entry.key;
        return true;
    }
    if (HasProfileSecrets(entry.parsed.record))
        return BuildStoredPair(entry.name, entry.parsed.record, last, false, keys, out);
    out->value = entry.value;
    out->value.data[offsetof(StoredProfileValue, lastEntry)] = last ? 1 : 0;
    const ProfileSecrets none = {};
    std::vector<BYTE> key;
    keys.KeyValueFor(entry.name, entry.parsed.record, none, false, &key);
    out->key = key.empty() ? RawValue() : BinaryValue(std::move(key));
    return true;
}

// What the record value Profile<number> and its key value hold now.
StoredPair CurrentPair(const StoredList& list, int number)
{
    StoredPair current;
    for (const StoredListEntry& entry : list.entries)
        if (entry.number == number) current.value = entry.value;
    const auto found = list.keyValues.find(ProfileKeyValueName(ProfileValueName(number)));
    if (found != list.keyValues.end()) current.key = found->second;
    return current;
}

// Copies what the list does not take to KeptProfile<n> names before anything is overwritten:
// the record values set aside with their key values, then the key values that serve no stored
// profile. The key values beside unreadable records go with them (*carried).
bool SetAside(StoredList& list, const ListWritePlan& plan, StoreChanges& changes, std::set<std::string>* carried)
{
    int keptNumber = 0;
    for (const StoredListEntry* entry : plan.aside) {
        const std::string keptName = TakeKeptName(list.names, &keptNumber);
        StoredPair kept;
        if (!KeptPair(*entry, entry->parsed.last, list.keys, &kept)) return false;
        if (!WritePair(changes, keptName, kept, StoredPair())) return false;
        if (!entry->parsed.valid && entry->key.exists) carried->insert(ProfileKeyValueName(entry->name));
        const std::string note =
            "set aside as " + keptName + (entry->parsed.valid ? " (after the last entry)" : " (unreadable)");
        DbgLogKeyValue("WriteProfile", entry->name.c_str(), note.c_str());
    }
    for (size_t index = 0; index < list.keys.Count(); ++index) {
        const StoredKeyValue& key = list.keys.Key(index);
        if (list.keys.HasOwner(index) || carried->count(key.name) != 0) continue;
        if (!SetKeyAside(changes, list.names, &keptNumber, key.name, list.keyValues[key.name], key.usable,
                         "WriteProfile"))
            return false;
    }
    return true;
}

// New values go over the old ones in place, first to last: a reader meanwhile sees the old
// list, the new one, or a list made of both, never an empty one. `storedAt` names the place
// each record was loaded from (StoredPlacesOf), whose key value is its own.
bool WriteListInPlace(StoredList& list, const ListWritePlan& plan, const ProfileRecord* records,
                      const std::vector<std::string>& storedAt, StoreChanges& changes)
{
    for (int number = 0; number < plan.total; ++number) {
        const std::string name = ProfileValueName(number);
        const bool last = number == plan.total - 1;
        StoredPair wanted;
        const bool built = number < plan.count
                               ? BuildStoredPair(storedAt[number], records[number], last, true, list.keys, &wanted)
                               : KeptPair(*plan.following[number - plan.count], last, list.keys, &wanted);
        if (!built) {
            DbgLogKeyValue("WriteProfile failed", name.c_str(), "the key cannot be protected");
            return false;
        }
        if (!WritePair(changes, name, wanted, CurrentPair(list, number))) return false;
    }
    return true;
}

// Drops the numbers past the list (their values are written above or set aside).
bool RemoveBeyond(CRegKey& key, const StoredList& list, int total)
{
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

// A line about values the list did not take, written once for as long as it stays the same.
void TraceOnce(const CString& keyPath, const char* what, const char* text)
{
    static std::string lastLine;
    const std::string line = std::string(keyPath.GetString()) + '|' + what + '|' + text;
    if (line == lastLine) return;
    lastLine = line;
    DbgLogKeyValue("LoadProfileList", what, text);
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

namespace {

// A single profile value (soft AP, mesh roles) as stored, with its own key value and whether
// that key is bound to it.
struct StoredSingle {
    StoredPair current;
    ParsedValue parsed;
    StoredProfileKeys keys;
};

void ReadStoredSingle(CRegKey& key, const char* valueName, StoredSingle* single)
{
    single->current.value = ReadRawValue(key, valueName);
    single->parsed = ParseStoredValue(single->current.value);
    const std::string keyName = ProfileKeyValueName(valueName);
    single->current.key = ReadRawValue(key, keyName.c_str());
    std::vector<StoredKeyValue> keys;
    if (single->current.key.exists) keys.push_back(AsKeyValue(keyName, single->current.key));
    std::vector<StoredRecordRef> records;
    if (single->parsed.valid) records.push_back({valueName, &single->parsed.record});
    single->keys = StoredProfileKeys(std::move(keys), records);
}

// True when the registry gave the bytes of every value of the list; a save that cannot copy a
// value may not move or replace it.
bool AllValuesReadable(const StoredList& list)
{
    bool readable = true;
    for (const StoredListEntry& entry : list.entries) {
        if (entry.value.readable) continue;
        DbgLogKeyValue("WriteProfile", entry.name.c_str(), "cannot be read: nothing written");
        readable = false;
    }
    for (const auto& named : list.keyValues) {
        if (named.second.readable) continue;
        DbgLogKeyValue("WriteProfile", named.first.c_str(), "cannot be read: nothing written");
        readable = false;
    }
    return readable;
}

} // namespace

bool ReadProfileValue(const char* valueName, bool* last, ProfileRecord* out)
{
    if (valueName == nullptr || out == nullptr) return false;
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_READ)) return false;
    StoredSingle single;
    ReadStoredSingle(key, valueName, &single);
    if (!single.current.value.exists) return false;
    if (!single.parsed.valid) {
        DbgLogKeyValue("ReadProfileValue", valueName, single.parsed.problem);
        return false;
    }
    RestoreSecrets(valueName, &single.parsed.record, single.keys, "ReadProfileValue");
    TraceKeysOfNobody(single.keys, "ReadProfileValue");
    *out = single.parsed.record;
    SecureZeroMemory(&single.parsed.record, sizeof single.parsed.record);
    if (last != nullptr) *last = single.parsed.last;
    return true;
}

bool WriteProfileValue(const char* valueName, bool last, const ProfileRecord* record)
{
    if (valueName == nullptr || record == nullptr) return false;
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    CRegKey key;
    if (!OpenKey(key, GetProfileStoreKey(), KEY_QUERY_VALUE | KEY_SET_VALUE)) return false;
    StoredSingle single;
    ReadStoredSingle(key, valueName, &single);
    if (single.current.key.exists && !single.current.key.readable) {
        DbgLogKeyValue("WriteProfileValue", ProfileKeyValueName(valueName).c_str(), "cannot be read: nothing written");
        return false;
    }
    StoredPair wanted;
    if (!BuildStoredPair(valueName, *record, last, true, single.keys, &wanted)) {
        DbgLogKeyValue("WriteProfileValue failed", valueName, "the key cannot be protected");
        return false;
    }
    StoreChanges changes(key);
    std::set<std::string> names = ValueNames(key);
    int keptNumber = 0;
    const bool keyOfNobody = single.current.key.exists && !single.keys.HasOwner(0);
    if ((keyOfNobody && !SetKeyAside(changes, names, &keptNumber, ProfileKeyValueName(valueName), single.current.key,
                                     single.keys.Key(0).usable, "WriteProfileValue")) ||
        !WritePair(changes, valueName, wanted, single.current)) {
        changes.PutBack();
        return false;
    }
    key.Flush();
    TraceLockedKeysLeft(single.keys, {});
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
            RestoreSecrets(entry.name, &entry.parsed.record, list.keys, "LoadProfileList");
            records[count++] = entry.parsed.record;
            SecureZeroMemory(&entry.parsed.record, sizeof entry.parsed.record);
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
    TraceKeysOfNobody(list.keys, "LoadProfileList");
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
    if (!AllValuesReadable(list)) return false;
    const ListWritePlan plan = PlanListWrite(list, count);
    const std::vector<std::string> storedAt = StoredPlacesOf(list, records, count);
    StoreChanges changes(key);
    std::set<std::string> carried;
    if (!SetAside(list, plan, changes, &carried) || !WriteListInPlace(list, plan, records, storedAt, changes)) {
        changes.PutBack();
        return false;
    }
    key.Flush();
    TraceLockedKeysLeft(list.keys, carried);
    return RemoveBeyond(key, list, plan.total);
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
