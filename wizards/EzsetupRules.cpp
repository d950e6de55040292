/*
 * Turns plain values into the profile, key and text values the wizard's pages need, without
 * touching a window or keeping state between calls. Key input goes through one of three functions
 * that return an EzKeyResult: a refusal carries its verdict and leaves the key fields empty, while
 * an accepted key also gets its display text from KeyDisplay. KeyDisplay reads the key fields, so
 * they must be filled before it is called. The address and summary functions just format what they
 * are given.
 */
#include "wizards/EzsetupRules.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kPairwiseTkip = 0x04;
constexpr uint32_t kKeyManagementWpaPsk = 0x04;
constexpr size_t kWepAscii64 = 5, kWepAscii128 = 13;
constexpr size_t kWpaMinChars = 8, kWpaPassphraseMaxChars = 63, kWpaHexChars = 64;
constexpr int kPassphrase64Slot = 16, kWep64Bytes = 5, kWep128Bytes = 13;

// Two upper-case digits per byte, so 5 bytes give 10 characters and 13 give 26. The three-byte
// buffer holds one pair and its terminator.
std::string Hex(const unsigned char* bytes, size_t count)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

// An empty text passes, so the caller has to check the length itself. The cast keeps characters
// above 127 from reaching isxdigit as negative values, which it does not accept.
bool AllHexDigits(const std::string& text)
{
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

// Copies the scan's cipher and key-management masks unchanged and translates just bit 0 of privacy
// and bssType into profile flags. The record is cleared first, so fields not set here are zero.
ProfileRecord WizardProfileFromSurvey(const SiteSurveyRecord& record)
{
    ProfileRecord profile;
    std::memset(&profile, 0, sizeof profile);
    // A scanned SSID may fill its field with no terminator; the extra zero byte ends it before it
    // is printed with %s.
    char ssid[sizeof record.ssid + 1] = {};
    std::memcpy(ssid, record.ssid, sizeof record.ssid);
    std::snprintf(profile.szProfileName, sizeof profile.szProfileName, "%s", ssid);
    std::snprintf(profile.szSsid, sizeof profile.szSsid, "%s", ssid);
    std::memcpy(profile.bssid, record.bssid, sizeof profile.bssid);
    if (record.privacy & 1) profile.dwFlags |= ProfileFlags::Privacy;
    if (record.bssType & 1) profile.dwFlags |= ProfileFlags::Infrastructure;
    profile.wChannel = record.channel;
    profile.wKeyIndex = kProfileKeyIndexFromSurvey;
    profile.dwWpaInfo = record.wpaInfo;
    profile.dwGroupCipher = record.groupCipher;
    profile.dwPairwiseCipher = record.pairwiseCiphers;
    profile.dwAkmSuite = record.keyManagement;
    // An ad hoc network with TKIP is a WPA-PSK one even when its beacon names no key management.
    if (!(profile.dwFlags & ProfileFlags::Infrastructure) && (record.pairwiseCiphers & kPairwiseTkip))
        profile.dwAkmSuite |= kKeyManagementWpaPsk;
    return profile;
}

int NormalAuthenticationFor(int encryption)
{
    if (encryption == kEzEncryptionTkip) return kEzAuthWpaPsk;
    if (encryption == kEzEncryptionAes) return kEzAuthWpa2Psk;
    return kEzAuthOpen;
}

// The value 0 in the Shared case merely fills the array: count is 1, so a caller must stop at
// count. Open and unknown values share the default case. Both WPA cases offer the same two items
// and differ in the one preselected.
EncryptionChoice EncryptionsForAuthentication(int authentication)
{
    switch (authentication) {
    case kEzAuthShared:
        return {{kEzEncryptionWep, 0}, 1, kEzEncryptionWep};
    case kEzAuthWpaPsk:
        return {{kEzEncryptionTkip, kEzEncryptionAes}, 2, kEzEncryptionTkip};
    case kEzAuthWpa2Psk:
        return {{kEzEncryptionTkip, kEzEncryptionAes}, 2, kEzEncryptionAes};
    default:
        return {{kEzEncryptionNone, kEzEncryptionWep}, 2, kEzEncryptionNone};
    }
}

// The cut comes after the suffix is added, so a long host name loses the suffix first: 30
// characters plus "_AP" make 33, and the result ends in "_A". A null name gives "_AP".
std::string ProposedApSsid(const char* hostName)
{
    std::string ssid = std::string(hostName ? hostName : "") + "_AP";
    if (ssid.size() > kEzSsidMaxChars) ssid.resize(kEzSsidMaxChars);
    return ssid;
}

// The characters' own codes become the key: "Hello" gives 48656C6C6F.
EzKeyResult WepAsciiKey(const std::string& text)
{
    EzKeyResult result;
    if (text.empty()) {
        result.verdict = EzKeyVerdict::WepEmpty;
        return result;
    }
    if (text.size() != kWepAscii64 && text.size() != kWepAscii128) {
        result.verdict = EzKeyVerdict::AsciiLength;
        return result;
    }
    result.keyText = Hex(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    result.display = KeyDisplay(result);
    return result;
}

// The 64-bit function's output is read as four slots of 16 bytes, of which the first 5 count: the
// keys start at bytes 0, 16, 32 and 48. The 128-bit key is the first 13 bytes in one run. The
// buffer is zeroed beforehand, so bytes a function leaves unwritten read as 00.
EzKeyResult WepPassphraseKeys(const std::string& text, bool bits128, EzPassphraseFunction passphrase64,
                              EzPassphraseFunction passphrase128)
{
    EzKeyResult result;
    unsigned char out[4 * kPassphrase64Slot];
    std::memset(out, 0, sizeof out);
    if (bits128) {
        if (passphrase128) passphrase128(text.c_str(), out);
        result.keyText = Hex(out, kWep128Bytes);
    } else {
        if (passphrase64) passphrase64(text.c_str(), out);
        result.fourKeys = true;
        for (int i = 0; i < 4; ++i) result.wepKeys[i] = Hex(out + kPassphrase64Slot * i, kWep64Bytes);
    }
    std::memset(out, 0, sizeof out);
    result.display = KeyDisplay(result);
    return result;
}

// Length decides first: 7 characters are too short, 8 to 63 pass with any content, 64 pass only as
// hex digits, and 65 are too long. A 64-character text with another character in it gets the
// too-long verdict.
EzKeyResult WpaKey(const std::string& text)
{
    EzKeyResult result;
    if (text.size() < kWpaMinChars) {
        result.verdict = EzKeyVerdict::WpaTooShort;
        return result;
    }
    // Sixty-four characters are read as a hexadecimal key: anything else of that length
    // would reach the driver as a key it cannot read.
    if (text.size() > kWpaHexChars || (text.size() > kWpaPassphraseMaxChars && !AllHexDigits(text))) {
        result.verdict = EzKeyVerdict::WpaTooLong;
        return result;
    }
    result.keyText = text;
    result.display = KeyDisplay(result);
    return result;
}

// Four keys are numbered from 1 in one line, as in "(1)A (2)B (3)C (4)D"; a single key is shown as
// it is.
std::string KeyDisplay(const EzKeyResult& result)
{
    if (!result.fourKeys) return result.keyText;
    std::string display = "(1)" + result.wepKeys[0];
    char counter[16];
    for (int i = 1; i < 4; ++i) {
        std::snprintf(counter, sizeof counter, " (%d)", i + 1);
        display += counter + result.wepKeys[i];
    }
    return display;
}

std::string DottedQuad(DWORD address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>((address >> 24) & 0xFF),
                  static_cast<int>((address >> 16) & 0xFF), static_cast<int>((address >> 8) & 0xFF),
                  static_cast<int>(address & 0xFF));
    return text;
}

std::string DnsServersText(bool dnsAuto, DWORD first, DWORD second)
{
    if (dnsAuto) return "";
    if (first && second) return DottedQuad(first) + "," + DottedQuad(second);
    if (first) return DottedQuad(first);
    if (second) return DottedQuad(second);
    return "";
}

// Two pairs A/1 and B/2 give " A \r\n 1 \r\n\r\n B \r\n 2". The space after a value comes from the
// separator, so the last value needs the flag to get one.
std::string SummaryText(const char* const labels[], const char* const values[], int pairs, bool spaceAfterLast)
{
    std::string text;
    for (int i = 0; i < pairs; ++i) {
        if (i > 0) text += " \r\n\r\n";
        text += std::string(" ") + labels[i] + " \r\n " + values[i];
    }
    if (spaceAfterLast && pairs > 0) text += " ";
    return text;
}
