/*
 * Checks the pure functions that turn adapter state into the rows and texts of a status page. A
 * bit mask decides which items get a row, and numeric modes, rates and link facts are mapped to
 * text ids or finished strings. The link text is chosen by a fixed order of tests, with the media
 * state supplied by a callback that is asked only when needed. The functions take what they need
 * as arguments, so the tests are plain tables without an adapter.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "station/StatusPageText.h"

TEST(StatusPageTextTest, MaskGivesRowsInItemOrder)
{
    int rows[kStatusItemCount];
    // The fill is neither a row number nor -1, so an entry that was left unwritten shows up.
    std::memset(rows, 0x5A, sizeof rows);
    EXPECT_EQ(16, AssignStatusRows(0xFFFFFFFF, rows));
    for (int i = 0; i < kStatusItemCount; ++i) EXPECT_EQ(i, rows[i]);

    // Without bit 9 the separator goes and the later rows move up one.
    std::memset(rows, 0x5A, sizeof rows);
    EXPECT_EQ(15, AssignStatusRows(0xFFFFFFFF & ~(1u << kStatusSeparatorItem), rows));
    EXPECT_EQ(8, rows[8]);
    EXPECT_EQ(-1, rows[9]);
    EXPECT_EQ(9, rows[10]);
    EXPECT_EQ(14, rows[15]);

    std::memset(rows, 0x5A, sizeof rows);
    // Only bits 0 and 15 are set, so item 15 moves up to row 1 and the fourteen items between them
    // get -1.
    EXPECT_EQ(2, AssignStatusRows(0x8001, rows));
    EXPECT_EQ(0, rows[0]);
    EXPECT_EQ(1, rows[15]);
    for (int i = 1; i < 15; ++i) EXPECT_EQ(-1, rows[i]);
}

TEST(StatusPageTextTest, RatesInHalfMegabits)
{
    // The text steps by half a megabit for each 5000 units, rounded down: 15000 makes 3 halves, or
    // 1.5, and 4999 makes 0. The largest value makes 858993 halves, or 429496.5. Chips 1, 2 and 7
    // show the transmit rate alone, so the 999 is ignored; chips 0 and 5 show both rates.
    struct Case {
        int chip;
        unsigned tx, rx;
        const char* text;
    };
    const Case cases[] = {
        {1, 15000, 0, "1.5 Mbps"},
        {7, 540000, 999, "54 Mbps"},
        {2, 4999, 0, "0 Mbps"},
        {5, 1500000, 1300000, "Tx:150 Mbps Rx:130 Mbps"},
        {0, 55000, 15000, "Tx:5.5 Mbps Rx:1.5 Mbps"},
        {1, 0xFFFFFFFFu, 0, "429496.5 Mbps"}, // unsigned division: never negative
    };
    for (const Case& c : cases) EXPECT_STREQ(c.text, FormatStatusRate(c.chip, c.tx, c.rx)) << c.chip << " " << c.tx;
}

TEST(StatusPageTextTest, EncryptionAndAuthenticationTexts)
{
    const int encryption[][2] = {{0, kStatusWep},  {4, kStatusTkip}, {5, kStatusTkip},     {6, kStatusAes},
                                 {7, kStatusAes},  {1, kStatusDisabled}, {-1, kStatusDisabled}};
    for (const auto& c : encryption) EXPECT_EQ(c[1], StatusEncryptionText(c[0])) << c[0];

    // There are two ways to answer: a text id with the fixed pointer set to null, or
    // kStatusTextCount as "no id" with the pointer at a ready string. The dot1x flag matters for
    // modes 3, 4, 6 and 7 only as far as the rows pair them.
    struct Case {
        int mode;
        bool dot1x;
        int id;
        const char* fixed;
    };
    const Case cases[] = {
        {0, true, kStatusOpen, nullptr},
        {1, false, kStatusShared, nullptr},
        {3, false, kStatusTextCount, "WPA-PSK"},
        {4, true, kStatusTextCount, "WPA-802.1x"},
        {6, false, kStatusTextCount, "WPA2-PSK"},
        {7, true, kStatusTextCount, "WPA2-802.1x"},
        {5, true, kStatusTextCount, "WPA"},
        {2, false, kStatusAutoSwitch, nullptr},
        {9, false, kStatusAutoSwitch, nullptr},
    };
    for (const Case& c : cases) {
        // Starting from a non-null pointer shows that the function itself writes the null.
        const char* fixed = "sentinel";
        EXPECT_EQ(c.id, StatusAuthenticationText(c.mode, c.dot1x, &fixed)) << c.mode;
        if (c.fixed)
            EXPECT_STREQ(c.fixed, fixed) << c.mode;
        else
            EXPECT_EQ(nullptr, fixed) << c.mode;
    }
}

TEST(StatusPageTextTest, LinkTextFollowsTheOrderOfItsTests)
{
    // The first rows set every later condition as well, so they prove which test wins. A key
    // mismatch counts only while connected, and state 0 reports type -1 although the facts say 1.
    struct Case {
        const char* name;
        StatusLinkFacts facts;
        bool media;
        StatusTextId text;
        bool connected;
        int type;
        bool asked;
    };
    auto facts = [](bool hw, bool radio, bool mismatch, bool connected, int state, int type) {
        StatusLinkFacts f;
        f.hardwareRadioOff = hw;
        f.radioOff = radio;
        f.wepKeyMismatch = mismatch;
        f.connected = connected;
        f.state = state;
        f.networkType = type;
        return f;
    };
    const Case cases[] = {
        {"hardware switch wins", facts(true, true, true, true, 1, 1), true, kStatusRadioSwitchingOff, true, 1, false},
        {"radio off", facts(false, true, true, true, 1, 1), true, kStatusRadioOff, true, 1, false},
        {"key mismatch", facts(false, false, true, true, 1, 1), true, kStatusWepKeyMismatch, true, 1, false},
        {"mismatch without link", facts(false, false, true, false, 3, 1), true, kStatusNotAssociated, false, 1, false},
        {"checking", facts(false, false, false, false, 0, 1), true, kStatusChecking, false, -1, false},
        {"associated", facts(false, false, false, true, 1, 1), true, kStatusAssociated, true, 1, false},
        {"ad hoc", facts(false, false, false, true, 2, 0), true, kStatusAdHocMode, true, 0, true},
        {"ad hoc no link", facts(false, false, false, true, 2, 0), false, kStatusAdHocNoLink, true, 0, true},
        {"state 1 without link", facts(false, false, false, false, 1, 1), true, kStatusNotAssociated, false, 1, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The callback records that it was called. Only the ad hoc rows expect that, so a media
        // query is not spent on the other states.
        const StatusLinkChoice choice = ChooseStatusLinkText(c.facts, [&] {
            asked = true;
            return c.media;
        });
        EXPECT_EQ(c.text, choice.text) << c.name;
        EXPECT_EQ(c.connected, choice.connected) << c.name;
        EXPECT_EQ(c.type, choice.networkType) << c.name;
        EXPECT_EQ(c.asked, asked) << c.name;
    }
}

TEST(StatusPageTextTest, TypePowerAndSsidTexts)
{
    EXPECT_EQ(kStatusIbss, StatusNetworkTypeText(0));
    EXPECT_EQ(kStatusInfrastructure, StatusNetworkTypeText(1));
    // kStatusTextCount stands for "no text", so a caller must not use it as an index into the
    // texts.
    EXPECT_EQ(kStatusTextCount, StatusNetworkTypeText(-1));
    EXPECT_TRUE(StatusHidesSsidAndType(1, false));
    EXPECT_FALSE(StatusHidesSsidAndType(1, true));
    EXPECT_FALSE(StatusHidesSsidAndType(0, false));
    EXPECT_EQ(kStatusNone, StatusPowerSaveText(0));
    EXPECT_EQ(kStatusMax, StatusPowerSaveText(1));
    EXPECT_EQ(kStatusMin, StatusPowerSaveText(2));
    // Values other than 0 and 1 fall through to the minimum text, even a negative one.
    EXPECT_EQ(kStatusMin, StatusPowerSaveText(-7));
}
