/*
 * Pins down the lookup tables and small conversion rules behind the radio settings: region to
 * channel plan, list position to stored code, clamped thresholds, rate flags and MAC byte text.
 * Most tests walk a table of inputs and expected results, with values on both sides of each limit.
 * Stored values may be out of range, so the rules' fallbacks are checked as closely as their
 * normal results.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/Globals.h"
#include "station/RadioSettingTables.h"

TEST(RadioSettingTablesTest, RegionRowsGiveTheirChannelPlans)
{
    // The loop below indexes the names and the plans by the same row, so a count mismatch has to
    // stop the test here.
    ASSERT_EQ(kRegionCount, static_cast<int>(kRegulatoryNameCount));
    struct Case {
        const char* name;
        int plan;
    };
    // Every row, by name, so that a row out of step with g_RegulatoryNames shows.
    const Case cases[] = {
        {"FCC Standard", 0},  {"IC Standard", 1},    {"ETSI Standard", 2}, {"Spain Standard", 3},
        {"France Standard", 4}, {"MKK Standard", 5}, {"MKK1 Standard", 6}, {"Israel Standard", 7},
        {"TELEC Standard", 8}, {"African", 0},       {"Australia", 0},     {"Belgium", 2},
        {"Canada", 0},        {"China", 2},          {"Colombia", 0},      {"Czech Republic", 2},
        {"Egypt", 2},         {"Europe", 2},         {"France", 2},        {"Gaza Strip", 7},
        {"Germany", 2},       {"Greece", 2},         {"Hong Kong", 0},     {"India", 2},
        {"Israel", 2},        {"Italy", 2},          {"Japan(MKK)", 5},    {"Japan(MKK1)", 6},
        {"Korea", 2},         {"Luxembourg", 2},     {"Malaysia", 0},      {"Mexico", 2},
        {"Netherlands", 2},   {"New Zealand", 0},    {"Poland", 2},        {"Portugal", 2},
        {"Singapore", 4},     {"South Africa", 2},   {"Spain", 2},         {"Taiwan", 0},
        {"Thailand", 2},      {"Turkey", 2},         {"Ukraine", 2},       {"United Kingdom", 2},
        {"United States", 0},
    };
    ASSERT_EQ(sizeof cases / sizeof cases[0], static_cast<size_t>(kRegionCount));
    for (int row = 0; row < kRegionCount; ++row) {
        EXPECT_STREQ(cases[row].name, g_RegulatoryNames[row]) << "row " << row;
        EXPECT_EQ(cases[row].plan, RegionPlanCode(row)) << cases[row].name;
    }
    // A country and the standard named after it can differ: row 24, Israel, gives plan 2, while
    // row 7, Israel Standard, gives 7. Rows -1 and 45 lie just outside the table.
    EXPECT_EQ(4, RegionPlanCode(36));
    EXPECT_EQ(7, RegionPlanCode(19));
    EXPECT_EQ(2, RegionPlanCode(24));
    EXPECT_EQ(-1, RegionPlanCode(-1));
    EXPECT_EQ(-1, RegionPlanCode(45));
}

TEST(RadioSettingTablesTest, ChannelPlanNamesCodesAndStatusText)
{
    const char* names[] = {"FCC", "IC", "ETSI", "Spain", "France", "MKK", "MKK1", "Israel", "TELEC", "Default"};
    for (int p = 0; p < kChannelPlanCount; ++p) {
        EXPECT_STREQ(names[p], ChannelPlanName(p));
        EXPECT_STREQ(names[p], ChannelPlanText(p));
    }
    // Outside the table the name is null, while the text falls back to the number in decimal.
    EXPECT_EQ(nullptr, ChannelPlanName(10));
    EXPECT_EQ(nullptr, ChannelPlanName(-1));
    EXPECT_STREQ("15", ChannelPlanText(15));
    EXPECT_STREQ("10", ChannelPlanText(10));
    EXPECT_STREQ("-3", ChannelPlanText(-3));

    // Positions 0 to 8 are their own codes; from 9, the Default entry, the code is 15.
    // ChannelPlanText takes a position, which is why 15 above reads "15" and not "Default".
    const int codes[][2] = {{0, 0}, {3, 3}, {8, 8}, {9, 15}, {12, 15}};
    for (const auto& c : codes) EXPECT_EQ(c[1], ChannelPlanCodeForPosition(c[0])) << "position " << c[0];
}

TEST(RadioSettingTablesTest, StoredIndexesOutsideTheirTablesTakeTheDefault)
{
    struct Case {
        int (*rule)(int, bool*);
        int value, expected;
        bool inRange;
    };
    // A bad region falls back to row 4 and a bad plan to position 9. The code 15 is not a
    // position, so it counts as out of range here.
    const Case cases[] = {
        {SafeRegionRow, 0, 0, true},           {SafeRegionRow, 44, 44, true},
        {SafeRegionRow, 45, 4, false},         {SafeRegionRow, 77, 4, false},
        {SafeRegionRow, -1, 4, false},         {SafeChannelPlanPosition, 9, 9, true},
        {SafeChannelPlanPosition, 0, 0, true}, {SafeChannelPlanPosition, 15, 9, false},
        {SafeChannelPlanPosition, -2, 9, false},
    };
    for (const Case& c : cases) {
        // Start from the wrong answer, so a rule that leaves the flag unwritten fails.
        bool inRange = !c.inRange;
        EXPECT_EQ(c.expected, c.rule(c.value, &inRange)) << c.value;
        EXPECT_EQ(c.inRange, inRange) << c.value;
    }
    // With five items the valid indexes are 0 to 4, and anything else gives item 0. The flag
    // pointer may be left out.
    bool inRange = true;
    EXPECT_EQ(0, SafeListItem(5, 5, &inRange));
    EXPECT_FALSE(inRange);
    EXPECT_EQ(4, SafeListItem(4, 5, &inRange));
    EXPECT_TRUE(inRange);
    EXPECT_EQ(0, SafeListItem(-1, 5));
}

TEST(RadioSettingTablesTest, ThresholdsAreClampedAndFragmentationMadeEven)
{
    // Values are held to 256 to 2432 and odd ones go up by one: 257 gives 258. The upper limit is
    // even, so rounding 2431 up still stays within it.
    const int fragmentation[][2] = {{257, 258}, {100, 256}, {9999, 2432}, {256, 256},
                                    {2431, 2432}, {2432, 2432}, {-5, 256}, {1001, 1002}};
    for (const auto& c : fragmentation) EXPECT_EQ(c[1], ClampFragmentationThreshold(c[0])) << c[0];
    // RTS has a lower limit of 0 and keeps odd values, so 1001 stays 1001.
    const int rts[][2] = {{-5, 0}, {0, 0}, {2433, 2432}, {1001, 1001}};
    for (const auto& c : rts) EXPECT_EQ(c[1], ClampRtsThreshold(c[0])) << c[0];
    EXPECT_EQ(300, EvenFragmentationValue(299));
}

TEST(RadioSettingTablesTest, PreambleAndDataRateMapping)
{
    // Positions 1 and 2 map crosswise to codes 2 and 1, so a position can't be stored as its own
    // code.
    EXPECT_EQ(0, PreambleCodeForPosition(0));
    EXPECT_EQ(2, PreambleCodeForPosition(1));
    EXPECT_EQ(1, PreambleCodeForPosition(2));

    struct Case {
        int flags[kRateFlagCount];
        int previous, expected;
    };
    // A 1 in the first flag wins over everything. Otherwise the last flag equal to 2 decides: {0,
    // 2, 2, 0, 2} gives 4. A 1 in a later flag doesn't count, so with no 2 at all the previous
    // position stays.
    const Case cases[] = {
        {{1, 2, 2, 2, 2}, 3, 0}, {{0, 2, 0, 0, 0}, 3, 1}, {{0, 2, 2, 0, 2}, 0, 4},
        {{0, 0, 0, 2, 1}, 0, 3}, {{0, 1, 1, 1, 1}, 2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, DataRatePosition(c.flags, c.previous));

    const int expected[5][kRateFlagCount] = {
        {1, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {0, 0, 2, 0, 0}, {0, 0, 0, 2, 0}, {0, 0, 0, 0, 2}};
    for (int position = 0; position < 5; ++position) {
        int flags[kRateFlagCount];
        // The fill makes any flag that RatesForPosition leaves unwritten show up as a mismatch,
        // even where 0 is expected.
        std::memset(flags, 0xCC, sizeof flags);
        ASSERT_TRUE(RatesForPosition(position, flags));
        for (int i = 0; i < kRateFlagCount; ++i) EXPECT_EQ(expected[position][i], flags[i]) << position << "/" << i;
    }
    int flags[kRateFlagCount];
    EXPECT_FALSE(RatesForPosition(5, flags));
    EXPECT_FALSE(RatesForPosition(-1, flags));
}

TEST(RadioSettingTablesTest, MacByteTextKeepsOnlyHexDigits)
{
    EXPECT_EQ(0x00, HexPairToByte('0', '0'));
    EXPECT_EQ(0x1D, HexPairToByte('1', 'D'));
    EXPECT_EQ(0xFF, HexPairToByte('F', 'F'));
    EXPECT_EQ(0xA9, HexPairToByte('A', '9'));
    // The rule itself does not check: ':' counts as ten, which is why the edits keep only digits.
    EXPECT_EQ(0xA0, HexPairToByte(':', '0'));

    // Letters come out in upper case and other characters are dropped. ':' and '@' are the
    // neighbours of '9' and 'A' in ASCII, so they catch a range check that is off by one.
    const char* kept[][2] = {{"1d", "1D"}, {":@", ""}, {"g7", "7"}, {"a:B", "AB"}, {"", ""}, {"0x", "0"}};
    for (const auto& c : kept) EXPECT_STREQ(c[1], KeepHexDigits(c[0])) << c[0];

    // Lower case passes this check, but HexPairToByte reads only upper-case letters as hex, so
    // text must be upper-cased, as KeepHexDigits does, before it is converted.
    const char* good[] = {"00", "7A", "ff"};
    for (const char* text : good) EXPECT_TRUE(IsHexByteText(text)) << text;
    const char* bad[] = {"", "1", "123", ":0", "G0", "0@"};
    for (const char* text : bad) EXPECT_FALSE(IsHexByteText(text)) << text;
}
