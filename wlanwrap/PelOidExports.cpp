// The small exports built on the private requests.

#include "PelOidAccess.h"

#include <cstring>

namespace {

constexpr DWORD kOidDisconnectRequest = 0x0E01018E;
constexpr DWORD kOidDesiredBssidList = 0x0E01017E;
constexpr DWORD kOidSupportedPhyTypes = 0x0D010326;
constexpr int kSetTries = 3;
constexpr int kPhyTypeOfdm = 4; // 802.11a
constexpr int kSupportQueryFailed = 50;

} // namespace

extern "C" int PelDisconnectRequest()
{
    DWORD returned = 0;
    return OidSetInformation(kOidDisconnectRequest, PelDevicePath(), nullptr, 0, &returned, kSetTries);
}

extern "C" int PelSetDesiredBSSIDList(const BYTE* bssid)
{
    // An NDIS object header (type 0x80, revision 1, size 20), one entry of one in all.
    BYTE block[20] = {0x80, 1, 20, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    if (bssid) std::memcpy(block + 12, bssid, 6);
    DWORD returned = 0;
    return OidSetInformation(kOidDesiredBssidList, PelDevicePath(), block, sizeof block, &returned, kSetTries);
}

extern "C" int PelIsSupportAMode(int* supported)
{
    if (supported) *supported = 0;
    DWORD answer[66] = {}; // a count and up to 64 PHY types, 264 bytes
    DWORD returned = 0;
    if (!OidQueryInformation(kOidSupportedPhyTypes, PelDevicePath(), answer, sizeof answer, &returned))
        return kSupportQueryFailed;
    // Only values the driver wrote and the count names are read.
    DWORD count = answer[0];
    if (count > 64) count = 64;
    const DWORD written = returned >= sizeof(DWORD) ? (returned - sizeof(DWORD)) / sizeof(DWORD) : 0;
    if (count > written) count = written;
    for (DWORD i = 0; i < count; ++i) {
        if (answer[1 + i] == static_cast<DWORD>(kPhyTypeOfdm)) {
            if (supported) *supported = 1;
            break;
        }
    }
    return 0;
}
