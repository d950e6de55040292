// The link-information block and the statistics block of the current connection.

#include <windows.h>
#include <wlanapi.h>

#include <cstring>

#include "PelInterfaceQuery.h"
#include "PelLinkFigures.h"

namespace {

// The NDIS 802.11 statistics layout: 64-bit counters at fixed offsets.
constexpr size_t kStatisticsSize = 104;
// PelStatsticsList hands out the address of this one buffer, so the next call overwrites what an
// earlier caller still points to.
BYTE g_statistics[kStatisticsSize];

void Put64(BYTE* block, size_t offset, ULONGLONG value) { std::memcpy(block + offset, &value, sizeof value); }

// Copies the counters of the connection's PHY, or of the first PHY that sent fragments, into
// `block`; false (block unchanged) when the connection's PHY cannot be read.
bool ReadStatistics(BYTE* block, ULONGLONG& receivedFrames)
{
    ULONG phy = 0;
    {
        // The inner block frees the connection answer before the statistics are queried; only the
        // PHY index is carried out.
        PelQueried connection(wlan_intf_opcode_current_connection);
        const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>();
        if (!c) return false;
        phy = c->wlanAssociationAttributes.uDot11PhyIndex;
    }
    PelQueried statistics(wlan_intf_opcode_statistics);
    const auto* s = statistics.As<WLAN_STATISTICS>();
    if (!s) return false;
    const DWORD phys = s->dwNumberOfPhys;
    for (DWORD i = 0; i < phys; ++i) {
        // PhyCounters is declared with a single element although the service returns
        // dwNumberOfPhys of them, hence the indexing through a pointer.
        if ((&s->PhyCounters[0])[i].ullTransmittedFragmentCount != 0) {
            phy = i;
            break;
        }
    }
    // Still needed after the loop: when no PHY has sent fragments, phy is the connection's own
    // index, and there may be no PHYs at all.
    if (phy >= phys) return false;
    const WLAN_PHY_FRAME_STATISTICS& p = (&s->PhyCounters[0])[phy];
    // Bytes 0 to 7 and 80 to 87 of the block are not written. The received frame count leaves
    // through receivedFrames instead.
    Put64(block, 8, p.ullTransmittedFragmentCount);
    Put64(block, 16, p.ullMulticastTransmittedFrameCount);
    Put64(block, 24, p.ullFailedCount);
    Put64(block, 32, p.ullRetryCount);
    Put64(block, 40, p.ullMultipleRetryCount);
    Put64(block, 48, p.ullRTSSuccessCount);
    Put64(block, 56, p.ullRTSFailureCount);
    Put64(block, 64, p.ullACKFailureCount);
    Put64(block, 72, p.ullFrameDuplicateCount);
    Put64(block, 88, p.ullMulticastReceivedFrameCount);
    Put64(block, 96, p.ullFCSErrorCount);
    receivedFrames = p.ullReceivedFrameCount;
    return true;
}

// The driver's link-information request, through the service.
void AskDriverForLinkInformation()
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return;
    // Stops at the first success. The answer is dropped and a failure is not reported, so this
    // request has no effect on the result of PelLinkInfoList.
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        DWORD request = 0xFF0C0009;
        BYTE answer[20] = {};
        DWORD returned = 0;
        if (::WlanIhvControl(client, guid, wlan_ihv_control_type_driver, sizeof request, &request, sizeof answer,
                             answer, &returned) == ERROR_SUCCESS)
            return;
    }
}

} // namespace

struct PelStatsReply {
    DWORD first;
    DWORD second;
    const void* statistics;
};

// The caller's block must hold at least 28 DWORDs, since word 27 is the last one written. Words
// without a value here, such as 15 to 19, keep the caller's contents, so clear the block
// beforehand if that matters.
extern "C" BOOLEAN PelLinkInfoList(DWORD* block)
{
    PelQueried connection(wlan_intf_opcode_current_connection);
    const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>();
    if (!c || c->isState == wlan_interface_state_disconnected) return FALSE;

    const WLAN_ASSOCIATION_ATTRIBUTES& a = c->wlanAssociationAttributes;
    // An impossible length counts as an empty SSID, which keeps the copy inside words 1 to 8. A
    // 32-byte SSID fills them without a terminating zero, so readers need the length in word 0.
    const ULONG ssidLength = a.dot11Ssid.uSSIDLength <= DOT11_SSID_MAX_LENGTH ? a.dot11Ssid.uSSIDLength : 0;
    block[0] = ssidLength;
    std::memset(&block[1], 0, DOT11_SSID_MAX_LENGTH);
    std::memcpy(&block[1], a.dot11Ssid.ucSSID, ssidLength);
    std::memcpy(&block[9], a.dot11Bssid, 6);
    block[11] = a.dot11BssType == dot11_BSS_type_infrastructure ? 1
                : a.dot11BssType == dot11_BSS_type_independent  ? 0
                                                                : 2;
    block[12] = a.ulTxRate;
    block[13] = static_cast<DWORD>(PelNdisEncryptionStatus(c->wlanSecurityAttributes.dot11CipherAlgorithm));
    {
        PelQueried channel(wlan_intf_opcode_channel_number);
        // If the channel query fails, word 14 is left as the caller had it; the same holds for
        // words 25 and 26 with the RSSI.
        if (const auto* number = channel.As<ULONG>()) block[14] = *number;
    }
    block[20] = static_cast<DWORD>(PelNdisAuthenticationMode(c->wlanSecurityAttributes.dot11AuthAlgorithm));
    {
        PelQueried rssi(wlan_intf_opcode_rssi);
        if (const auto* value = rssi.As<LONG>()) {
            block[26] = static_cast<DWORD>(*value);
            block[25] = static_cast<DWORD>(PelRssiPercent(*value));
        }
    }
    block[27] = a.wlanSignalQuality;

    BYTE statistics[kStatisticsSize] = {};
    ULONGLONG received = 0;
    ReadStatistics(statistics, received); // without counters words 22-24 hold 0
    // Offset 8 is the transmitted fragment count. Its 64 bits span words 22 and 23, low half
    // first, while the received count is cut to its low 32 bits in word 24.
    std::memcpy(&block[22], statistics + 8, sizeof(ULONGLONG));
    block[24] = static_cast<DWORD>(received);

    AskDriverForLinkInformation();
    return TRUE;
}

extern "C" BOOLEAN PelStatsticsList(PelStatsReply* reply)
{
    reply->statistics = g_statistics;
    ULONGLONG received = 0;
    // A failed read leaves the counters of the last successful call in the buffer, or zeros if
    // there was none.
    ReadStatistics(g_statistics, received);
    return TRUE;
}
