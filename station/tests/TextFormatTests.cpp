/*
 * Checks the text helpers for MAC addresses, channel frequencies, up time, supported rates and hex
 * dumps against literal results. Buffers are mostly filled with a marker byte before a call, so a
 * missing terminator shows up as a wrong string, and in several tests a marker left intact just
 * past the end shows that the call stayed within its bounds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "station/TextFormat.h"

TEST(MacToStringTest, WritesUpperCaseHexPairsAndOneTerminator)
{
    char out[24];
    std::memset(out, '#', sizeof out);
    const unsigned char mac[6] = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    MacToString(mac, out);
    EXPECT_STREQ("00:0A:1B:2C:3D:4E", out);
    // 17 characters and the NUL; nothing after that is touched.
    EXPECT_EQ('#', out[18]);

    // Bytes of 0x80 and above must still give exactly two digits each.
    const unsigned char high[6] = {0xFF, 0xab, 0x80, 0x01, 0x10, 0xfe};
    MacToString(high, out);
    EXPECT_STREQ("FF:AB:80:01:10:FE", out);
}

TEST(ChannelToFrequencyTest, CoversEveryBand)
{
    struct Case {
        int channel;
        int megahertz;
    };
    // The 2.4 GHz channels step by 5 MHz (6 gives 2407 + 30 = 2437), except 14. From 15 on the
    // base is 5000 (36 gives 5180), but from 184 it is 4000 (184 gives 4920). Zero and negative
    // channels give 0.
    const Case cases[] = {
        {0, 0},     {1, 2412},   {6, 2437},   {13, 2472},  {14, 2484},  {15, 5075},
        {36, 5180}, {165, 5825}, {183, 5915}, {184, 4920}, {196, 4980}, {-1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.megahertz, ChannelToFrequency(c.channel)) << "channel " << c.channel;
}

TEST(FormatUpTimeTest, PadsMinutesAndSecondsAndDoesNotWrapHours)
{
    struct Case {
        unsigned int tenths;
        const char* text;
    };
    // Tenths are cut, not rounded, so 9 is still 0:00:00. 45678 tenths are 4567 seconds: 3600 + 16
    // * 60 + 7, or 1:16:07. The last row is the largest 32-bit count.
    const Case cases[] = {
        {0, "0:00:00"},     {9, "0:00:00"},     {10, "0:00:01"},      {45678, "1:16:07"},
        {36000, "1:00:00"}, {35999, "0:59:59"}, {864000, "24:00:00"}, {4294967295u, "119304:38:49"},
    };
    for (const Case& c : cases) {
        char out[kUpTimeTextSize + 4];
        std::memset(out, '#', sizeof out);
        FormatUpTime(c.tenths, out);
        EXPECT_STREQ(c.text, out) << c.tenths;
    }
}

TEST(FormatSupportedRatesTest, GroupsBasicAndAdditionalRates)
{
    struct Case {
        std::vector<unsigned char> rates;
        const char* text;
    };
    // The low seven bits count half megabits and the top bit marks a basic rate: 0x8B is 0x80 +
    // 11, a basic 5.5M. The basic group comes first wherever its bytes stood, and "; " appears
    // only between two groups.
    const Case cases[] = {
        {{0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12}, "1M,2M,5.5M,11M(Basic); 6M,9M"},
        {{0x82, 0x84}, "1M,2M(Basic)"},
        {{0x0C, 0x6C}, "6M,54M"},
        {{0x0C, 0x82, 0x12, 0x84}, "1M,2M(Basic); 6M,9M"}, // each group keeps input order
        {{0x00, 0x02, 0x00, 0x0B, 0x00}, "1M,5.5M"}, // zero bytes are skipped
        {{0x00, 0x00}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        char out[kSupportedRatesTextSize];
        std::memset(out, '#', sizeof out);
        char* result = FormatSupportedRates(c.rates.data(), static_cast<int>(c.rates.size()), out, sizeof out);
        EXPECT_EQ(out, result);
        EXPECT_STREQ(c.text, out);
    }
}

TEST(FormatSupportedRatesTest, LooksAtNoMoreThanOneHundredBytes)
{
    unsigned char rates[120];
    std::memset(rates, 0x02, sizeof rates);
    // Index 100 is the 101st byte, the first one that must be ignored.
    rates[100] = 0x82; // beyond the limit: no basic group appears
    char out[kSupportedRatesTextSize];
    FormatSupportedRates(rates, 120, out, sizeof out);
    std::string expected = "1M";
    for (int i = 1; i < 100; ++i) expected += ",1M";
    EXPECT_EQ(expected, out);
}

TEST(FormatSupportedRatesTest, LongestTextFitsAndSmallBuffersAreCut)
{
    unsigned char rates[100];
    std::memset(rates, 0xFF, 50); // basic 63.5M
    std::memset(rates + 50, 0x7F, 50); // additional 63.5M
    char out[kSupportedRatesTextSize];
    FormatSupportedRates(rates, 100, out, sizeof out);
    // The text is 100 rates of five characters, 98 commas and "(Basic); ", 607 characters in all.
    // A cut text could fill the buffer up to its terminator, so a shorter length shows that
    // nothing was lost.
    EXPECT_LT(std::strlen(out), sizeof out - 1);
    EXPECT_NE(nullptr, std::strstr(out, "63.5M(Basic); 63.5M"));

    char small[8];
    std::memset(small, '#', sizeof small);
    const unsigned char example[] = {0x82, 0x84, 0x8B};
    // The size passed is 6, not the real 8, which leaves room for five characters and the NUL and
    // keeps small[6] as a marker.
    FormatSupportedRates(example, 3, small, 6);
    EXPECT_STREQ("1M,2M", small);
    EXPECT_EQ('#', small[6]);
}

TEST(FormatSupportedRatesTest, MissingOrNegativeInputGivesEmptyText)
{
    char out[16];
    std::memset(out, '#', sizeof out);
    // The count is positive here, so the null pointer alone has to give the empty text.
    FormatSupportedRates(nullptr, 5, out, sizeof out);
    EXPECT_STREQ("", out);
    const unsigned char rates[] = {0x82};
    std::memset(out, '#', sizeof out);
    FormatSupportedRates(rates, -3, out, sizeof out);
    EXPECT_STREQ("", out);
}

TEST(BytesToHexStringTest, PadsAndAlignsWithinTheWidth)
{
    struct Case {
        std::vector<unsigned char> bytes;
        int width;
        bool fromFront;
        const char* text;
    };
    // Width counts digits, not bytes. Without fromFront the zeros go in front and the last bytes
    // are kept; with it the first bytes are kept and zeros fill the end.
    const Case cases[] = {
        {{0x12, 0x34}, 6, false, "001234"},
        {{0x12, 0x34}, 6, true, "123400"},
        {{0xAB, 0xcd, 0x0f, 0x10, 0xFF}, 10, false, "ABCD0F10FF"},
        {{0x01, 0x02, 0x03}, 4, false, "0203"}, // only the last width/2 bytes fit
        {{0x01, 0x02, 0x03}, 4, true, "0102"},
        {{0x01, 0x02, 0x03}, 5, true, "01020"}, // no half pair
        {{}, 4, false, "0000"},
        {{0x7E}, 0, false, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        std::memset(out, 0xCC, sizeof out);
        char* result = BytesToHexString(c.bytes.data(), static_cast<int>(c.bytes.size()), out, c.width, c.fromFront);
        EXPECT_EQ(result, out);
        EXPECT_STREQ(c.text, out) << "width " << c.width << " front " << c.fromFront;
        // The cast matters where char is signed: out holds -52 there, which would never equal the
        // int 0xCC.
        EXPECT_EQ(static_cast<char>(0xCC), out[c.width + 1]) << "nothing past the terminator";
    }
}

TEST(BytesToHexStringTest, LeftAlignedNeverWritesBeyondTheWidth)
{
    // Three bytes need six digits; a width of four gets four digits and the terminator.
    char out[8];
    std::memset(out, 0xCC, sizeof out);
    const unsigned char bytes[3] = {0xDE, 0xAD, 0xBE};
    BytesToHexString(bytes, 3, out, 4, true);
    EXPECT_EQ(std::string("DEAD"), std::string(out, 4));
    EXPECT_EQ('\0', out[4]);
    for (int i = 5; i < 8; ++i) EXPECT_EQ(static_cast<char>(0xCC), out[i]) << i;
}
