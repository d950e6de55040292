/*
 * Runs tables of inputs and expected results through free functions and static page methods, with
 * no window or adapter involved. Many rows sit on either side of a limit, so a changed rounding or
 * comparison shows up in a named case. The throughput and packet tests work differently: the
 * caller holds the previous reading or baseline and the function updates it, so their steps build
 * on one another and must keep their order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skinui/KavloPageAdapterDlg.h"
#include "skinui/LinkInfoRules.h"

// The value rules of the link information page, the trend chart and the adapter page.

TEST(LinkInfoRules, RatesInHalfMegabitStepsAndTheWirelessModeOfTheWholePart)
{
    // Raw rates count 10000 to the megabit and are cut down to half steps: 545000 gives 54.5,
    // while 4999 falls just short of a half and gives 0. The mode looks at whole megabits only, so
    // 5.5 counts as 5. The rows place 11 in B, 12 and 54 in G, and 56 in N.
    const struct {
        unsigned raw;
        const char* text;
        const char* mode;
    } cases[] = {
        {545000, "54.5 Mbps", "G"}, {540000, "54 Mbps", "G"}, {560000, "56 Mbps", "N"},
        {120000, "12 Mbps", "G"},   {110000, "11 Mbps", "B"}, {55000, "5.5 Mbps", "B"},
        {4999, "0 Mbps", "B"},      {0, "0 Mbps", "B"},       {1500000, "150 Mbps", "N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, std::string(FormatRateText(c.raw, "Mbps"))) << c.raw;
        EXPECT_STREQ(c.mode, WirelessModeText(RateWholeMbps(c.raw))) << c.raw;
    }
    EXPECT_STREQ("B", WirelessModeText(0)) << "no rate read while the radio is off";
}

TEST(LinkInfoRules, ThroughputTextSwitchesToMegabitsAtOneThousandKilobits)
{
    // Dividing bytes by 125 gives kilobits. 125000 bytes make exactly 1000 and switch the unit,
    // while 124999 are cut to 999 by the integer division and stay in Kbps.
    const struct {
        uint32_t bytes;
        const char* text;
    } cases[] = {{125000, "1.000 Mbps"}, {124999, "999 Kbps"}, {0, "0 Kbps"}, {1250000, "10.000 Mbps"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, std::string(FormatThroughputText(c.bytes / 125, "Kbps", "Mbps"))) << c.bytes;
}

TEST(LinkInfoRules, ThroughputCountsTheLastSecondFromAFreshStartAndRestartsOnACounterThatWentDown)
{
    // One state runs through all the steps, so each row's result is its difference from the row
    // before. The first reading has nothing to compare with and gives 0.
    ThroughputState state;
    const struct {
        const char* name;
        uint64_t tx, rx;
        uint32_t expectedTx, expectedRx;
    } steps[] = {
        {"first reading", 5000000, 9000000, 0, 0},
        {"one second", 5000125, 9000124, 125, 124},
        {"next second", 5125125, 9000124, 125000, 0},
        {"driver restarted its counters", 300, 9000500, 0, 0},
        {"after the restart", 425, 9000624, 125, 124},
        {"beyond 4 GB", 0x100000000ull + 425, 0x100000000ull + 9000624, 0, 0},
    };
    for (const auto& s : steps) {
        const ThroughputDeltas deltas = AdvanceThroughput(state, s.tx, s.rx);
        EXPECT_EQ(s.expectedTx, deltas.tx) << s.name;
        EXPECT_EQ(s.expectedRx, deltas.rx) << s.name;
    }
    // The trend chart: 125 bytes in a second are 1 kbit/s, 124 bytes 0.
    EXPECT_EQ(1u, 125u / 125);
    ThroughputState chart;
    // This result is ignored: the call only stores the first reading, so that the next one has a
    // difference to report.
    AdvanceThroughput(chart, 1000, 1000);
    const ThroughputDeltas second = AdvanceThroughput(chart, 1125, 1124);
    EXPECT_EQ(1u, second.tx / 125);
    EXPECT_EQ(0u, second.rx / 125);
}

TEST(LinkInfoRules, BarLevelsOfPercentages)
{
    // The level is the number of full tens, so 99 gives 9 and 9 gives 0. Values outside 0 to 100
    // empty the bar; 110 is not held at 10.
    const struct {
        int percent;
        UINT level;
    } cases[] = {{100, 10}, {99, 9}, {10, 1}, {9, 0}, {0, 0}, {-1, 0}, {-100, 0}, {110, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.level, BarLevel(c.percent)) << c.percent;
}

TEST(LinkInfoRules, PacketTotalsRestartFromZeroWhenAnyCounterWentDown)
{
    uint32_t baseline[kLinkStatCount] = {};
    uint32_t current[kLinkStatCount];
    // Distinct values reveal which slot feeds which total: 100 can only be slot 0 for tx, and 105
    // only slot 5 for rx.
    for (int i = 0; i < kLinkStatCount; ++i) current[i] = 100u + i;
    PacketTotals totals = CountPackets(baseline, current);
    EXPECT_EQ(100u, totals.tx) << "a zero baseline shows the driver's own totals";
    EXPECT_EQ(105u, totals.rx);
    uint32_t restarted[kLinkStatCount];
    std::memcpy(restarted, current, sizeof restarted);
    CountPackets(baseline, current); // baseline unchanged while nothing went down
    std::memcpy(baseline, current, sizeof baseline);
    // The slot held 111, so 3 is a drop, although the two slots behind the totals have not moved.
    restarted[11] = 3; // only the last counter went down
    totals = CountPackets(baseline, restarted);
    EXPECT_EQ(0u, totals.tx);
    EXPECT_EQ(0u, totals.rx);
    EXPECT_EQ(0, std::memcmp(baseline, restarted, sizeof baseline)) << "the restarted counters are the new baseline";
    // Counting goes on from the new baseline, so just these additions appear in the totals.
    restarted[0] += 7;
    restarted[5] += 9;
    totals = CountPackets(baseline, restarted);
    EXPECT_EQ(7u, totals.tx);
    EXPECT_EQ(9u, totals.rx);
}

TEST(LinkInfoRules, SecurityTextsByAlgorithmOrByCipher)
{
    // Authentication 2 gives texts 1 and 13 whatever the cipher, and 3 to 7 have security texts of
    // their own. For 1 the cipher decides: 0 gives 12, a WEP cipher 13, and 4 has no text, shown
    // by -1. The unknown 0x80000001 without a cipher is treated like an open network.
    const struct {
        uint32_t auth, cipher;
        int authentication, security;
    } cases[] = {
        {7, 4, 0, 16},     {6, 4, 0, 17}, {4, 2, 0, 14}, {5, 2, 0, 14},          {3, 2, 0, 15},
        {2, 0x101, 1, 13}, {2, 0, 1, 13}, {1, 0, 0, 12}, {1, 1, 0, 13},          {1, 5, 0, 13},
        {1, 0x101, 0, 13}, {1, 4, 0, -1}, {0, 0, 0, 12}, {0x80000001, 0, 0, 12},
    };
    for (const auto& c : cases) {
        const SecurityNameIndices names = SecurityNamesFor(c.auth, c.cipher);
        EXPECT_EQ(c.authentication, names.authentication) << c.auth << "/" << c.cipher;
        EXPECT_EQ(c.security, names.security) << c.auth << "/" << c.cipher;
    }
}

TEST(LinkInfoRules, ProfileNameOfTheDefaultRowThatFitsTheLink)
{
    auto row = [](int kind, const char* name, const char* ssid) {
        ProfileListEntry entry;
        entry.kind = kind;
        entry.name = name;
        entry.ssid = ssid;
        return entry;
    };
    // A row counts only if its kind is 1 and its SSID is the link's. The matched flag matters just
    // for the placeholder row, which is accepted when it is true; it does not rescue a default row
    // of another SSID.
    const struct {
        const char* name;
        std::vector<ProfileListEntry> rows;
        bool matched;
        const char* expected;
    } cases[] = {
        {"default row of the link", {row(3, "Other", "KvaHome"), row(1, "Home", "KvaHome")}, false, "Home"},
        {"default of another SSID", {row(1, "Office", "KvaOffice")}, true, ""},
        {"only other rows", {row(3, "Home", "KvaHome")}, false, ""},
        {"survey connect profile", {row(1, "SbsyTuveexjDeci_93525817", "KvaHome")}, false, ""},
        {"placeholder after a match", {row(1, "Default", "ANY")}, true, "Default"},
        {"placeholder without a match", {row(1, "Default", "ANY")}, false, ""},
        {"last qualifying row wins", {row(1, "Home", "KvaHome"), row(1, "Home2", "KvaHome")}, false, "Home2"},
        {"no rows", {}, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, std::string(ProfileNameForLink(c.rows, "KvaHome", "ANY", "Default", c.matched)))
            << c.name;
}

TEST(LinkInfoRules, SpeedRowShiftFromTheCaptionLengths)
{
    // The shift starts from the width minus width * transmit / receive. With 7 and 14 characters
    // 50 remain and are halved to 25; an empty transmit caption leaves the full 100, which is
    // taken one and a half times. Fractions are cut toward zero, so -3.5 becomes -3.
    const struct {
        int width;
        size_t transmit, receive;
        int shift;
    } cases[] = {
        {100, 15, 14, -3}, // 100 - 107.14 = -7; -7 * (0 + 0.5) = -3
        {100, 14, 14, 0},  {100, 7, 14, 25}, // 50 * 0.5
        {100, 0, 14, 150}, {100, 15, 0, 0}, // an empty receive caption: no shift
        {0, 15, 14, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shift, SpeedRowShift(c.width, c.transmit, c.receive)) << c.transmit << "/" << c.receive;
}

TEST(AdapterPageRules, PowerSaveEntriesAndThePageAfterAWpsPopup)
{
    // Modes 1 and 2 select their own entries; every other mode in the table, negative or too
    // large, falls back to entry 0.
    const struct {
        int mode, entry;
    } entries[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}};
    for (const auto& e : entries) EXPECT_EQ(e.entry, CKavloPageAdapterDlg::PowerSaveEntry(e.mode)) << e.mode;

    using Page = CKavloPageAdapterDlg;
    // Only result 0 leaves the page; -1 and IDCANCEL stay whatever selectAp says. After a 0, the
    // two PIN popups go to the list page when selectAp is 1, while the push-button popup goes to
    // the status page either way.
    const struct {
        Page::WpsPopupKind kind;
        INT_PTR result;
        int selectAp;
        Page::WpsNextPage next;
    } cases[] = {
        {Page::kPushButtonPopup, 0, 0, Page::kWpsStatusPage}, {Page::kPushButtonPopup, 0, 1, Page::kWpsStatusPage},
        {Page::kDevicePinPopup, 0, 0, Page::kWpsStatusPage},  {Page::kDevicePinPopup, 0, 1, Page::kWpsListPage},
        {Page::kApPinPopup, 0, 1, Page::kWpsListPage},        {Page::kApPinPopup, 0, 0, Page::kWpsStatusPage},
        {Page::kPushButtonPopup, -1, 0, Page::kStayOnPage},   {Page::kDevicePinPopup, -1, 1, Page::kStayOnPage},
        {Page::kApPinPopup, IDCANCEL, 1, Page::kStayOnPage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.next, Page::NextPageAfterPopup(c.kind, c.result, c.selectAp)) << c.kind << " " << c.result;
}
