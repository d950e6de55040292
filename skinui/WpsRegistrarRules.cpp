/*
 * Checks what was entered on the registrar page and turns it into a credential in two stages.
 * CheckRegistrarInput belongs first, because BuildRegistrarPageCredential tests neither the length
 * nor the form of a key and simply cuts what does not fit. ToLibraryCredential then reads that
 * page form, maps its types and leaves the key conversion to BuildRegistrarConfigCredential.
 */
#include "skinui/WpsRegistrarRules.h"

#include <cstring>

#include "wpsap/WpsRegistrarCredential.h"

BOOL IsHexText(const char* text)
{
    // A null text ends the loop at once and counts as empty, hence TRUE.
    for (const char* c = text; c && *c; ++c)
        if (!((*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'F'))) return FALSE;
    return TRUE;
}

RegistrarInputVerdict CheckRegistrarInput(const char* ssid, int securityEntry, const char* key)
{
    // Tested ahead of the security entry, so an open network without a name is refused as well.
    if (!ssid || !*ssid) return RegistrarInputVerdict::SsidEmpty;
    if (securityEntry == kRegistrarDisable) return RegistrarInputVerdict::Accepted;
    const size_t length = key ? std::strlen(key) : 0;
    if (securityEntry == kRegistrarWep) {
        if (length == 0) return RegistrarInputVerdict::WepKeyEmpty;
        // What fails here is sorted by length only to pick the message: ten characters with a G
        // among them give WepKey64NotHex, seven characters give WepKeyLength.
        if (CheckRegistrarKey(RegistrarAuth::Open, RegistrarEncryption::Wep, key) == SecurityKeyVerdict::Accepted)
            return RegistrarInputVerdict::Accepted;
        // 10 or 26 characters are taken as hexadecimal digits: sent on as they are, others
        // would become other key bytes.
        if (length == 10) return RegistrarInputVerdict::WepKey64NotHex;
        if (length == 26) return RegistrarInputVerdict::WepKey128NotHex;
        return RegistrarInputVerdict::WepKeyLength;
    }
    if (length >= 8 && length <= 63) return RegistrarInputVerdict::Accepted;
    if (length == 64) {
        // IsHexText knows upper case only, so a folded copy is tested; its 65th byte stays zero as
        // the terminator. The caller's key keeps its case.
        char upper[65] = {};
        for (size_t i = 0; i < length; ++i) {
            const char c = key[i];
            upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        if (IsHexText(upper)) return RegistrarInputVerdict::Accepted;
    }
    return RegistrarInputVerdict::PreSharedKey;
}

WpsCredential BuildRegistrarPageCredential(const char* ssid, int securityEntry, int encryptionEntry,
                                           int keyIndexEntry, const char* key)
{
    WpsCredential credential;
    std::memset(&credential, 0, sizeof credential);
    if (ssid) std::strncpy(credential.ssid, ssid, sizeof credential.ssid - 1);
    const size_t length = key ? std::strlen(key) : 0;
    switch (securityEntry) {
    case kRegistrarDisable:
        credential.authType = WpsAuthType::Open;
        credential.encryptionType = WpsEncryptionType::None;
        break;
    case kRegistrarWep:
        credential.authType = WpsAuthType::Open;
        credential.encryptionType = WpsEncryptionType::Wep;
        // The page form uses the first slot whatever index is chosen. A key that fills the slot
        // leaves no terminator in it.
        std::memcpy(credential.wepKeys[0], key, length < sizeof credential.wepKeys[0] ? length
                                                                                       : sizeof credential.wepKeys[0]);
        // The third list entry (2) is stored as 3, and ToLibraryCredential subtracts the 1 again.
        credential.wepKeyIndex = static_cast<uint32_t>(keyIndexEntry + 1);
        break;
    case kRegistrarWpaPsk:
    case kRegistrarWpa2Psk:
        credential.authType = securityEntry == kRegistrarWpaPsk ? WpsAuthType::WpaPsk : WpsAuthType::Wpa2Psk;
        // Every entry other than 0 means AES, including -1 for no selection.
        credential.encryptionType = encryptionEntry == 0 ? WpsEncryptionType::Tkip : WpsEncryptionType::Aes;
        std::memcpy(credential.networkKey, key,
                    length < sizeof credential.networkKey - 1 ? length : sizeof credential.networkKey - 1);
        break;
    default:
        break;
    }
    return credential;
}

WpsCredential ToLibraryCredential(const WpsCredential& page)
{
    WpsCredential out;
    std::memset(&out, 0, sizeof out);
    RegistrarAuth auth = RegistrarAuth::Open;
    if (page.authType == WpsAuthType::WpaPsk) auth = RegistrarAuth::WpaPsk;
    if (page.authType == WpsAuthType::Wpa2Psk) auth = RegistrarAuth::Wpa2Psk;
    RegistrarEncryption encryption = RegistrarEncryption::Disabled;
    // Starts zeroed so that a WEP key filling its whole slot is still terminated when passed on as
    // text.
    char key[sizeof page.networkKey] = {};
    switch (page.encryptionType) {
    case WpsEncryptionType::Wep:
        encryption = RegistrarEncryption::Wep;
        std::memcpy(key, page.wepKeys[0], sizeof page.wepKeys[0]);
        break;
    case WpsEncryptionType::Tkip:
    case WpsEncryptionType::Aes:
        encryption =
            page.encryptionType == WpsEncryptionType::Tkip ? RegistrarEncryption::Tkip : RegistrarEncryption::Aes;
        std::memcpy(key, page.networkKey, sizeof page.networkKey - 1);
        break;
    case WpsEncryptionType::None:
        break;
    default:
        // No security entry chosen: the SSID alone, both types left 0.
        std::memcpy(out.ssid, page.ssid, sizeof out.ssid);
        return out;
    }
    BuildRegistrarConfigCredential(page.ssid, auth, encryption, static_cast<int>(page.wepKeyIndex) - 1, key, &out);
    // Wipes the local copy of the key; unlike a plain memset, this call is not optimised away.
    SecureZeroMemory(key, sizeof key);
    return out;
}
