/*
 * Decides, without touching a window, what the editor's texts, list positions and keys mean. A
 * list text becomes a kind number, and the kind then selects the encryption offset and the mode
 * values of the record. The key checks report the first problem found, and the derivation of the
 * master key repeats the passphrase check itself. The functions share no state, so they can be
 * called in any order.
 */
#include "ProfileEditorRules.h"

#include <cstdio>
#include <cstring>

#include "base/OsVersion.h"
#include "station/HexKeyInput.h"
#include "station/crypto/HexKey.h"
#include "station/crypto/Pbkdf2.h"

namespace {

bool Contains(const char* text, const char* part) { return part && std::strstr(text, part) != nullptr; }

} // namespace

// The CCKM and WPA-None kinds are never returned here, as neither table holds them.
int SecurityKindFromText(const char* text, bool adHoc, const char* openText, const char* sharedText)
{
    if (!text) return kSecurityUnknown;
    if (adHoc) {
        if (Contains(text, openText)) return kSecurityOpen;
        if (Contains(text, "WPA2-Personal")) return kSecurityWpa2Psk;
        return kSecurityUnknown;
    }
    const char* const table[] = {openText,     sharedText,    "WPA-PSK",   "WPA2-PSK",
                                 "WPA 802.1X", "WPA2 802.1X", "WEP 802.1x"};
    // The table index is the kind itself, so the table must keep the order of SecurityKind.
    // "WPA2-PSK" doesn't contain "WPA-PSK", so it runs on to entry 3.
    for (int kind = 0; kind < 7; ++kind) {
        if (Contains(text, table[kind])) return kind;
    }
    return kSecurityUnknown;
}

// Lists that leave out the weaker entries start at a higher value. In infrastructure mode position
// 0 means WEP for Shared Key (0 + 1), TKIP for WPA-PSK (0 + 2) and AES for WPA2-PSK (0 + 3);
// position 1 of WPA-PSK is AES as well.
int EffectiveEncryptionOf(int position, int kind, bool infrastructure)
{
    // The XP edition's WPA-None offers "TKIP" and "AES" (also in its mesh list).
    if (kind == kSecurityWpaNone) return position + 2;
    if (infrastructure) {
        if (kind == kSecurityShared) return position + 1;
        if (kind == kSecurityWpaPsk) return position + 2;
        if (kind == kSecurityWpa2Psk) return position + 3;
        return position;
    }
    return kind == kSecurityWpa2Psk ? position + 3 : position;
}

bool Wpa2Allowed(bool apMode, bool wpa2Disabled, bool apWpa2Disabled)
{
    return apMode ? !apWpa2Disabled : !wpa2Disabled;
}

WepKeyPairProblem CheckWepKeyPair(const char* key, const char* confirm)
{
    const auto allowedLength = [](size_t length) { return length == 0 || length == 10 || length == 26; };
    const size_t length = std::strlen(key);
    // Both lengths come first, so a 10-character key with a 9-character confirmation reports
    // Length, not Mismatch.
    if (!allowedLength(length) || !allowedLength(std::strlen(confirm))) return WepKeyPairProblem::Length;
    if (std::strcmp(key, confirm) != 0) return WepKeyPairProblem::Mismatch;
    // Any other character would become some other byte of the key.
    if (!IsHexText(key, length)) return WepKeyPairProblem::NotHexadecimal;
    return WepKeyPairProblem::None;
}

bool WepKeyPairAcceptable(const char* key, const char* confirm)
{
    return CheckWepKeyPair(key, confirm) == WepKeyPairProblem::None;
}

// Only the length is judged; whether 10 or 26 characters are hexadecimal digits is left to the
// caller.
bool IsSavableWepKeyTextLength(size_t length) { return length == 5 || length == 13 || length == 10 || length == 26; }

