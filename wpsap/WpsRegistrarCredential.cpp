/*
 * Fills WpsCredential blocks from two sources: the stored profile of the linked network, and the
 * settings typed for an access point. The first path looks the SSID up among the profiles and
 * translates flag bits into authentication, encryption and key. The second expects
 * CheckRegistrarKey to have accepted the key, because the builder reports no verdict of its own.
 * Both zero the block first, and the copy helpers rely on that for their terminators.
 */
#include "WpsRegistrarCredential.h"

#include <cstring>

#include "station/HexKeyInput.h"
#include "station/TextFormat.h"

namespace {

constexpr size_t kWepSlotSize = sizeof(WpsCredential::wepKeys[0]); // 26, no room for a terminator
constexpr size_t kNetworkKeyMax = sizeof(WpsCredential::networkKey) - 1; // 64

void CopySsid(const char* ssid, WpsCredential* out)
{
    // The last byte is left alone, so the caller's memset provides the terminator; a null SSID
    // stays empty.
    if (ssid) std::memcpy(out->ssid, ssid, strnlen(ssid, sizeof out->ssid - 1));
}

// Hexadecimal digits into a 26-byte slot: 26 digits fill it, fewer leave their NUL.
void PutWepSlot(const char* digits, WpsCredential* out, int slot)
{
    const size_t length = std::strlen(digits);
    std::memcpy(out->wepKeys[slot], digits, length < kWepSlotSize ? length + 1 : kWepSlotSize);
}

// szSsid may fill its 32 bytes without a terminator, so both reads stop at 32. The length test
// rejects an ssid that goes on after 32 equal characters.
bool SameSsid(const ProfileRecord& profile, const char* ssid)
{
    return std::strncmp(profile.szSsid, ssid, 32) == 0 && strnlen(profile.szSsid, 32) == std::strlen(ssid);
}

// With flags 0x25, mask 0x30 and shift 4 the field is 2.
uint32_t FlagField(uint32_t flags, uint32_t mask, int shift) { return (flags & mask) >> shift; }

} // namespace

