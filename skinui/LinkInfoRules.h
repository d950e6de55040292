#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/SkinListRows.h"
#include "classlib/CString.h"

// The link information page's and the trend chart's value rules, apart from the windows that
// gather the readings, so that each can be checked on chosen readings.

// Link rates: the driver gives units of 100 bit/s; the page shows half-Mbps steps.
// "%d%s %s": whole Mbps, ".5" for an odd half step, the unit text.
CString FormatRateText(unsigned rawRate, const char* mbpsUnit);
// Whole Mbps of a raw rate (what the wireless mode is judged by).
int RateWholeMbps(unsigned rawRate);
// "B" up to 11 Mbps, "G" up to 54, "N" above.
const char* WirelessModeText(int txRateMbps);

// Byte-counter state of one throughput reader (the page's and the trend chart's).
struct ThroughputState {
    uint64_t previousTx = 0, previousRx = 0;
    uint32_t baseTx = 0, baseRx = 0;
};
struct ThroughputDeltas {
    uint32_t tx = 0, rx = 0;
};
// One reading of the two byte counters: the bytes moved since the last reading. The first
// reading after a reset of the state gives 0 in both directions. A counter that went down
// (the driver restarted it) gives 0 for both directions and new bases, never a wrapped
// difference of some 4 GB.
ThroughputDeltas AdvanceThroughput(ThroughputState& state, uint64_t currentTx, uint64_t currentRx);
// A rate in kbit/s as the page shows it: below 1000 "%d <kbps>", from 1000 on "%0.3f <mbps>".
CString FormatThroughputText(uint32_t kbps, const char* kbpsUnit, const char* mbpsUnit);

// Bar level of a signal or quality percentage (0 to 10; negative readings give 0).
UINT BarLevel(int percent);

// Packet totals counted from a baseline; a counter below its baseline (the driver restarted
// its counters) makes the current counters the new baseline.
enum { kLinkStatCount = 12, kLinkStatTxPackets = 0, kLinkStatRxPackets = 5 };
struct PacketTotals {
    uint32_t tx = 0, rx = 0;
};
PacketTotals CountPackets(uint32_t (&baseline)[kLinkStatCount], const uint32_t (&current)[kLinkStatCount]);

// Security texts of the current connection, as indices into the security-name table:
// authentication 0 (open) or 1 (shared key); security by algorithm, or by cipher for the
// others; -1 for an empty text.
struct SecurityNameIndices {
    int authentication = 0;
    int security = -1;
};
SecurityNameIndices SecurityNamesFor(uint32_t authAlgorithm, uint32_t cipherAlgorithm);

// The profile name shown for the link: the last default row that fits the linked SSID (never
// the survey's hidden connect profile), or the placeholder default profile after a network
// was found for it.
CString ProfileNameForLink(const std::vector<ProfileListEntry>& rows, const char* linkSsid, const char* anyText,
                           const char* defaultText, bool placeholderMatched);

// The horizontal shift of the speed value when the receive-speed row takes the transmit row's
// caption: from the caption row's width and the two captions' lengths. An empty receive
// caption gives no shift.
int SpeedRowShift(int rowWidth, size_t transmitCaptionLength, size_t receiveCaptionLength);