PassphraseProblem CheckPassphrase(const char* text, const char* confirm)
{
    if (std::strcmp(text, confirm) != 0) return PassphraseProblem::Mismatch;
    const size_t length = std::strlen(text);
    if (length < 8) return PassphraseProblem::TooShort;
    if (length > kKeyTextHexLength) return PassphraseProblem::TooLong;
    // A text of 64 characters is read as the raw key, two digits per byte for 32 bytes, so here
    // alone the characters matter.
    if (length == kKeyTextHexLength) {
        for (size_t i = 0; i < length; ++i) {
            if (!IsHexDigitChar(text[i])) return PassphraseProblem::NotHexadecimal;
        }
    }
    return PassphraseProblem::None;
}

bool PmkFromPassphrase(const char* text, const char* ssid, unsigned char pmk[32])
{
    // Passing the text as its own confirmation rules out a mismatch and leaves the length and
    // digit checks.
    if (CheckPassphrase(text, text) != PassphraseProblem::None) return false;
    const int length = static_cast<int>(std::strlen(text));
    if (length == static_cast<int>(kKeyTextHexLength)) {
        HexKeyToBytes(text, length, pmk, 32, false);
        return true;
    }
    // The derivation works in its own buffer, so pmk stays untouched if it fails; only the first
    // 32 bytes are the key.
    BYTE derived[40];
    if (!WpaPassphraseToPsk(text, length, ssid, static_cast<int>(std::strlen(ssid)), derived)) return false;
    std::memcpy(pmk, derived, 32);
    std::memset(derived, 0, sizeof derived);
    return true;
}

// The result alone doesn't identify a kind: SharedKey stands for both Shared Key and WPA2 802.1X.
// The 802.1X kinds are told apart by Ieee8021xModeOfKind.
uint32_t AuthModeOfKind(int kind, uint32_t current)
{
    switch (kind) {
    case kSecurityOpen:
    case kSecurityWpa8021x:
    case kSecurityWpa2Cckm:
        return ProfileAuthMode::OpenSystem;
    case kSecurityShared:
    case kSecurityWpa28021x:
        return ProfileAuthMode::SharedKey;
    case kSecurityWpaPsk:
    case kSecurityWep8021x:
        return ProfileAuthMode::WpaPsk;
    case kSecurityWpa2Psk:
    case kSecurityWpaCckm:
    case kSecurityWpaNone:
        return ProfileAuthMode::Wpa2Psk;
    default:
        return current;
    }
}

uint32_t Ieee8021xModeOfKind(int kind)
{
    switch (kind) {
    case kSecurityWpa28021x:
        return ProfileIeee8021xMode::Wpa2;
    case kSecurityWep8021x:
        return ProfileIeee8021xMode::Wep;
    case kSecurityWpaCckm:
        return ProfileIeee8021xMode::WpaCckm;
    case kSecurityWpa2Cckm:
        return ProfileIeee8021xMode::Wpa2Cckm;
    default:
        return ProfileIeee8021xMode::Wpa;
    }
}

int KeyIndexToShow(uint16_t storedKeyIndex) { return storedKeyIndex <= 3 ? storedKeyIndex : 0; }

CString ChannelEntryText(int channel, int frequency, const char* unit)
{
    CString text;
    text.Format(channel < 10 ? "%d  (%d%s)" : "%d (%d%s)", channel, frequency, unit ? unit : "");
    return text;
}

int FindChannelPosition(const unsigned char* channels, int count, int channel)
{
    for (int i = 0; i < count; ++i) {
        if (channels[i] == channel) return i;
    }
    // Position 0 also means "found first", so a caller can't tell a missing channel from the first
    // one.
    return 0;
}

bool IsAsciiSsid(const char* ssid)
{
    // Read as signed char, bytes from 0x80 up would be negative and pass the test. An empty SSID
    // counts as ASCII.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(ssid); *p; ++p) {
        if (*p >= 0x80) return false;
    }
    return true;
}

bool IsHostedNetworkProfile(const char* profileName, int osCode)
{
    return osCode >= kOsWin7X86 && std::strstr(profileName, "HOSTED_NETWORK_PROFILE") != nullptr;
}

CString AsciiKeyToHexText(const char* text)
{
    CString hex;
    // The unsigned read keeps each byte at two digits, so "A1" gives "4131", and 5 or 13
    // characters give 10 or 26 digits.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) hex.AppendFormat("%02X", *p);
    return hex;
}