AddDeviceCredentialVerdict BuildAddDeviceCredential(const char* linkSsid, const ProfileRecord* profiles, int count,
                                                    WpsCredential* out)
{
    std::memset(out, 0, sizeof *out);
    CopySsid(linkSsid, out);
    if (count > kMaxProfiles) count = kMaxProfiles;
    const ProfileRecord* match = nullptr;
    for (int i = 0; i < count && !match; ++i)
        if (SameSsid(profiles[i], out->ssid)) match = &profiles[i];
    if (!match) return AddDeviceCredentialVerdict::Built; // authentication and encryption stay 0
    const ProfileRecord& p = *match;
    if (!(p.dwFlags & ProfileFlags::Privacy)) {
        out->authType = WpsAuthType::Open;
        out->encryptionType = WpsEncryptionType::None;
        return AddDeviceCredentialVerdict::Built;
    }
    if (FlagField(p.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift) == ProfileCipher::Wep) {
        const uint32_t authMode = FlagField(p.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
        out->authType = authMode == ProfileAuthMode::OpenSystem ? WpsAuthType::Open : WpsAuthType::Shared;
        out->encryptionType = WpsEncryptionType::Wep;
        const int index = p.wKeyIndex & 3;
        const int bytes = p.wWepKeyLength[index] > 16 ? 16 : p.wWepKeyLength[index];
        if (bytes > 0) {
            char digits[2 * 13 + 1];
            BytesToHexString(p.wepKey[index], bytes, digits, bytes == kWep64KeyLength ? 10 : 26, true);
            // The key goes into slot 0 whatever its index in the profile, which agrees with the
            // wepKeyIndex left at 0.
            PutWepSlot(digits, out, 0);
        }
        return AddDeviceCredentialVerdict::Built;
    }
    // A profile that allows both suites goes out as WPA2. On the refusal below, *out already holds
    // the SSID, so the verdict must be checked before use.
    if (p.dwAkmSuite & AkmSuite::Wpa2Psk)
        out->authType = WpsAuthType::Wpa2Psk;
    else if (p.dwAkmSuite & AkmSuite::WpaPsk)
        out->authType = WpsAuthType::WpaPsk;
    else
        return AddDeviceCredentialVerdict::SecurityNotSupported;
    // AES wins when both ciphers are set, and also serves when neither is.
    if (p.dwPairwiseCipher & WpaCipherSuite::Aes)
        out->encryptionType = WpsEncryptionType::Aes;
    else if (p.dwPairwiseCipher & WpaCipherSuite::Tkip)
        out->encryptionType = WpsEncryptionType::Tkip;
    else
        out->encryptionType = WpsEncryptionType::Aes;
    // Two limits apply: a stored length of 70 is cut to 64, and a terminator found earlier cuts
    // further, so 8 characters stored with length 20 copy 8 bytes.
    size_t keyLength = p.dwKeyTextLength < kNetworkKeyMax ? p.dwKeyTextLength : kNetworkKeyMax;
    keyLength = strnlen(p.szKeyText, keyLength);
    std::memcpy(out->networkKey, p.szKeyText, keyLength);
    return AddDeviceCredentialVerdict::Built;
}

SecurityKeyVerdict CheckRegistrarKey(RegistrarAuth auth, RegistrarEncryption encryption, const char* key)
{
    const size_t length = key ? std::strlen(key) : 0;
    // WEP is judged before the authentication, so a WEP key has to fit the WEP lengths under every
    // RegistrarAuth value. A null key counts as empty.
    if (encryption == RegistrarEncryption::Wep) {
        if (length == 0) return SecurityKeyVerdict::WepEmpty;
        if (length == 5 || length == 13) return SecurityKeyVerdict::Accepted;
        // 10 or 26 characters are the key's hexadecimal digits.
        if ((length == 10 || length == 26) && IsHexText(key, length)) return SecurityKeyVerdict::Accepted;
        return SecurityKeyVerdict::WepLength;
    }
    // 63 characters of any kind pass, 64 pass only as hexadecimal digits; open authentication
    // without WEP accepts whatever is in key.
    if (auth == RegistrarAuth::WpaPsk || auth == RegistrarAuth::Wpa2Psk) {
        if (length < 8) return SecurityKeyVerdict::WpaTooShort;
        // The access point reads 64 characters as a hexadecimal key, never as a passphrase.
        if (length > kNetworkKeyMax || (length == kNetworkKeyMax && !IsHexText(key, length)))
            return SecurityKeyVerdict::WpaTooLong;
    }
    return SecurityKeyVerdict::Accepted;
}

void BuildRegistrarConfigCredential(const char* ssid, RegistrarAuth auth, RegistrarEncryption encryption,
                                    int wepKeyIndex, const char* key, WpsCredential* out)
{
    std::memset(out, 0, sizeof *out);
    CopySsid(ssid, out);
    out->authType = auth == RegistrarAuth::Open     ? WpsAuthType::Open
                    : auth == RegistrarAuth::WpaPsk ? WpsAuthType::WpaPsk
                                                    : WpsAuthType::Wpa2Psk;
    const size_t length = key ? std::strlen(key) : 0;
    switch (encryption) {
    case RegistrarEncryption::Disabled:
        out->encryptionType = WpsEncryptionType::None;
        break;
    case RegistrarEncryption::Wep: {
        out->encryptionType = WpsEncryptionType::Wep;
        const int slot = wepKeyIndex >= 0 && wepKeyIndex <= 3 ? wepKeyIndex : 0;
        out->wepKeyIndex = static_cast<uint32_t>(slot);
        char digits[2 * 13 + 1] = {};
        // Five or 13 characters are the key bytes themselves: "abcde" becomes 6162636465 with
        // wepKeyLength 5. The length counts bytes, not digits, so 26 digits give 13.
        if (length == 5 || length == 13) {
            BytesToHexString(reinterpret_cast<const unsigned char*>(key), static_cast<int>(length), digits,
                             static_cast<int>(2 * length), true);
            out->wepKeyLength = static_cast<uint32_t>(length);
        } else if (length == 10 || length == 26) {
            std::memcpy(digits, key, length);
            for (size_t i = 0; i < length; ++i) digits[i] = static_cast<char>(std::toupper(digits[i]));
            out->wepKeyLength = static_cast<uint32_t>(length / 2);
        }
        // A key of some other length would leave an empty slot and wepKeyLength 0, hence the
        // earlier check.
        PutWepSlot(digits, out, slot);
        break;
    }
    case RegistrarEncryption::Tkip:
    case RegistrarEncryption::Aes:
        out->encryptionType =
            encryption == RegistrarEncryption::Tkip ? WpsEncryptionType::Tkip : WpsEncryptionType::Aes;
        std::memcpy(out->networkKey, key, length < kNetworkKeyMax ? length : kNetworkKeyMax);
        break;
    }
}
