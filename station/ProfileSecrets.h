#pragma once
// The secrets of a stored profile at rest. A stored record never holds its WEP keys, key text,
// PMK or 802.1X password: those bytes are zero in the record's value, and the secrets go into
// a value beside it ("<record value>Key", as the WPS registrar's "WpsAuthProfileKey"),
// protected for the current user. Every local user can read HKLM\Software; only the user who
// stored them turns the secrets back.
//
// The key value: 4 bytes "Wkey", a version byte, a 20-byte SHA-1 that binds the key to its
// profile, then the protected blob of the secret bytes in record order.
// - Version 2, written now, binds it to the profile's identity (ProfileIdentityOf): its name,
//   SSID and network kind. Every other field (the default flag above all, which a change of
//   default rewrites on two records) may change without the key leaving its profile.
// - Version 1, written by the previous release and still read, binds it to every byte of the
//   record as stored (secret bytes zero).
// The blob does not depend on the binding: a key that this user cannot open (another user's)
// is rebound to its profile's identity with its blob byte for byte.
#include <windows.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "sim/include/ProfileRecord.h"

// The secret fields of a record, in record order: the one list that the protected form and
// every copy of the secrets follow.
template <typename Visit>
constexpr void ForEachSecretMember(Visit visit)
{
    visit(&ProfileRecord::wepKey);
    visit(&ProfileRecord::szKeyText);
    visit(&ProfileRecord::pmk);
    visit(&ProfileRecord::szPassword);
}

constexpr size_t ProfileSecretSize()
{
    size_t size = 0;
    ForEachSecretMember([&size](auto member) { size += sizeof(std::declval<ProfileRecord&>().*member); });
    return size;
}

// The secret bytes of a record, field after field: the form that is protected.
struct ProfileSecrets {
    unsigned char bytes[ProfileSecretSize()];
};
// Stored key values of every user hold this form: another secret field needs a new version.
static_assert(sizeof(ProfileSecrets) == 452, "the protected form is fixed");

constexpr char kProfileKeyMagic[4] = {'W', 'k', 'e', 'y'};
constexpr unsigned char kProfileKeyVersion = 2; // bound to the profile's identity
constexpr unsigned char kProfileKeyRecordBoundVersion = 1; // bound to every byte of the record; read only
constexpr size_t kProfileKeyHeaderSize = 4 + 1 + 20;

// What a key value is bound to in version 2: the SHA-1 of the profile's name, its SSID (each
// up to its terminator) and its network kind (access point or ad hoc). The name is how the list
// finds a profile; the SSID and the kind say which network the secrets open (the PMK is derived
// with the SSID), so a key never follows its profile to another network.
using ProfileIdentity = std::array<BYTE, 20>;
ProfileIdentity ProfileIdentityOf(const ProfileRecord& record);

// True when any secret byte of the record is not zero.
bool HasProfileSecrets(const ProfileRecord& record);

// True when any byte of the secrets is not zero.
bool AnyProfileSecret(const ProfileSecrets& secrets);

// Copies the secrets out of *record into *secrets and zeroes them in the record.
void TakeProfileSecrets(ProfileRecord* record, ProfileSecrets* secrets);

// Puts the secrets back into the record's fields.
void PutProfileSecrets(ProfileRecord* record, const ProfileSecrets& secrets);

// Overwrites the secrets so that the optimiser cannot drop it.
void WipeProfileSecrets(ProfileSecrets* secrets);

// The name of the key value beside a record value: "Profile3" -> "Profile3Key".
std::string ProfileKeyValueName(const std::string& recordValueName);

// A key value (version 2) for the record's identity and the secrets. False when the platform
// refuses to protect them (then nothing may be stored in their place).
bool BuildProfileKeyValue(const ProfileRecord& record, const ProfileSecrets& secrets, std::vector<BYTE>* value);

// True when the bytes are a key value of a known version with a blob.
bool IsProfileKeyValue(const std::vector<BYTE>& value);

// True when the key value is bound to the record as stored (secret bytes zero): by the record's
// identity (version 2) or by all its bytes (version 1).
bool ProfileKeyValueBindsTo(const std::vector<BYTE>& value, const ProfileRecord& storedRecord);

// The same key value bound to the record's identity in version 2: the header rewritten, the
// blob byte for byte. Equal to `value` when it is already so bound (or shorter than a header).
std::vector<BYTE> RebindProfileKeyValue(const std::vector<BYTE>& value, const ProfileRecord& record);

// Turns the blob of a key value back for the current user. False (secrets zero) when it is not
// a key value, not this user's or damaged.
bool UnprotectProfileKeyValue(const std::vector<BYTE>& value, ProfileSecrets* secrets);
