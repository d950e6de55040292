/*
 * Converts a received WPS credential into a station profile record and hands it to the profile
 * page. WpsCredentialToProfile checks the network key, then fills the record along one of three
 * paths: open, WEP or WPA style. The helpers write straight into that record and rely on it having
 * been zeroed, since whatever they skip stays 0. SaveWpsCredentialAsProfile wraps the conversion
 * with the error box, the hand-over and the wiping of the key material.
 */
#include "WpsCredentialProfile.h"

#include <cstring>

#include "WpsMessageBox.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "station/HexKeyInput.h"
#include "station/WLanProfilePage.h"
#include "station/crypto/HexKey.h"
#include "station/crypto/Pbkdf2.h"

namespace {

constexpr int kSsidBytes = 32;
constexpr int kNetworkKeyField = static_cast<int>(sizeof(WpsCredential::networkKey));
constexpr int kWepSlotField = static_cast<int>(sizeof(WpsCredential::wepKeys[0]));
constexpr size_t kWepKeyField = sizeof(ProfileRecord::wepKey[0]);
constexpr int kHexKeyLength = 64;
constexpr int kShortWepBytes = 5;
constexpr int kLongWepBytes = 13;

// Replaces one bit field of dwFlags and keeps the rest. With mask 0xF0 and shift 4, value 3
// becomes 0x30; the final mask stops an oversized value from reaching neighbouring bits.
void SetFlagField(ProfileRecord& record, uint32_t mask, int shift, uint32_t value)
{
    record.dwFlags = (record.dwFlags & ~mask) | ((value << shift) & mask);
}

// The slot forms every variant reads alike: 10 or 26 hexadecimal digits are the key's 5 or 13
// bytes, 5 or 13 other characters the key bytes themselves. False for any other slot.
bool ReadCommonWepSlot(const char* slot, int length, unsigned char key[], uint16_t* keyLength)
{
    // Ten or 26 characters that are not all hexadecimal match neither test and are left to the
    // caller's variant rules.
    if ((length == 2 * kShortWepBytes || length == 2 * kLongWepBytes) && IsHexText(slot, static_cast<size_t>(length))) {
        const int bytes = length / 2;
        HexKeyToBytes(slot, length, key, bytes, false);
        *keyLength = static_cast<uint16_t>(bytes);
        return true;
    }
    if (length == kShortWepBytes || length == kLongWepBytes) {
        std::memcpy(key, slot, static_cast<size_t>(length));
        *keyLength = static_cast<uint16_t>(length);
        return true;
    }
    return false;
}

// Tries the common slot forms first and uses the variant's own rule only for what remains. Skipped
// slots keep the zero key and zero length of the cleared record.
void FillWepKeys(const WpsCredential& credential, WpsCredentialVariant variant, ProfileRecord& record)
{
    if (variant == WpsCredentialVariant::PushButtonOrPin && credential.wepKeyLength == 0) return; // four empty keys
    for (int i = 0; i < 4; ++i) {
        const char* slot = credential.wepKeys[i];
        // The search is bounded by the field size, as a full slot may have no NUL.
        const size_t slotLength = strnlen(slot, kWepSlotField);
        const int length = static_cast<int>(slotLength);
        // Limits the raw copies below to what the record's key field can hold.
        const size_t firstBytes = slotLength < kWepKeyField ? slotLength : kWepKeyField;
        unsigned char* key = record.wepKey[i];
        uint16_t* keyLength = &record.wWepKeyLength[i];
        if (length > 0 && ReadCommonWepSlot(slot, length, key, keyLength)) continue;
        switch (variant) {
        case WpsCredentialVariant::PushButtonOrPin:
            // The length comes from the credential here, not from the slot's text.
            std::memcpy(key, slot, firstBytes);
            *keyLength = static_cast<uint16_t>(credential.wepKeyLength);
            break;
        case WpsCredentialVariant::Registrar:
            if (length == 0) break;
            // The characters are copied unconverted and only the length is rounded to a WEP size:
            // 8 characters give 5, 12 give 13.
            std::memcpy(key, slot, firstBytes);
            *keyLength = static_cast<uint16_t>(length <= 2 * kShortWepBytes ? kShortWepBytes : kLongWepBytes);
            break;
        case WpsCredentialVariant::SimpleConfig: {
            if (length == 0) break;
            const int bytes = length <= 2 * kShortWepBytes ? kShortWepBytes : kLongWepBytes;
            // Here the slot is converted as hexadecimal even if its length is unusual: up to 10
            // characters ask for 5 bytes, longer ones for 13.
            HexKeyToBytes(slot, length, key, bytes, false);
            *keyLength = static_cast<uint16_t>(bytes);
            break;
        }
        }
    }
}

// Sets the group suite, the pairwise suite and the cipher bits together so that they agree.
void SetCiphers(ProfileRecord& record, uint32_t suite, uint32_t cipher)
{
    record.dwGroupCipher = suite;
    record.dwPairwiseCipher = suite;
    SetFlagField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
}

void FillWpaCiphers(const WpsCredential& credential, WpsCredentialVariant variant, ProfileRecord& record)
{
    const bool wpa = credential.authType == WpsAuthType::WpaPsk;
    const bool wpa2 = credential.authType == WpsAuthType::Wpa2Psk;
    // Other authentication types leave both suites and the cipher bits at 0.
    if (!wpa && !wpa2) return;
    uint32_t encryption = credential.encryptionType;
    if (encryption != WpsEncryptionType::Tkip && encryption != WpsEncryptionType::Aes) {
        // For an encryption value other than plain TKIP or AES, only the push-button/PIN variant
        // picks a cipher: TKIP for WPA-PSK, AES for WPA2-PSK. The other variants leave the cipher
        // fields at 0.
        if (variant != WpsCredentialVariant::PushButtonOrPin) return;
        encryption = wpa ? WpsEncryptionType::Tkip : WpsEncryptionType::Aes;
    }
    if (encryption == WpsEncryptionType::Aes)
        SetCiphers(record, WpaCipherSuite::Aes, ProfileCipher::Aes);
    else
        SetCiphers(record, WpaCipherSuite::Tkip, ProfileCipher::Tkip);
}

// Takes the key text, its length and the SSID from the record, so all three must be filled before
// the call.
void FillPmk(ProfileRecord& record)
{
    const int keyLength = static_cast<int>(record.dwKeyTextLength);
    // 64 hexadecimal digits are the key itself, two digits to a byte; anything else is a
    // passphrase, from which the key is derived with the SSID.
    if (keyLength == kHexKeyLength && IsHexText(record.szKeyText, static_cast<size_t>(keyLength))) {
        HexKeyToBytes(record.szKeyText, keyLength, record.pmk, static_cast<int>(sizeof record.pmk), false);
        return;
    }
    BYTE derived[40];
    const int ssidLength = static_cast<int>(strnlen(record.szSsid, kSsidBytes));
    // If the derivation fails, pmk keeps its zeros.
    if (WpaPassphraseToPsk(record.szKeyText, keyLength, record.szSsid, ssidLength, derived))
        std::memcpy(record.pmk, derived, sizeof record.pmk);
    // The buffer held key material; unlike a plain memset, this clearing is not optimised away.
    SecureZeroMemory(derived, sizeof derived);
}

} // namespace

