/*
 * Reduces a profile's flag bits and a network's algorithm numbers to the same two sets of names,
 * so that they can be compared directly. FirstNetworkWithSecurity names the profile once, then
 * names the networks in turn and stops where both names agree; TakeNetworkSsid can then copy that
 * network's SSID. IsDescriptionLikeAdapter stands apart and pairs an interface with an adapter by
 * text. No state is kept between calls.
 */
#include "ProfileSecurityMatch.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "sim/include/ProfileRecord.h"

namespace {

// DOT11_AUTH_ALGORITHM and DOT11_CIPHER_ALGORITHM values of the Native Wi-Fi service.
enum : uint32_t {
    kAuthOpen = 1,
    kAuthSharedKey = 2,
    kAuthWpa = 3,
    kAuthWpaPsk = 4,
    kAuthWpaNone = 5,
    kAuthRsna = 6,
    kAuthRsnaPsk = 7,
};
enum : uint32_t {
    kCipherNone = 0x000,
    kCipherWep40 = 0x001,
    kCipherTkip = 0x002,
    kCipherCcmp = 0x004,
    kCipherWep104 = 0x005,
    kCipherWep = 0x101,
};

// Masks before shifting, so the result is the field's own small number: flags 0x25 with mask 0x30
// and shift 4 give 2.
uint32_t FlagField(uint32_t flags, uint32_t mask, int shift) { return (flags & mask) >> shift; }

std::string Lowered(const char* text)
{
    // In the system's code page, as the descriptions come from the system.
    std::string lowered(text);
    if (!lowered.empty()) ::CharLowerBuffA(&lowered[0], static_cast<DWORD>(lowered.size()));
    return lowered;
}

} // namespace

AuthName ProfileAuthName(const ProfileRecord& record)
{
    const uint32_t flags = record.dwFlags;
    // This bit decides which field holds the answer: when it is set, the authentication mode is
    // not read.
    if (flags & ProfileFlags::Ieee8021x) {
        switch (FlagField(flags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift)) {
        case ProfileIeee8021xMode::Wpa:
            return AuthName::Wpa;
        case ProfileIeee8021xMode::Wpa2:
            return AuthName::Wpa2;
        case ProfileIeee8021xMode::Wep:
            return AuthName::Ieee8021x;
        default:
            return AuthName::Unnamed;
        }
    }
    switch (FlagField(flags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift)) {
    case ProfileAuthMode::OpenSystem:
        return AuthName::Open;
    case ProfileAuthMode::SharedKey:
        return AuthName::Shared;
    case ProfileAuthMode::WpaPsk:
        return AuthName::WpaPsk;
    // Any mode but the three above counts as WPA2-PSK, so a profile without 802.1X always gets a
    // name.
    default:
        return AuthName::Wpa2Psk;
    }
}

CipherName ProfileCipherName(const ProfileRecord& record)
{
    switch (FlagField(record.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift)) {
    case ProfileCipher::None:
        return CipherName::None;
    case ProfileCipher::Wep:
        return CipherName::Wep;
    case ProfileCipher::Tkip:
        return CipherName::Tkip;
    default:
        return CipherName::Aes;
    }
}

AuthName NetworkAuthName(uint32_t authAlgorithm)
{
    switch (authAlgorithm) {
    case kAuthOpen:
        return AuthName::Open;
    case kAuthSharedKey:
        return AuthName::Shared;
    case kAuthWpa:
        return AuthName::Wpa;
    // WPA-None, the pre-shared-key form for ad hoc networks, shares the WPA-PSK name.
    case kAuthWpaPsk:
    case kAuthWpaNone:
        return AuthName::WpaPsk;
    case kAuthRsna:
        return AuthName::Wpa2;
    case kAuthRsnaPsk:
        return AuthName::Wpa2Psk;
    default:
        return AuthName::Unnamed;
    }
}

CipherName NetworkCipherName(uint32_t cipherAlgorithm)
{
    switch (cipherAlgorithm) {
    case kCipherNone:
        return CipherName::None;
    case kCipherWep40:
    case kCipherWep104:
    case kCipherWep:
        return CipherName::Wep;
    case kCipherTkip:
        return CipherName::Tkip;
    case kCipherCcmp:
        return CipherName::Aes;
    default:
        return CipherName::Unnamed;
    }
}

int FirstNetworkWithSecurity(const ProfileRecord& record, const VisibleNetwork* networks, int count)
{
    const AuthName auth = ProfileAuthName(record);
    const CipherName cipher = ProfileCipherName(record);
    // For a WPA2-PSK/AES profile, a network with algorithms 4 and 2 reads as WPA-PSK/TKIP and is
    // passed over; a second one with 7 and 4 matches, giving index 1.
    for (int i = 0; i < count; ++i) {
        if (NetworkAuthName(networks[i].authAlgorithm) == auth &&
            NetworkCipherName(networks[i].cipherAlgorithm) == cipher)
            return i;
    }
    return -1;
}

void TakeNetworkSsid(ProfileRecord& record, const VisibleNetwork& network)
{
    // SSID bytes carry no terminator. Without the clearing, a 5-byte SSID written over a 9-byte
    // one would keep the last four old bytes.
    std::memset(record.szSsid, 0, sizeof record.szSsid);
    std::memcpy(record.szSsid, network.ssid, std::min<unsigned>(network.ssidLength, sizeof network.ssid));
}

bool IsDescriptionLikeAdapter(const char* interfaceDescription, const char* adapterText)
{
    // An empty string is found in every text, so without this test it would match any adapter.
    if (!interfaceDescription || !adapterText || !*interfaceDescription || !*adapterText) return false;
    const std::string description = Lowered(interfaceDescription);
    const std::string adapter = Lowered(adapterText);
    // Tried both ways because either text may be the longer: "Adapter" and "adapter #2" match
    // whichever side each is on.
    return description.find(adapter) != std::string::npos || adapter.find(description) != std::string::npos;
}
