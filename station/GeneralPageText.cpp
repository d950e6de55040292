/*
 * Turns raw rates, power values, byte counters and status codes into the texts and choices a page
 * shows. Nothing is kept between calls. HalfMbpsOf scales a rate to half megabits, the unit in
 * which the throughput functions take the full load, and shares travel as hundredths of a percent
 * until they are formatted.
 */
#include "GeneralPageText.h"

#include <cmath>
#include <cstring>

#include "base/Edition.h"

namespace {

// Half megabits as "54" or "5.5".
CString MbpsText(unsigned halfMbps)
{
    CString text;
    text.Format("%u%s", halfMbps / 2, (halfMbps & 1) ? ".5" : "");
    return text;
}

unsigned ShareOfSecond(uint64_t bytes, unsigned halfMbps)
{
    // Byte counts beyond 32 bits cannot come from one refresh interval; the rule counts the
    // low 32 bits only.
    uint64_t bits = static_cast<uint64_t>(static_cast<uint32_t>(bytes)) * 8;
    // Full load is halfMbps * 500000 bits a second, so dividing by halfMbps * 50 gives hundredths
    // of a percent. At 54 Mbps (108), 675000 bytes are 5400000 bits, and 5400000 / 5400 = 1000, or
    // 10%.
    if (halfMbps > 0 && bits != 0) bits /= static_cast<uint64_t>(halfMbps) * 50;
    return bits > 10000 ? 10000u : static_cast<unsigned>(bits);
}

} // namespace

// A rate of 55000 gives 11 half megabits, shown as 5.5; a remainder below 5000 is dropped.
unsigned HalfMbpsOf(unsigned rate) { return rate / 5000; }

bool ReportsOnlyTxRate(int chipType, int osCode)
{
    switch (chipType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return true;
    default:
        return osCode < 103;
    }
}

CString FormatLinkRate(unsigned txRate, unsigned rxRate, int chipType, int osCode)
{
    const unsigned tx = HalfMbpsOf(txRate);
    if (ReportsOnlyTxRate(chipType, osCode)) return MbpsText(tx) + " Mbps";
    return "Tx:" + MbpsText(tx) + " Mbps Rx:" + MbpsText(HalfMbpsOf(rxRate)) + " Mbps";
}

CString FormatTxPowerDbm(int dbm)
{
    CString text;
    // 20 dBm gives 10^2 = 100.0 mW, and 0 dBm gives 1.0.
    text.Format("%d (dBm) <=> %2.1f (mW)", dbm, std::pow(10.0, dbm / 10.0));
    return text;
}

CString FormatTxPowerPercent(int percent)
{
    CString text;
    text.Format("%d %%", percent);
    return text;
}

bool IsTxPowerPercentValid(int percent) { return percent >= 1 && percent <= 100; }

EncryptionName EncryptionNameOf(int encryptionStatus)
{
    switch (encryptionStatus) {
    case 0:
        return EncryptionName::Wep;
    case 4:
    case 5:
        return EncryptionName::Tkip;
    case 6:
    case 7:
        return EncryptionName::Aes;
    default:
        return EncryptionName::None;
    }
}

ThroughputShare ComputeThroughputShare(const ByteCounters& baseline, const ByteCounters& now, unsigned halfMbps)
{
    const uint64_t total = (now.sent + now.received) - (baseline.sent + baseline.received);
    const uint64_t tx = now.sent - baseline.sent;
    return {ShareOfSecond(tx, halfMbps), ShareOfSecond(total, halfMbps)};
}

CString FormatMeshThroughput(const ThroughputShare& share)
{
    CString text;
    text.Format("Tx:%03.2f%%,Total:%03.2f%%", share.tx / 100.0, share.total / 100.0);
    return text;
}

CString FormatThroughput(const ThroughputShare& share)
{
    CString text;
    text.Format("Tx:%3.1f%%,Total:%3.1f%%", share.tx / 100.0, share.total / 100.0);
    return text;
}

AddressLayout ChooseAddressLayout(int osCode, bool softApEnabled, bool partnerNamed)
{
    // The XP edition has no hosted network and shows the adapter's own block only.
    if (kXpEdition || osCode < 109 || (!softApEnabled && !partnerNamed)) return AddressLayout::A;
    // A named partner wins over the soft AP when both hold.
    return partnerNamed ? AddressLayout::B : AddressLayout::C;
}

// Returns the caller's own pointer or a literal, so a shown gateway is valid only as long as the
// caller's text.
const char* ShownGateway(const char* address, const char* gateway)
{
    return std::strcmp(address, "0.0.0.0") == 0 ? "" : gateway;
}
