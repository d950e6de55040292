/*
 * Stores a WPS credential in the profile store's registry key and reads it back. The settings go
 * into one value, behind a fixed prefix and with the key fields zeroed; the key goes into a second
 * value, protected by ProtectForUser. Loading reverses this: settings first, then the key into the
 * field their encryption type selects.
 */
#include "skinui/WpsAuthProfile.h"

#include <cstring>
#include <vector>

#include "classlib/CRegKey.h"
#include "classlib/DataProtection.h"
#include "station/ProfileStore.h"

namespace {

// The one key text of a credential in the page's form: the first WEP key or the network key.
char* KeyField(WpsCredential& credential, size_t* size)
{
    if (credential.encryptionType == WpsEncryptionType::Wep) {
        *size = sizeof credential.wepKeys[0];
        return credential.wepKeys[0];
    }
    *size = sizeof credential.networkKey - 1;
    // The last byte is held back for the terminator, which LoadWpsAuthProfile's clearing has
    // already set to zero.
    return credential.networkKey;
}

void RestoreKey(CRegKey& key, WpsCredential* out)
{
    BYTE stored[1024] = {};
    ULONG bytes = sizeof stored;
    // With no stored key the field stays cleared, and LoadWpsAuthProfile still answers TRUE.
    if (key.QueryBinaryValue(kWpsAuthProfileKeyValue, stored, &bytes) != ERROR_SUCCESS) return;
    size_t size = 0;
    // KeyField chooses by encryptionType, so the settings must be in out before this call.
    char* field = KeyField(*out, &size);
    size_t length = 0;
    UnprotectForUser(stored, bytes, field, size, &length);
}

} // namespace

void SaveWpsAuthProfile(const WpsCredential& credential)
{
    EnsureProfileKeys();
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return;

    // The keys are wiped in this copy; the caller's credential stays whole.
    WpsCredential stored = credential;
    size_t size = 0;
    char* field = KeyField(stored, &size);
    // Bounded by the field's size, in case the text fills it without a terminator.
    const size_t length = strnlen(field, size);
    std::vector<BYTE> protectedKey;
    // Must come before the wiping, because field points into stored. If protection fails, haveKey
    // is false and an earlier key value is deleted as well.
    const bool haveKey = length > 0 && ProtectForUser(field, length, L"WpsAuthProfileKey", &protectedKey);
    SecureZeroMemory(stored.networkKey, sizeof stored.networkKey);
    SecureZeroMemory(stored.wepKeys, sizeof stored.wepKeys);

    BYTE value[kWpsAuthProfileSize] = {};
    std::memcpy(value, kWpsAuthProfileValue, kWpsAuthProfilePrefixSize);
    // The raw bytes of the structure are stored, so a change to the layout of WpsCredential
    // changes the stored form.
    std::memcpy(value + kWpsAuthProfilePrefixSize, &stored, sizeof stored);
    key.SetBinaryValue(kWpsAuthProfileValue, value, sizeof value);
    if (haveKey) {
        key.SetBinaryValue(kWpsAuthProfileKeyValue, protectedKey.data(), static_cast<ULONG>(protectedKey.size()));
    } else {
        // A previous key must not be restored with settings that have none.
        key.DeleteValue(kWpsAuthProfileKeyValue);
    }
    key.Flush();
    key.Close();
}

BOOL LoadWpsAuthProfile(WpsCredential* out)
{
    // Cleared first, so each FALSE return leaves an all-zero credential.
    std::memset(out, 0, sizeof *out);
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ) != ERROR_SUCCESS) return FALSE;
    BYTE value[3000] = {};
    ULONG bytes = sizeof value;
    if (key.QueryBinaryValue(kWpsAuthProfileValue, value, &bytes) != ERROR_SUCCESS) return FALSE;
    // Only a whole value of this program's form restores anything.
    if (bytes < kWpsAuthProfileSize || std::memcmp(value, kWpsAuthProfileValue, kWpsAuthProfilePrefixSize) != 0)
        return FALSE;
    std::memcpy(out, value + kWpsAuthProfilePrefixSize, sizeof *out);
    // Key bytes found in the settings value are dropped; only RestoreKey supplies a key.
    SecureZeroMemory(out->networkKey, sizeof out->networkKey);
    SecureZeroMemory(out->wepKeys, sizeof out->wepKeys);
    RestoreKey(key, out);
    return TRUE;
}
