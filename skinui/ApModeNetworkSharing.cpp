/*
 * Carries a mode change over to the network bridge: the default soft-AP profile's bridge word is
 * matched against the names of the other adapters, and a match is bridged with this adapter's
 * driver description.
 */
#include "skinui/ApModeNetworkSharing.h"

#include <vector>

#include "classlib/CString.h"
#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"
#include "skinui/ApConfigRules.h"
#include "station/SoftApProfiles.h"
#include "wpsap/BridgeTool.h"
#include "wpsap/NetAdapterList.h"

void ApplyApModeNetworkSharing(int apMode)
{
    ProfileRecord profile;
    GetDefaultApProfile(&profile);
    const uint32_t word = GetBridgeMarker(profile);
    BYTE mac[6] = {};
    ZX_GetMacAddress(mac);
    char description[260] = {};
    ZX_GetDriverDescription(description);
    std::vector<CString> names;
    if (EnumOtherAdaptersByMac(names, mac) <= 0) return;
    if (apMode == 1) {
        const int partner = FindBridgeAdapter(names, word);
        // No partner means the word lacks its bridge bit or no name matches.
        if (partner >= 0) BridgeBind(names[static_cast<size_t>(partner)], description);
    } else if (apMode == 0) {
        BridgeUnbindAll();
    }
}
