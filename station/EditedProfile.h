#pragma once
// What the profile editor's OK reads of its controls, and the record it makes of them. The
// record is assembled by pure functions of those fields and the record being edited, so a test
// can drive them without a window; the editor (station/NetworkProperty.h) reads the controls,
// runs its checks and stores the result.

#include <cstddef>

#include "sim/include/ProfileRecord.h"

// The editor's controls at OK, as plain data. The secrets are zeroed when it goes.
struct EditedProfile {
    char name[50] = {};
    char ssid[33] = {};
    bool adHoc = false; // the ad hoc box
    bool autoChannel = false; // the AUTO Channel box
    int channel = -1; // the chosen channel; -1: none chosen (the record keeps its own)
    int keyIndexPosition = -1; // position in the key index list
    int authPosition = -1; // position in the authentication list
    int kind = -1; // the SecurityKind of the chosen authentication entry
    int encryptionPosition = -1; // position in the encryption list
    char wepKeys[4][100] = {}; // the key table: hexadecimal WEP keys 1-4, "" for none
    char passphrase[256] = {}; // the WPA key and its confirmation
    char passphraseConfirm[256] = {};
    char identity[50] = {};
    char password[100] = {};
    char userName[50] = {};
    char certificateName[256] = {};
    // The XP edition's own controls (the main edition has none: xpControls stays false).
    bool xpControls = false;
    bool meshMode = false; // the editor runs for the adapter's mesh mode
    int meshRole = 0; // g_nMeshType
    char meshId[33] = {};
    bool radioMeasurement = false;
    char domain[50] = {};
    int credentialSource = -1; // -1: not offered or none chosen (the record keeps its own)

    EditedProfile() = default;
    EditedProfile(const EditedProfile&) = default;
    EditedProfile& operator=(const EditedProfile&) = default;
    ~EditedProfile();
};

// The mesh role whose record keeps its own SSID (a mesh access point); every other role links
// by its mesh ID.
constexpr int kMeshRoleAccessPoint = 2;

// Which keys an OK takes from the fields (and checks first): the WEP key table, the WPA key.
struct EditedKeys {
    bool wepKeys = false;
    bool passphrase = false;
};

// ---- The edition's rules (the main edition's in station/, the XP edition's in xp/) ----
EditedKeys KeysToSave(const EditedProfile& edited, const ProfileRecord& old);
// The record the editor stores: `old` (the record being edited, which the editor's handlers
// have kept up to date with the 802.1X choices) with every field the controls set replaced.
// The fields have passed the editor's checks.
ProfileRecord AssembleEditedProfile(const EditedProfile& edited, const ProfileRecord& old);

// ---- Steps both editions' assembly share ----
// The SSID a record takes: the one typed, a mesh point's mesh ID, or else the profile name.
void StoreNetworkNames(const EditedProfile& edited, ProfileRecord& record);
// Channel, key index and network type; an ad hoc record without a name is named by its SSID.
void StoreChannelAndType(const EditedProfile& edited, ProfileRecord& record);
// The key table's keys as bytes with their lengths (an empty key: length 0, its bytes kept).
void StoreWepKeys(const EditedProfile& edited, ProfileRecord& record);
// The checked WPA key, its length and the pairwise master key of it and the record's SSID.
void StorePassphrase(const EditedProfile& edited, ProfileRecord& record);
// The 802.1X identity, password, user name and certificate text.
void Store8021xTexts(const EditedProfile& edited, ProfileRecord& record);
// The WPA words of a personal or 802.1X TKIP/AES record, and the cipher bits with them.
void StoreWpaCipher(bool aes, ProfileRecord& record);

// Copies `text` cut to size - 1 characters into the first `size` bytes of `field`, zeroing
// the rest of them.
void CopyTextField(char* field, size_t size, const char* text);
