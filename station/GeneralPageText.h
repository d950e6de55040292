#pragma once
#include <windows.h>

#include <cstdint>

#include "classlib/CString.h"

// The rules by which the general page turns driver values into its texts and chooses which
// address set it fills. No state and no driver calls: the page gathers the values and asks.

// Chips 1, 2, 3, 4 and 7, and any chip before OS code 103, report only the transmit rate.
bool ReportsOnlyTxRate(int chipType, int osCode);

// Link rates as the driver gives them (units of 100 bit/s): "54 Mbps", "5.5 Mbps" where only
// the transmit rate is reported (rxRate is then not used), else "Tx:150 Mbps Rx:65 Mbps".
CString FormatLinkRate(unsigned txRate, unsigned rxRate, int chipType, int osCode);

// The transmit rate in half megabits per second (the unit of the throughput rule).
unsigned HalfMbpsOf(unsigned rate);

// "20 (dBm) <=> 100.0 (mW)": the power in dBm and what it is in milliwatts.
CString FormatTxPowerDbm(int dbm);
// "75 %".
CString FormatTxPowerPercent(int percent);
// The driver takes 1 to 100 percent; anything else is no setting at all.
bool IsTxPowerPercentValid(int percent);

// Which String.ini text names the encryption of ZX_GetStatusSecurityInfo's first output
// (an NDIS 802.11 encryption status).
enum class EncryptionName { Wep, Tkip, Aes, None };
EncryptionName EncryptionNameOf(int encryptionStatus);

// Byte counters of the adapter as ZX_GetExtendedStatistics gives them.
struct ByteCounters {
    uint64_t sent = 0;
    uint64_t received = 0;
};

// The bits moved since the baseline as a share of one second at the transmit rate, in
// hundredths of a percent, at most 10000 each.
struct ThroughputShare {
    unsigned tx = 0;
    unsigned total = 0;
};
ThroughputShare ComputeThroughputShare(const ByteCounters& baseline, const ByteCounters& now, unsigned halfMbps);
// "Tx:10.0%,Total:12.5%".
CString FormatThroughput(const ThroughputShare& share);
// The XP mesh page's form: "Tx:10.00%,Total:12.50%".
CString FormatMeshThroughput(const ThroughputShare& share);

// Which adapter record goes into the upper address set, and whether the lower set shows:
//  A: the adapter's own record above, no lower set (before OS code 109, or no hosted
//     network and no partner record);
//  B: the partner record above, the adapter's below while the hosted network is enabled;
//  C: the hosted network is enabled but has no partner record yet: look it up by the
//     hosted network's own MAC address.
enum class AddressLayout { A, B, C };
AddressLayout ChooseAddressLayout(int osCode, bool softApEnabled, bool partnerNamed);

// The gateway text shown for an address: empty while the adapter has no address.
const char* ShownGateway(const char* address, const char* gateway);
