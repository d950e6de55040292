/*
 * Checks the free functions behind the general page by their exact texts and enum values, with no
 * window or adapter. Most tests walk a table of inputs and expected results, and the failure
 * message names the input of the row. The throughput test chains three functions: a link rate
 * becomes half-megabit steps, these and two counter readings become a share, and the share becomes
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "station/GeneralPageText.h"

// The general page's text rules, case by case.

TEST(GeneralPageText, LinkRateTextsByChipAndOs)
{
    struct Case {
        // Rates count in units of 100 bit/s, so 10000 is 1 Mbps and 55000 is 5.5 Mbps. Anything
        // below half a megabit, such as 4999, shows as 0.
        unsigned tx, rx;
        int chip, os;
        const char* text;
    };
    // The 0xCCCCCCCC receive rates belong to rows that show a single rate; if one leaked into the
    // text, the comparison would fail.
    const Case cases[] = {
        {540000, 0xCCCCCCCC, 1, 110, "54 Mbps"},
        {55000, 0xCCCCCCCC, 2, 110, "5.5 Mbps"},
        {10000, 0xCCCCCCCC, 7, 110, "1 Mbps"},
        {4999, 0xCCCCCCCC, 3, 110, "0 Mbps"},
        {1500000, 650000, 5, 110, "Tx:150 Mbps Rx:65 Mbps"},
        {55000, 1300000, 0, 103, "Tx:5.5 Mbps Rx:130 Mbps"},
        // Before OS code 103 every chip reports one rate.
        {1500000, 650000, 5, 102, "150 Mbps"},
        {0, 0, 6, 110, "Tx:0 Mbps Rx:0 Mbps"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.text), static_cast<const char*>(FormatLinkRate(c.tx, c.rx, c.chip, c.os)))
            << c.tx << " chip " << c.chip << " os " << c.os;
        // The predicate and the formatter must agree: a text without the "Tx:" prefix is expected
        // exactly when only the transmit rate is reported.
        EXPECT_EQ(std::string(c.text).find("Tx:") != 0, ReportsOnlyTxRate(c.chip, c.os)) << c.text;
    }
}

TEST(GeneralPageText, TxPowerInDbmAndMilliwatts)
{
    struct Case {
        int dbm;
        const char* text;
    };
    // Milliwatts are 10^(dBm/10) with one decimal: 17 dBm gives 50.12, shown as 50.1, and -1 dBm
    // gives 0.794, shown as 0.8.
    const Case cases[] = {
        {20, "20 (dBm) <=> 100.0 (mW)"},
        {0, "0 (dBm) <=> 1.0 (mW)"},
        {17, "17 (dBm) <=> 50.1 (mW)"},
        {-1, "-1 (dBm) <=> 0.8 (mW)"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.text, FormatTxPowerDbm(c.dbm)) << c.dbm;
    EXPECT_STREQ("75 %", FormatTxPowerPercent(75));
}

TEST(GeneralPageText, OnlyOneToHundredPercentIsATxPowerSetting)
{
    const struct {
        int percent;
        bool valid;
    } cases[] = {{-5, false}, {0, false}, {1, true}, {55, true}, {100, true}, {101, false}, {150, false}};
    for (const auto& c : cases) EXPECT_EQ(c.valid, IsTxPowerPercentValid(c.percent)) << c.percent;
}

TEST(GeneralPageText, EncryptionStatusNames)
{
    // Status codes outside the known ones, such as 8 and -1, fall back to None.
    const struct {
        int status;
        EncryptionName name;
    } cases[] = {
        {0, EncryptionName::Wep},  {1, EncryptionName::None}, {2, EncryptionName::None},
        {4, EncryptionName::Tkip}, {5, EncryptionName::Tkip}, {6, EncryptionName::Aes},
        {7, EncryptionName::Aes},  {8, EncryptionName::None}, {-1, EncryptionName::None},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, EncryptionNameOf(c.status)) << c.status;
}

TEST(GeneralPageText, ThroughputIsTheShareOfOneSecondAtTheTransmitRate)
{
    // 54 Mbps carries 54,000,000 bits a second: a tenth is 675,000 bytes.
    const unsigned halfMbps = HalfMbpsOf(540000);
    // One step is 5000 rate units, so 540000 / 5000 = 108.
    ASSERT_EQ(108u, halfMbps);
    struct Case {
        ByteCounters baseline, now;
        unsigned halfMbps;
        const char* text;
    };
    // Total adds both directions: 675,000 bytes each way are 5,400,000 bits each, 10 % and 20 % of
    // 54,000,000. With a rate of 0, 10 bytes stay 80 and show as 0.8 %, while 5000 bytes stay
    // 40,000 and hit the cap.
    const Case cases[] = {
        {{1000, 5000}, {1000 + 675000, 5000}, halfMbps, "Tx:10.0%,Total:10.0%"},
        {{1000, 5000}, {1000 + 675000, 5000 + 675000}, halfMbps, "Tx:10.0%,Total:20.0%"},
        {{0, 0}, {0, 0}, halfMbps, "Tx:0.0%,Total:0.0%"},
        // More than the rate can carry: capped at 100 %.
        {{0, 0}, {20000000, 20000000}, halfMbps, "Tx:100.0%,Total:100.0%"},
        // Without a rate the bits are not divided, only capped.
        {{0, 0}, {10, 0}, 0, "Tx:0.8%,Total:0.8%"},
        {{0, 0}, {0, 5000}, 0, "Tx:0.0%,Total:100.0%"},
        // Counters past 32 bits: only the difference counts.
        {{0x100000000ull, 0}, {0x100000000ull + 675000, 0}, halfMbps, "Tx:10.0%,Total:10.0%"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.text, FormatThroughput(ComputeThroughputShare(c.baseline, c.now, c.halfMbps)))
            << c.now.sent << "/" << c.now.received;
    }
}

TEST(GeneralPageText, AddressLayoutByOsHostedNetworkAndPartner)
{
    // OS code 108 gives A whatever the flags are. From 109 on a partner gives B even with a hosted
    // network, which gives C only when there is no partner.
    const struct {
        int os;
        bool softAp, partner;
        AddressLayout layout;
    } cases[] = {
        {108, true, true, AddressLayout::A},  {109, false, false, AddressLayout::A},
        {109, false, true, AddressLayout::B}, {110, true, true, AddressLayout::B},
        {110, true, false, AddressLayout::C},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout, ChooseAddressLayout(c.os, c.softAp, c.partner)) << c.os << c.softAp << c.partner;
}

TEST(GeneralPageText, GatewayIsHiddenWithoutAnAddress)
{
    EXPECT_STREQ("", ShownGateway("0.0.0.0", "10.0.0.1"));
    EXPECT_STREQ("10.0.0.1", ShownGateway("10.0.0.57", "10.0.0.1"));
}