WpsCredentialVerdict WpsCredentialToProfile(const WpsCredential& credential, WpsCredentialVariant variant,
                                            ProfileRecord* out)
{
    ProfileRecord& record = *out;
    std::memset(&record, 0, sizeof record);
    const uint32_t encryption = credential.encryptionType;
    const bool wpaStyle = encryption != WpsEncryptionType::None && encryption != WpsEncryptionType::Wep;
    const int keyLength = static_cast<int>(strnlen(credential.networkKey, kNetworkKeyField));
    // Checked before any field is filled, so a refusal leaves the record zeroed. A 63-character
    // key passes, 64 characters pass only if all are hexadecimal, and 65 fail. Open and WEP
    // credentials skip the test because they do not use networkKey.
    if (wpaStyle && (keyLength > kHexKeyLength ||
                     (keyLength == kHexKeyLength && !IsHexText(credential.networkKey, static_cast<size_t>(keyLength)))))
        return WpsCredentialVerdict::InvalidNetworkKey;

    const size_t ssidLength = strnlen(credential.ssid, kSsidBytes);
    std::memcpy(record.szProfileName, credential.ssid, ssidLength);
    std::memcpy(record.szSsid, credential.ssid, ssidLength);
    // Starts the flags afresh; an open network returns with just this bit, without Privacy.
    record.dwFlags = ProfileFlags::Infrastructure;
    if (encryption == WpsEncryptionType::None) return WpsCredentialVerdict::Converted;

    record.dwFlags |= ProfileFlags::Privacy;
    if (encryption == WpsEncryptionType::Wep) {
        // Every authentication type other than Open is stored as shared key.
        const uint32_t auth =
            credential.authType == WpsAuthType::Open ? ProfileAuthMode::OpenSystem : ProfileAuthMode::SharedKey;
        SetFlagField(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, auth);
        SetFlagField(record, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Wep);
        record.wKeyIndex = static_cast<uint16_t>(credential.wepKeyIndex & 0xFFFF);
        FillWepKeys(credential, variant, record);
        return WpsCredentialVerdict::Converted;
    }

    std::memcpy(record.szKeyText, credential.networkKey, static_cast<size_t>(keyLength));
    record.dwKeyTextLength = static_cast<uint32_t>(keyLength);
    record.dwWpaInfo = kWpaInfoUsed;
    // Any other authentication type leaves the mode bits and dwAkmSuite at 0.
    if (credential.authType == WpsAuthType::WpaPsk) {
        SetFlagField(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::WpaPsk);
        record.dwAkmSuite = AkmSuite::WpaPsk;
    } else if (credential.authType == WpsAuthType::Wpa2Psk) {
        SetFlagField(record, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::Wpa2Psk);
        record.dwAkmSuite = AkmSuite::Wpa2Psk;
    }
    FillWpaCiphers(credential, variant, record);
    // Must follow the copies of SSID and key text above, which FillPmk reads back from the record.
    if (encryption == WpsEncryptionType::Tkip || encryption == WpsEncryptionType::Aes) FillPmk(record);
    return WpsCredentialVerdict::Converted;
}

void SaveWpsCredentialAsProfile(const WpsCredential& credential, WpsCredentialVariant variant, HWND owner)
{
    ProfileRecord record;
    const WpsCredentialVerdict verdict = WpsCredentialToProfile(credential, variant, &record);
    if (verdict == WpsCredentialVerdict::InvalidNetworkKey) {
        DbgLogText("WPS credential not stored: its network key is neither a passphrase nor 64 hexadecimal digits");
        // Logs the length only, so the key itself stays out of the log.
        DbgLogNumber("WPS network key length",
                     static_cast<long>(strnlen(credential.networkKey, sizeof credential.networkKey)));
        ShowWpsMessageBox(owner, kWpsInvalidKeyText, kWpsCaption, MB_ICONERROR);
        return;
    }
    // The record is wiped right after this call, so the page must have finished with it by the
    // time it returns. Without a page nothing is stored, but the tab change below still happens.
    if (CWLanProfilePage* page = g_pStationProfilePage) page->AddOrOverwriteProfile(&record);
    SecureZeroMemory(&record, sizeof record);
    if (variant == WpsCredentialVariant::PushButtonOrPin) SelectSetViewTab(kStationSetViewIndex, 0);
}
