#pragma once
// The secrets of a stored profile at rest. A stored record never holds its WEP keys, key text,
// PMK or 802.1X password: those bytes are zero in the record's value, and the secrets go into
// a value beside it ("<record value>Key", as the WPS registrar's "WpsAuthProfileKey"),
// protected for the current user. Every local user can read HKLM\Software; only the user who
// stored them turns the secrets back.
//
// The key value: 4 bytes "Wkey", a version byte (1), the 20-byte SHA-1 of the stored record (its
// secret bytes zero), then the protected blob of the 452 secret bytes in record order. The
// digest binds the key to its record: a key value left beside another record (an earlier
// version rewrote the list without knowing key values) is never put into it.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "sim/include/ProfileRecord.h"

#pragma pack(push, 1)
struct ProfileSecrets {
    unsigned char wepKey[4][16];
    char szKeyText[256];
    unsigned char pmk[32];
    char szPassword[100];
};
#pragma pack(pop)
static_assert(sizeof(ProfileSecrets) == 452, "the protected form is fixed");

constexpr char kProfileKeyMagic[4] = {'W', 'k', 'e', 'y'};
constexpr unsigned char kProfileKeyVersion = 1;
constexpr size_t kProfileKeyHeaderSize = 4 + 1 + 20;

// True when any secret byte of the record is not zero.
bool HasProfileSecrets(const ProfileRecord& record);

// Copies the secrets out of *record into *secrets and zeroes them in the record.
void TakeProfileSecrets(ProfileRecord* record, ProfileSecrets* secrets);

// Puts the secrets back into the record's fields.
void PutProfileSecrets(ProfileRecord* record, const ProfileSecrets& secrets);

// Overwrites the secrets so that the optimiser cannot drop it.
void WipeProfileSecrets(ProfileSecrets* secrets);

// The name of the key value beside a record value: "Profile3" -> "Profile3Key".
std::string ProfileKeyValueName(const std::string& recordValueName);

// The key value for a record as stored (secret bytes zero) and its secrets. False when the
// platform refuses to protect them (then nothing may be stored in their place).
bool BuildProfileKeyValue(const ProfileRecord& storedRecord, const ProfileSecrets& secrets, std::vector<BYTE>* value);

enum class ProfileKeyState {
    Opened, // the secrets of this record
    OtherRecord, // a sound key value bound to another record
    Locked, // bound to this record, but the blob does not turn back (another user's, or damaged)
    Damaged // not a key value (too short, other magic or version)
};

// Opens a key value for the record as stored. *secrets holds the secrets only for Opened, zeros
// otherwise.
ProfileKeyState OpenProfileKeyValue(const std::vector<BYTE>& value, const ProfileRecord& storedRecord,
                                    ProfileSecrets* secrets);

// True when the key value is sound and bound to the record as stored (without opening it).
bool ProfileKeyValueBindsTo(const std::vector<BYTE>& value, const ProfileRecord& storedRecord);
