#pragma once
#include <windows.h>

#include <cstdint>

#include "sim/include/ProfileRecord.h"

// How the skin tells whether a visible network has the security of a stored profile: both
// are reduced to an authentication name and a cipher name (the names the profile and survey
// lists show), and a network matches when both names are the same.

enum class AuthName { Unnamed, Open, Shared, Wpa, WpaPsk, Wpa2, Wpa2Psk, Ieee8021x };
enum class CipherName { Unnamed, None, Wep, Tkip, Aes };

// From the record's flags: 802.1X profiles by their 802.1X kind, the others by their
// authentication mode; the cipher by the cipher bits.
AuthName ProfileAuthName(const ProfileRecord& record);
CipherName ProfileCipherName(const ProfileRecord& record);

// From a Native Wi-Fi network's default algorithms (DOT11_AUTH_ALGORITHM and
// DOT11_CIPHER_ALGORITHM values); the WEP variants all count as WEP.
AuthName NetworkAuthName(uint32_t authAlgorithm);
CipherName NetworkCipherName(uint32_t cipherAlgorithm);

// One visible network as the skin's search needs it.
struct VisibleNetwork {
    unsigned char ssid[32];
    unsigned ssidLength; // at most 32
    uint32_t authAlgorithm;
    uint32_t cipherAlgorithm;
};

// Index of the first network with the profile's security, or -1.
int FirstNetworkWithSecurity(const ProfileRecord& record, const VisibleNetwork* networks, int count);

// Writes the network's SSID into the record's 36-byte SSID field, clearing it first.
void TakeNetworkSsid(ProfileRecord& record, const VisibleNetwork& network);

// Whether a Native Wi-Fi interface description is the adapter's as the adapter tree shows it:
// the same text, or one holding the other (the system may add an instance number), letter
// case aside. An empty text is like nothing.
bool IsDescriptionLikeAdapter(const char* interfaceDescription, const char* adapterText);
