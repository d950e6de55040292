#pragma once
// The scan result as an NDIS 802.11 BSSID-list-EX image: a 32-bit entry count, then entries of
// 116 bytes plus their information elements, back to back, in a block of 65536 bytes.

#include <windows.h>
#include <wlanapi.h>

#include <cstddef>

constexpr size_t kPelBssidImageSize = 65536;
constexpr size_t kPelBssidEntryFixedSize = 116;

// The NDIS values of the image's mapped fields.
int PelNdisNetworkType(DOT11_PHY_TYPE phy, ULONG centreFrequencyKHz);
int PelNdisInfrastructure(DOT11_BSS_TYPE type);
// Up to 16 rate bytes (bit 7: basic) from the service's rate set; the rest of `rates` is 0.
void PelRateBytes(const WLAN_RATE_SET& set, BYTE (&rates)[16]);

// Appends one BSS entry behind the last one (walking the length fields); false, writing
// nothing, when it does not fit into the block.
bool PelAppendBssEntry(BYTE* image, size_t imageSize, const WLAN_BSS_ENTRY& entry);
