#include "xp/XpLinkInfoRules.h"

namespace {
// Entries of the security-name table.
enum { kOpen = 0, kShared = 1, kDisabled = 12, kWep = 13, kWpaPsk = 14, kWpa = 15, kWpa2Psk = 16, kWpa2 = 17 };
} // namespace

SecurityNameIndices XpLinkSecurityNames(uint32_t authenticationMode, bool wepEnabled)
{
    SecurityNameIndices names;
    names.authentication = kOpen;
    switch (authenticationMode) {
    case kNdisAuthShared:
        names.security = kWep;
        names.authentication = kShared;
        break;
    case kNdisAuthWpa:
        names.security = kWpa;
        break;
    case kNdisAuthWpaPsk:
    case kNdisAuthWpaNone:
        names.security = kWpaPsk;
        break;
    case kNdisAuthWpa2:
        names.security = kWpa2;
        break;
    case kNdisAuthWpa2Psk:
        names.security = kWpa2Psk;
        break;
    default: // open, auto switch and unknown modes
        names.security = kDisabled;
        break;
    }
    // An open-system link with WEP on is still a WEP link.
    if (wepEnabled) names.security = kWep;
    return names;
}
