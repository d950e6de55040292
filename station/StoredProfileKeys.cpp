/*
 * Matches key values to records once, in the constructor, and afterwards works on the entry table,
 * where an index keeps naming the same key value. KeysOf ranks the candidates, Open decrypts on
 * demand and caches the answer, and KeyValueFor rebinds a candidate or builds a new value.
 * KeyValueFor also marks the entries, so Taken and PassedOver are complete only after it has run
 * for the records being written.
 */
#include "StoredProfileKeys.h"

#include <algorithm>
#include <cstring>

StoredProfileKeys::StoredProfileKeys(std::vector<StoredKeyValue> keys, const std::vector<StoredRecordRef>& records)
{
    m_keys.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        Entry& entry = m_keys[i];
        entry.value = std::move(keys[i]);
        // An unusable value keeps its entry, so indexes still follow the input, but it gets no
        // owner.
        if (!entry.value.usable) continue;
        for (const StoredRecordRef& record : records) {
            if (!ProfileKeyValueBindsTo(entry.value.bytes, *record.second)) continue;
            if (!entry.hasOwner) {
                entry.hasOwner = true;
                entry.ownerName = record.first;
                entry.ownerIdentity = ProfileIdentityOf(*record.second);
            }
            // Kept apart from the owner because copies share a binding: Profile1Key, bound to
            // Profile0 and then Profile1, has Profile0 as owner but Profile1 as home.
            if (entry.value.name == ProfileKeyValueName(record.first)) entry.home = record.first;
        }
    }
}

StoredProfileKeys::~StoredProfileKeys()
{
    // Secrets that Open decrypted stay cached in their entries until here.
    for (Entry& entry : m_keys) WipeProfileSecrets(&entry.secrets);
}

std::vector<size_t> StoredProfileKeys::KeysOf(const std::string& valueName, const ProfileRecord& record) const
{
    const ProfileIdentity identity = ProfileIdentityOf(record);
    std::vector<size_t> own;
    std::vector<size_t> ofCopies;
    std::vector<size_t> stray;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const Entry& entry = m_keys[i];
        if (!entry.hasOwner || entry.ownerIdentity != identity) continue;
        if (entry.home.empty())
            stray.push_back(i);
        else
            (entry.home == valueName ? own : ofCopies).push_back(i);
    }
    // A record with a key of its own never takes a copy's: that key holds the copy's secrets,
    // and opening it first would hand them to this record and its next save would write them
    // over its own key.
    if (own.empty()) own = std::move(ofCopies);
    own.insert(own.end(), stray.begin(), stray.end());
    return own;
}

bool StoredProfileKeys::Open(size_t index, ProfileSecrets* secrets)
{
    Entry& entry = m_keys[index];
    // A failure is remembered too, so a key value is decrypted at most once.
    if (entry.opened == Opened::NotTried)
        entry.opened = entry.value.usable && UnprotectProfileKeyValue(entry.value.bytes, &entry.secrets) ? Opened::Yes
                                                                                                         : Opened::No;
    *secrets = entry.secrets;
    return entry.opened == Opened::Yes;
}

int StoredProfileKeys::FirstOpening(const std::vector<size_t>& keys)
{
    ProfileSecrets secrets;
    int found = -1;
    for (size_t index : keys) {
        if (Open(index, &secrets)) {
            found = static_cast<int>(index);
            break;
        }
    }
    // The loop breaks instead of returning so that this wipe is reached on both outcomes.
    WipeProfileSecrets(&secrets);
    return found;
}

int StoredProfileKeys::LoadedKey(const std::string& valueName, const ProfileRecord& record)
{
    return FirstOpening(KeysOf(valueName, record));
}

bool StoredProfileKeys::KeyValueFor(const std::string& storedAt, const ProfileRecord& stored,
                                    const ProfileSecrets& secrets, bool loaded, std::vector<BYTE>* value)
{
    value->clear();
    const bool anySecret = AnyProfileSecret(secrets);
    // A record new to the store has no key value of its own: one that holds exactly its secrets
    // serves it, but one it cannot open belongs to a record of its identity that was stored.
    if (storedAt.empty() && !anySecret) return true;
    // An empty `storedAt` matches no home, so the keys of copies come first, then the strays.
    const std::vector<size_t> keys = KeysOf(storedAt, stored);
    int chosen = -1;
    if (anySecret) {
        ProfileSecrets held;
        for (size_t index : keys) {
            if (Open(index, &held) && std::memcmp(&held, &secrets, sizeof held) == 0) {
                chosen = static_cast<int>(index);
                break;
            }
        }
        WipeProfileSecrets(&held);
        // Failing here leaves the taken and passed marks as they were.
        if (chosen < 0 && !BuildProfileKeyValue(stored, secrets, value)) return false;
    } else if (!keys.empty()) {
        const int opening = FirstOpening(keys);
        // A loaded record whose key opens keeps `chosen` at -1, so `value` stays empty and cleared
        // secrets do not come back.
        if (!loaded || opening < 0) chosen = opening >= 0 ? opening : static_cast<int>(keys.front());
    }
    if (chosen >= 0) {
        m_keys[chosen].taken = true;
        *value = RebindProfileKeyValue(m_keys[chosen].value.bytes, stored);
    }
    if (!storedAt.empty()) {
        const Passed passed = value->empty() ? Passed::ForNoKey : chosen >= 0 ? Passed::ForKeptKey : Passed::ForNewKey;
        // Several copies may pass over the same key value; the maximum relies on the order of the
        // enumerators, so ForNewKey outlasts ForKeptKey whichever came first.
        for (size_t index : keys)
            if (static_cast<int>(index) != chosen) m_keys[index].passed = std::max(m_keys[index].passed, passed);
    }
    return true;
}
