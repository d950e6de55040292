// The scan result as a BSSID-list image, for the caller and the library's own block.

#include <windows.h>
#include <wlanapi.h>

#include <cstring>

#include "PelBssidImage.h"
#include "PelInterfaceQuery.h"
#include "PellumExports.h"

namespace {

constexpr DWORD kHasProfile = 0x2; // WLAN_AVAILABLE_NETWORK_HAS_PROFILE

} // namespace

extern "C" DWORD PelGetScanBssidList(BYTE* out)
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return ERROR_INVALID_HANDLE;
    std::memset(out, 0, kPelBssidImageSize);

    PWLAN_AVAILABLE_NETWORK_LIST networks = nullptr;
    DWORD error = ::WlanGetAvailableNetworkList(client, guid, 0, nullptr, &networks);
    bool full = false;
    if (error == ERROR_SUCCESS && networks) {
        // A network with a profile is listed again without one; that entry stands for it.
        for (DWORD i = 0; i < networks->dwNumberOfItems && !full; ++i) {
            WLAN_AVAILABLE_NETWORK& network = networks->Network[i];
            if (network.dwFlags & kHasProfile) continue;
            PWLAN_BSS_LIST bssList = nullptr;
            error = ::WlanGetNetworkBssList(client, guid, &network.dot11Ssid, network.dot11BssType,
                                            network.bSecurityEnabled, nullptr, &bssList);
            if (error != ERROR_SUCCESS || !bssList) continue;
            for (DWORD b = 0; b < bssList->dwNumberOfItems && !full; ++b)
                full = !PelAppendBssEntry(out, kPelBssidImageSize, bssList->wlanBssEntries[b]);
            ::WlanFreeMemory(bssList);
        }
    }
    if (networks) ::WlanFreeMemory(networks);
    if (void* kept = PelBssidImageBlock()) std::memcpy(kept, out, kPelBssidImageSize);
    return error;
}
