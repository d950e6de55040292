#pragma once
// The XP link information page's security texts, from the driver's NDIS 802.11 readings
// instead of Native Wi-Fi's algorithms.
#include <cstdint>

#include "skinui/LinkInfoRules.h"

// NDIS 802.11 authentication modes (OID_802_11_AUTHENTICATION_MODE).
enum NdisAuthenticationMode : uint32_t {
    kNdisAuthOpen = 0,
    kNdisAuthShared = 1,
    kNdisAuthAutoSwitch = 2,
    kNdisAuthWpa = 3,
    kNdisAuthWpaPsk = 4,
    kNdisAuthWpaNone = 5,
    kNdisAuthWpa2 = 6,
    kNdisAuthWpa2Psk = 7,
};

// Security and authentication entries of the security-name table: by the authentication mode,
// with "WEP" (13) whenever the encryption status says WEP is on.
SecurityNameIndices XpLinkSecurityNames(uint32_t authenticationMode, bool wepEnabled);
