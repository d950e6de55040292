/*
 * Converts the wireless service's scan entries into the packed NDIS image, one entry per call.
 * PelAppendBssEntry finds the free end by walking the stored lengths, checks the room, and fills
 * the fixed part with the help of the mapping functions before copying the information elements.
 * The image itself holds all the state between calls, so a new one must start with a count of 0.
 */
#include "PelBssidImage.h"

#include <cstring>

namespace {

// Channel 14, the highest 2.4 GHz channel: HT above it is 5 GHz.
constexpr ULONG kChannel14KHz = 2484000;

enum NdisNetworkType { kNdisDs = 1, kNdisOfdm5 = 2, kNdisOfdm24 = 3, kNdisOther = 5 };
enum NdisInfrastructure { kNdisIbss = 0, kNdisInfrastructure = 1, kNdisAutoUnknown = 2 };

void Put32(BYTE* at, DWORD value) { std::memcpy(at, &value, sizeof value); }

// Entries have variable lengths, so a field may lie at an unaligned address; memcpy reads it
// without needing alignment.
DWORD Get32(const BYTE* at)
{
    DWORD value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

int PelNdisNetworkType(DOT11_PHY_TYPE phy, ULONG centreFrequencyKHz)
{
    switch (phy) {
    case dot11_phy_type_ofdm:
        return kNdisOfdm5;
    case dot11_phy_type_hrdsss:
        return kNdisDs;
    case dot11_phy_type_erp:
        return kNdisOfdm24;
    case dot11_phy_type_ht:
        // HT runs in both bands, so the frequency decides: 2437000 gives kNdisOfdm24, 5180000
        // gives kNdisOfdm5.
        return centreFrequencyKHz <= kChannel14KHz ? kNdisOfdm24 : kNdisOfdm5;
    default:
        return kNdisOther;
    }
}

int PelNdisInfrastructure(DOT11_BSS_TYPE type)
{
    if (type == dot11_BSS_type_infrastructure) return kNdisInfrastructure;
    if (type == dot11_BSS_type_independent) return kNdisIbss;
    return kNdisAutoUnknown;
}

void PelRateBytes(const WLAN_RATE_SET& set, BYTE (&rates)[16])
{
    std::memset(rates, 0, sizeof rates);
    // uRateSetLength counts bytes, not rates.
    ULONG count = set.uRateSetLength / sizeof(USHORT);
    if (count > DOT11_RATE_SET_MAX_LENGTH) count = DOT11_RATE_SET_MAX_LENGTH;
    size_t written = 0;
    for (ULONG i = 0; i < count && written < sizeof rates; ++i) {
        const USHORT rate = set.usRateSet[i];
        if (rate == 0) continue;
        // Bit 15 marks a basic rate and moves to bit 7: 0x8002 becomes 0x82, while 0x000C stays
        // 0x0C.
        rates[written++] = static_cast<BYTE>((rate & 0xFF) | ((rate & 0x8000) ? 0x80 : 0));
    }
}

bool PelAppendBssEntry(BYTE* image, size_t imageSize, const WLAN_BSS_ENTRY& entry)
{
    // The end of the image, by the entries' own lengths.
    const DWORD count = Get32(image);
    size_t end = sizeof(DWORD);
    for (DWORD i = 0; i < count; ++i) end += Get32(image + end);

    const size_t length = kPelBssidEntryFixedSize + entry.ulIeSize;
    // Testing the length first keeps the subtraction from wrapping below zero.
    if (length > imageSize || end > imageSize - length) return false;

    BYTE* e = image + end;
    std::memset(e, 0, kPelBssidEntryFixedSize);
    Put32(e + 0, static_cast<DWORD>(length));
    std::memcpy(e + 4, entry.dot11Bssid, 6);
    ULONG ssidLength = entry.dot11Ssid.uSSIDLength;
    if (ssidLength > DOT11_SSID_MAX_LENGTH) ssidLength = DOT11_SSID_MAX_LENGTH;
    Put32(e + 12, ssidLength);
    std::memcpy(e + 16, entry.dot11Ssid.ucSSID, ssidLength);
    Put32(e + 48, (entry.usCapabilityInformation & 0x10) ? 1 : 0);
    Put32(e + 52, static_cast<DWORD>(entry.lRssi));
    Put32(e + 56, static_cast<DWORD>(PelNdisNetworkType(entry.dot11BssPhyType, entry.ulChCenterFrequency)));
    Put32(e + 64, entry.usBeaconPeriod);
    Put32(e + 72, entry.ulChCenterFrequency);
    Put32(e + 92, static_cast<DWORD>(PelNdisInfrastructure(entry.dot11BssType)));
    BYTE rates[16];
    PelRateBytes(entry.wlanRateSet, rates);
    std::memcpy(e + 96, rates, sizeof rates);
    Put32(e + 112, entry.ulIeSize);
    // The offset counts from the start of the entry, so the entry must still lie in the service's
    // list; a copy of the structure alone would lose its elements.
    const BYTE* elements = reinterpret_cast<const BYTE*>(&entry) + entry.ulIeOffset;
    if (entry.ulIeSize) std::memcpy(e + kPelBssidEntryFixedSize, elements, entry.ulIeSize);
    Put32(image, count + 1);
    return true;
}
