#pragma once
// Which of the key values in the profile key serves which stored profile, decided from the
// values alone; the store (station/ProfileStore.cpp) reads and writes them. A key value belongs
// to the stored records it is bound to (station/ProfileSecrets.h), wherever it sits: a key beside
// the wrong record (two keys swapped, a list that moved down while a save was cut short) still
// reaches its profile, and every copy of a profile finds it. A key beside a record it is bound to
// is that record's own, though: two records of one identity (an earlier version's store, or one
// edited by hand) may each hold secrets of their own, and neither may take the other's. Only a
// copy without a key of its own beside it shares its copies' keys. A key value bound to no stored
// record, and a value that is not a key value at all, is nobody's: a save sets it aside.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "ProfileSecrets.h"

struct StoredKeyValue {
    std::string name; // "Profile3Key"
    bool usable = false; // a readable REG_BINARY value in a known key form
    std::vector<BYTE> bytes; // meaningful only when usable
};

// A readable stored record by its value name ("Profile3"), secret bytes as stored. Read only
// while the keys are matched.
using StoredRecordRef = std::pair<std::string, const ProfileRecord*>;

class StoredProfileKeys {
public:
    StoredProfileKeys() = default;
    // `keys` in number order; `records` every readable stored record the keys may belong to.
    StoredProfileKeys(std::vector<StoredKeyValue> keys, const std::vector<StoredRecordRef>& records);
    ~StoredProfileKeys();
    StoredProfileKeys(const StoredProfileKeys&) = delete;
    StoredProfileKeys& operator=(const StoredProfileKeys&) = delete;
    StoredProfileKeys(StoredProfileKeys&&) = default;
    StoredProfileKeys& operator=(StoredProfileKeys&&) = default;

    size_t Count() const { return m_keys.size(); }
    const StoredKeyValue& Key(size_t index) const { return m_keys[index].value; }
    // True when the key value is bound to a stored record; then the value name of the first such
    // record and the identity they all share.
    bool HasOwner(size_t index) const { return m_keys[index].hasOwner; }
    const std::string& OwnerName(size_t index) const { return m_keys[index].ownerName; }
    const ProfileIdentity& OwnerIdentity(size_t index) const { return m_keys[index].ownerIdentity; }

    // The key values that `record`, stored as the value `valueName`, may take, in the order they
    // are tried: its own key (the one beside `valueName`, bound to the record stored there and to
    // the identity of `record`) first, else the keys of its copies (the other records of its
    // identity that have one beside them); then the keys of its identity that sit beside no record
    // they are bound to. Each group in number order.
    std::vector<size_t> KeysOf(const std::string& valueName, const ProfileRecord& record) const;

    // Opens the key value for the current user; the answer is kept. True with *secrets filled.
    bool Open(size_t index, ProfileSecrets* secrets);

    // The first of KeysOf that opens: the key value whose secrets the load put back; -1 for none.
    int LoadedKey(const std::string& valueName, const ProfileRecord& record);

    // The key value that goes beside `stored` (secret bytes zero) when it is written with
    // `secrets` (zero: none); empty for none. The key value used is marked taken. `storedAt` says
    // whose own key it is (KeysOf): the place the record was loaded from, or where a record kept
    // but not loaded was stored; empty for a record new to the store, which takes no key value
    // that does not hold exactly its secrets.
    // - With secrets: a key value of the record that holds exactly them, rebound (no new
    //   protection, so an unchanged key is not rewritten), else a new one.
    // - Without, for a record the caller loaded (its secrets were put back when a key opened):
    //   none when a key of it opens (the user cleared its secrets), else its first key, which
    //   this user cannot open, rebound.
    // - Without, for a record kept but not loaded: its first key that opens, else its first key,
    //   rebound.
    // The other key values the record could take are marked passed over (PassedOver). False when
    // new secrets cannot be protected.
    bool KeyValueFor(const std::string& storedAt, const ProfileRecord& stored, const ProfileSecrets& secrets,
                     bool loaded, std::vector<BYTE>* value);
    bool Taken(size_t index) const { return m_keys[index].taken; }

    // What became of a key value that no record took: whether a record it could serve was
    // written, and how. Of several outcomes for one key value, the one listed last here stands.
    enum class Passed {
        Not, // no record it could serve was written: its profile was removed
        ForNoKey, // such a record was written without a key value (its secrets cleared)
        ForKeptKey, // such a record was written with another key value it had, its blob unchanged
        ForNewKey // such a record was written with a new key value (its secrets typed anew)
    };
    Passed PassedOver(size_t index) const { return m_keys[index].passed; }

private:
    enum class Opened { NotTried, Yes, No };
    struct Entry {
        StoredKeyValue value;
        bool hasOwner = false;
        std::string ownerName;
        ProfileIdentity ownerIdentity = {};
        std::string home; // the record it sits beside when bound to it ("Profile3"), else empty
        Opened opened = Opened::NotTried;
        ProfileSecrets secrets = {};
        bool taken = false;
        Passed passed = Passed::Not;
    };
    int FirstOpening(const std::vector<size_t>& keys);
    std::vector<Entry> m_keys;
};
