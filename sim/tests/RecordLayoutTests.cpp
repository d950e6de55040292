// The binary records shared with the programs keep their sizes and field offsets.

#include "SimLibraries.h"

#include <cstddef>

namespace {
// The records cross a binary boundary to the programs, so their layout is checked from two sides.
// A table pairs the sizes and offsets the compiler computes with the fixed numbers, and one test
// walks through it. A second test runs a real scan and reads the first record as plain bytes,
// which shows that the library fills the fields at those places. A change to a shared struct that
// moves a listed field fails here.
struct LayoutCase {
    const char* field;
    size_t actual;
    size_t expected;
};

// All values are bytes. Neighbouring offsets tell how much room a field has: in SiteSurveyRecord
// ssid runs from 1 to 34, which is 33 bytes, bssid takes the 6 bytes up to 40, and rates runs from
// 44 to 300, 256 bytes. IpInformationBlock is two entries of 452 bytes, 904 in all. In
// AdapterListRecord the unusable flags take 50 bytes and the two name tables after them 2500 each,
// ending at 15054.
const LayoutCase kLayouts[] = {
    {"sizeof SiteSurveyRecord", sizeof(SiteSurveyRecord), 328},
    {"SiteSurveyRecord.ssid", offsetof(SiteSurveyRecord, ssid), 1},
    {"SiteSurveyRecord.bssid", offsetof(SiteSurveyRecord, bssid), 34},
    {"SiteSurveyRecord.signal", offsetof(SiteSurveyRecord, signal), 40},
    {"SiteSurveyRecord.channel", offsetof(SiteSurveyRecord, channel), 41},
    {"SiteSurveyRecord.privacy", offsetof(SiteSurveyRecord, privacy), 42},
    {"SiteSurveyRecord.rateCount", offsetof(SiteSurveyRecord, rateCount), 43},
    {"SiteSurveyRecord.rates", offsetof(SiteSurveyRecord, rates), 44},
    {"SiteSurveyRecord.wpaInfo", offsetof(SiteSurveyRecord, wpaInfo), 300},
    {"SiteSurveyRecord.groupCipher", offsetof(SiteSurveyRecord, groupCipher), 304},
    {"SiteSurveyRecord.pairwiseCiphers", offsetof(SiteSurveyRecord, pairwiseCiphers), 308},
    {"SiteSurveyRecord.keyManagement", offsetof(SiteSurveyRecord, keyManagement), 312},
    {"SiteSurveyRecord.phyType", offsetof(SiteSurveyRecord, phyType), 316},
    {"SiteSurveyRecord.wpsFlag", offsetof(SiteSurveyRecord, wpsFlag), 320},
    {"SiteSurveyRecord.cipherSuites", offsetof(SiteSurveyRecord, cipherSuites), 324},
    {"sizeof DeviceInfoRecord", sizeof(DeviceInfoRecord), 2236},
    {"DeviceInfoRecord.adapterName", offsetof(DeviceInfoRecord, adapterName), 2184},
    {"sizeof IpInformationBlock", sizeof(IpInformationBlock), 904},
    {"IpInformationBlock first address", offsetof(IpInformationBlock, adapter[0].address), 0},
    {"IpInformationBlock first description", offsetof(IpInformationBlock, adapter[0].description), 320},
    {"IpInformationBlock second address", offsetof(IpInformationBlock, adapter[1].address), 452},
    {"sizeof AdapterListRecord", sizeof(AdapterListRecord), 15054},
    {"AdapterListRecord.unusable", offsetof(AdapterListRecord, unusable), 10004},
    {"AdapterListRecord.guidNames", offsetof(AdapterListRecord, guidNames), 10054},
    {"AdapterListRecord.driverFileNames", offsetof(AdapterListRecord, driverFileNames), 12554},
    {"sizeof StatisticsCounters", sizeof(StatisticsCounters), 48},
    {"sizeof ExtendedStatistics", sizeof(ExtendedStatistics), 16},
    {"sizeof SignalStrengthMimo", sizeof(SignalStrengthMimo), 24},
    {"sizeof SignalQualityMimo", sizeof(SignalQualityMimo), 8},
    {"sizeof DebugCommandRequest", sizeof(DebugCommandRequest), 256},
    {"sizeof DebugCommandReply", sizeof(DebugCommandReply), 256},
    {"DebugCommandReply.text", offsetof(DebugCommandReply, text), 16},
    {"sizeof WpsCredential", sizeof(WpsCredential), 224},
    {"WpsCredential.networkKey", offsetof(WpsCredential, networkKey), 44},
    {"WpsCredential.wepKeys", offsetof(WpsCredential, wepKeys), 109},
    {"WpsCredential.wepKeyIndex", offsetof(WpsCredential, wepKeyIndex), 216},
    {"sizeof WpsApRecord", sizeof(WpsApRecord), 38},
    {"sizeof ApStationEntry", sizeof(ApStationEntry), 100},
    {"ApStationEntry.timeStamp", offsetof(ApStationEntry, timeStamp), 16},
    {"sizeof PskConnectRequest", sizeof(PskConnectRequest), 572},
    {"PskConnectRequest.pmk", offsetof(PskConnectRequest, pmk), 56},
    {"PskConnectRequest.isWpa2", offsetof(PskConnectRequest, isWpa2), 570},
    {"sizeof AdhocGroupKeyBlock", sizeof(AdhocGroupKeyBlock), 1000},
    {"AdhocGroupKeyBlock.keyMaterial", offsetof(AdhocGroupKeyBlock, keyMaterial), 40},
    {"sizeof IcsConnectionEntry", sizeof(IcsConnectionEntry), 268},
    {"IcsConnectionEntry.status", offsetof(IcsConnectionEntry, status), 260},
    {"sizeof ZxServerVerification", sizeof(ZxServerVerification), 312},
};
} // namespace

TEST(RecordLayout, SizesAndOffsetsAreFixed)
{
    // EXPECT lets the loop go on, so one run names all the records that moved.
    for (const LayoutCase& c : kLayouts) EXPECT_EQ(c.actual, c.expected) << c.field;
}

// The library writes the records with exactly these layouts: a scan record read back at the
// documented byte offsets carries the scenario's values.
TEST_F(SimTest, SurveyRecordBytesSitAtTheirOffsets)
{
    StartAdapter();
    SiteSurveyRecord records[kMaxSurveyRecords];
    int count = ZXL(ZX_SiteSurveyEx)(records, nullptr, 0);
    // The array is not initialised, so record 0 may only be read once the scan has returned at
    // least one.
    ASSERT_GT(count, 0);
    // Reading any object through unsigned char is allowed, and it leaves the compiler's own idea
    // of the field offsets out of the check.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&records[0]);
    EXPECT_EQ(bytes[0], 1); // infrastructure
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 1), "KvaHome");
    // The first and the last of the six address bytes, which pins both ends of the field.
    EXPECT_EQ(bytes[34], 0x00);
    EXPECT_EQ(bytes[39], 0x01); // BSSID 00:24:01:AA:10:01
    EXPECT_EQ(bytes[40], 86); // signal
    EXPECT_EQ(bytes[41], 6); // channel
    EXPECT_EQ(bytes[42], 1); // privacy
    // The field takes the four bytes from 312 to 316. The machine is little-endian, so a small
    // value sits in the first of them; the same goes for 324.
    EXPECT_EQ(bytes[312], 0x40); // WPA2-PSK key management
    EXPECT_EQ(bytes[324], 0x40); // WPA2-AES suite
}
