/*
 * Turns raw link readings into the texts, levels and table indices that are shown. The functions
 * keep no state between calls: the throughput state and the packet baseline belong to the caller,
 * come in by reference and are updated in place. Each reader therefore needs its own copy, or one
 * reader's call would shorten the other's interval.
 */
#include "skinui/LinkInfoRules.h"

#include <cstdio>
#include <cstring>

CString FormatRateText(unsigned rawRate, const char* mbpsUnit)
{
    // One half step is 5000 raw units: 55000 gives 11 steps, shown as "5.5", and 540000 gives 108,
    // shown as "54". A remainder below a half step is dropped.
    const unsigned halfSteps = rawRate / 5000;
    char text[64] = {};
    std::snprintf(text, sizeof text, "%d%s %s", static_cast<int>(halfSteps / 2), (halfSteps % 2) ? ".5" : "",
                  mbpsUnit ? mbpsUnit : "");
    return text;
}

int RateWholeMbps(unsigned rawRate) { return static_cast<int>(rawRate / 5000 / 2); }

const char* WirelessModeText(int txRateMbps)
{
    if (txRateMbps <= 11) return "B";
    if (txRateMbps <= 54) return "G";
    return "N";
}

ThroughputDeltas AdvanceThroughput(ThroughputState& state, uint64_t currentTx, uint64_t currentRx)
{
    ThroughputDeltas deltas;
    const uint32_t lowTx = static_cast<uint32_t>(currentTx);
    const uint32_t lowRx = static_cast<uint32_t>(currentRx);
    if (currentTx < state.previousTx || currentRx < state.previousRx) {
        // The driver restarted its counters: this second's traffic is unknown, so no rate.
        state.previousTx = currentTx;
        state.previousRx = currentRx;
        state.baseTx = lowTx;
        state.baseRx = lowRx;
        return deltas;
    }
    // Two zero bases mark a fresh state. With previousTx 0 and currentTx 5000 the base becomes
    // 5000 and the difference below is 0, instead of the whole count so far appearing as one
    // burst.
    if (state.baseTx == 0 && state.baseRx == 0) {
        state.baseTx = static_cast<uint32_t>(currentTx - state.previousTx);
        state.baseRx = static_cast<uint32_t>(currentRx - state.previousRx);
    }
    // The subtraction is unsigned 32-bit, so it stays right when the low half of a counter wraps:
    // base 0xFFFFFF00 and low half 0x100 give 512.
    deltas.tx = lowTx - state.baseTx;
    deltas.rx = lowRx - state.baseRx;
    state.previousTx = currentTx;
    state.previousRx = currentRx;
    state.baseTx = lowTx;
    state.baseRx = lowRx;
    return deltas;
}

CString FormatThroughputText(uint32_t kbps, const char* kbpsUnit, const char* mbpsUnit)
{
    char text[64] = {};
    if (kbps < 1000)
        std::snprintf(text, sizeof text, "%d %s", static_cast<int>(kbps), kbpsUnit ? kbpsUnit : "");
    else
        std::snprintf(text, sizeof text, "%0.3f %s", kbps / 1000.0, mbpsUnit ? mbpsUnit : "");
    return text;
}

UINT BarLevel(int percent)
{
    // 57 gives level 5 and 100 gives 10. Division truncates toward zero, so -25 becomes -2, which
    // the next line raises to 0.
    const int level = (percent / 10) % 11;
    return level < 0 ? 0u : static_cast<UINT>(level);
}

PacketTotals CountPackets(uint32_t (&baseline)[kLinkStatCount], const uint32_t (&current)[kLinkStatCount])
{
    for (int i = 0; i < kLinkStatCount; ++i) {
        if (current[i] < baseline[i]) {
            // One lowered counter replaces the whole baseline, since a restart affects the
            // counters together. Both totals then start again from 0, even if the packet counters
            // themselves had not gone down.
            std::memcpy(baseline, current, sizeof baseline);
            break;
        }
    }
    PacketTotals totals;
    totals.tx = current[kLinkStatTxPackets] - baseline[kLinkStatTxPackets];
    totals.rx = current[kLinkStatRxPackets] - baseline[kLinkStatRxPackets];
    return totals;
}

SecurityNameIndices SecurityNamesFor(uint32_t authAlgorithm, uint32_t cipherAlgorithm)
{
    // Native Wi-Fi algorithm numbers.
    enum : uint32_t { kShared = 2, kWpa = 3, kWpaPsk = 4, kWpaNone = 5, kRsna = 6, kRsnaPsk = 7 };
    enum : uint32_t { kCipherNone = 0, kWep40 = 1, kWep104 = 5, kWep = 0x101 };
    SecurityNameIndices names;
    names.authentication = authAlgorithm == kShared ? 1 : 0;
    switch (authAlgorithm) {
    case kShared:
        names.security = 13;
        break;
    case kWpa:
        names.security = 15;
        break;
    case kWpaPsk:
    case kWpaNone:
        names.security = 14;
        break;
    case kRsna:
        names.security = 17;
        break;
    case kRsnaPsk:
        names.security = 16;
        break;
    default:
        // The remaining algorithms, open among them, are told apart by cipher. A cipher that is
        // neither none nor WEP leaves security at -1, which the caller must test before using it
        // as an index.
        if (cipherAlgorithm == kCipherNone)
            names.security = 12;
        else if (cipherAlgorithm == kWep40 || cipherAlgorithm == kWep104 || cipherAlgorithm == kWep)
            names.security = 13;
        break;
    }
    return names;
}

CString ProfileNameForLink(const std::vector<ProfileListEntry>& rows, const char* linkSsid, const char* anyText,
                           const char* defaultText, bool placeholderMatched)
{
    // The profile the site survey's Connect saves for an open network is never named.
    static const char kSurveyConnectProfile[] = "SbsyTuveexjDeci_93525817";
    CString name;
    // The loop runs to the end, so a later fitting row replaces an earlier one. A row with the
    // linked SSID but the hidden profile's name leaves the name found so far unchanged.
    for (const ProfileListEntry& row : rows) {
        if (row.kind != kProfileRowDefault) continue;
        if (std::strcmp(row.ssid, linkSsid ? linkSsid : "") == 0) {
            if (std::strcmp(row.name, kSurveyConnectProfile) != 0) name = row.name;
        } else if (std::strcmp(row.ssid, anyText ? anyText : "") == 0 &&
                   std::strcmp(row.name, defaultText ? defaultText : "") == 0 && placeholderMatched) {
            name = row.name;
        }
    }
    return name;
}

int SpeedRowShift(int rowWidth, size_t transmitCaptionLength, size_t receiveCaptionLength)
{
    // Both values are divisors below. With width 100 and caption lengths 10 and 20, the ratio is
    // 0.5, the first shift 50 and the result 25.
    if (receiveCaptionLength == 0 || rowWidth == 0) return 0;
    const double ratio = static_cast<double>(transmitCaptionLength) / static_cast<double>(receiveCaptionLength);
    int shift = static_cast<int>(rowWidth - rowWidth * ratio);
    shift = static_cast<int>(shift * ((shift / rowWidth) + 0.5));
    return shift;
}
