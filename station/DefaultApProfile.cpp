// The main edition's soft-AP profile functions (main-only: the XP edition has its own in xp/).
#include "station/SoftApProfiles.h"

#include <cstring>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/WorkerGlobals.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfileStore.h"

namespace {

// The call is told half of the buffer's size and the buffer starts zeroed, so even a text of 3000
// bytes still ends in a NUL.
constexpr int kHostedProfileXmlBufferSize = 6000;
constexpr int kHostedProfileXmlLength = 3000;

bool IsSoftApUi() { return g_nUIType == kUiTypeHiddenCompanion; }

bool UsesHostedNetwork() { return g_bSoftApEnabled && !g_bAdapterApMode; }

// Starts from a WPA2-PSK infrastructure record named after the hosted network, and converts the
// XML into it only when the read returns 0. On failure the caller still gets these defaults.
void ReadHostedNetworkProfile(ProfileRecord* out)
{
    std::memset(out, 0, sizeof *out);
    out->dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Privacy;
    out->dwFlags = SetProfileFlagField(out->dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift,
                                       ProfileAuthMode::Wpa2Psk);
    std::memcpy(out->szProfileName, g_szHostedNetworkProfileName,
                strnlen(g_szHostedNetworkProfileName, sizeof out->szProfileName - 1));
    std::vector<char> xml(kHostedProfileXmlBufferSize, 0);
    if (ZX_ACM_SoftAP_GetProfile(xml.data(), kHostedProfileXmlLength) == 0) ZX_ACM_XMLtoProfile(xml.data(), out);
    // Cleared last, so the flag is off whatever the conversion set.
    out->dwFlags &= ~ProfileFlags::Ieee8021x;
}

} // namespace

void GetDefaultApProfile(ProfileRecord* out)
{
    if (UsesHostedNetwork()) {
        ReadHostedNetworkProfile(out);
        return;
    }
    if (g_nMeshType != 0) {
        GetMeshProfile(out);
        return;
    }
    LoadOrBuildApProfile(IsSoftApUi() ? kSoftApProfileValueUiType1 : kSoftApProfileValue, out);
}

const char* DefaultApProfileValueName()
{
    if (g_nMeshType != 0) return MeshProfileValueName(g_nMeshType);
    return IsSoftApUi()          ? kSoftApProfileValueUiType1
           : UsesHostedNetwork() ? kHostedNetworkProfileValue
                                 : kSoftApProfileValue;
}

void SaveDefaultApProfile(ProfileRecord* record)
{
    if (g_nMeshType != 0) {
        SaveMeshProfile(record);
        return;
    }
    // The mesh case has returned, so the name depends on the UI type first, then on the hosted
    // network test; kSoftApProfileValue is left when neither holds.
    WriteSingleProfileValue(DefaultApProfileValueName(), record);
}
