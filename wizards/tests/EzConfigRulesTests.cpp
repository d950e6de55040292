// The VureDerodu wizard's rules without windows: the answer checks and digest, the set-up key,
// the tick rule of the progress page, the status texts, the stored profile and where it goes,
// and the access points the selection page keeps. Expected digests and keys were worked out
// apart from the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "station/ProfileList.h"
#include "wizards/EzConfigAnswers.h"
#include "wizards/EzConfigOutcome.h"
#include "wizards/EzConfigScanRecords.h"
#include "wizards/EzConfigSetupKey.h"
#include "wizards/VureDeroduProfile.h"

namespace {

// Gives two upper-case digits a byte with nothing between them, so 0x0A becomes "0A" and 16 bytes
// make 32 characters. A BYTE never needs more than two digits, so three chars hold a pair and its
// terminator.
std::string Hex(const BYTE* bytes, size_t count)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

TEST(EzConfigAnswers, OnlyTheLengthsOfTheAnswersCount)
{
    // Question 1 takes one to four characters, questions 2 and 3 exactly four. "abcd" passes, so
    // the characters need not be digits. With both answers empty the result is Msg1: the first
    // answer is checked for emptiness before the second.
    struct Case {
        int question1;
        const char* answer1;
        const char* answer2;
        EzAnswerCheck expected;
    } const cases[] = {
        {1, "1234", "A", EzAnswerCheck::Ok},
        {1, "1", "A", EzAnswerCheck::Ok},
        {1, "12345", "A", EzAnswerCheck::Msg2TooManyDigits},
        {2, "123", "A", EzAnswerCheck::Msg3NotFourDigits},
        {2, "12345", "A", EzAnswerCheck::Msg3NotFourDigits},
        {3, "123", "A", EzAnswerCheck::Msg3NotFourDigits},
        {3, "12345", "A", EzAnswerCheck::Msg3NotFourDigits},
        {3, "abcd", "A", EzAnswerCheck::Ok},
        {1, "", "A", EzAnswerCheck::Msg1EmptyAnswer1},
        {2, "", "", EzAnswerCheck::Msg1EmptyAnswer1},
        {2, "1234", "", EzAnswerCheck::Msg4EmptyAnswer2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.question1) + " '" + c.answer1 + "' '" + c.answer2 + "'");
        EXPECT_EQ(c.expected, CheckEzAnswers(c.question1, c.answer1, 1, c.answer2));
    }
    EXPECT_STREQ("Msg2", EzAnswerMessageKey(EzAnswerCheck::Msg2TooManyDigits));
    EXPECT_STREQ("Too many digits for Question 1.", EzAnswerMessageDefault(EzAnswerCheck::Msg2TooManyDigits));
    EXPECT_STREQ("Answer of Question 1 should be 4 digits.", EzAnswerMessageDefault(EzAnswerCheck::Msg3NotFourDigits));
}

TEST(EzConfigAnswers, DigestIsTheMd5OfNumbersAndAnswersInOrder)
{
    BYTE digest[16];
    // The expected digest has no byte 0xCC, so a byte left unwritten would show in the comparison.
    std::memset(digest, 0xCC, sizeof digest);
    EzAnswerDigest(3, "5678", 1, "A", digest);
    EXPECT_EQ("ABA5AD9E49D388FC6FDC4EDB9DA36D44", Hex(digest, sizeof digest)) << "MD5 of 356781A";
}

TEST(EzConfigSetupKey, KeyIsTheStartOfTheMd5OfBothAddressesAndTheSecret)
{
    const BYTE bssid[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x09};
    const BYTE own[6] = {0x00, 0x1D, 0x7A, 0x44, 0x10, 0x01};
    BYTE key[8];
    // The fill marks the bytes behind the key. A derivation that copied more than five digest
    // bytes would overwrite key[5], which must still read 0xCC.
    std::memset(key, 0xCC, sizeof key);
    DeriveEzSetupKey(bssid, own, "KAVLO-VURE-SETUP", key);
    EXPECT_EQ("A2B73C7F5A", Hex(key, 5));
    EXPECT_EQ(0xCC, key[5]) << "five bytes only";
}

// Runs ticks with the result arriving at tick `resultAt` (1-based, 0: never) and the adapter
// on `ssid`; returns the tick that ends the page and whether the limit ended it.
std::pair<int, bool> EndingTick(int resultAt, const char* ssid)
{
    EzTickCounters counters;
    for (int tick = 1; tick <= 1000; ++tick) {
        // Starts as the opposite of what a result must give, so an ending by result passes only if
        // EzProgressTick itself writes false.
        bool timedOut = true;
        // A result that has arrived stays available on later ticks, since tick >= resultAt holds
        // from then on. With resultAt 0 the first half is false and no result comes.
        if (EzProgressTick(counters, resultAt > 0 && tick >= resultAt, ssid, &timedOut)) return {tick, timedOut};
    }
    // A page that does not end within 1000 ticks, far beyond the limit of 302, gives a pair that
    // no expectation matches, instead of a loop without end.
    return {-1, false};
}

TEST(EzConfigOutcome, ResultShowsOnThe21stTickOffThePushButtonNetworkElseTheLimitEndsOnThe302nd)
{
    // The result has to be there for 21 ticks: arriving on tick 5 it ends the page on 5 + 20 = 25,
    // arriving on tick 1 on 21. From tick 290 it would need tick 310, so the limit at 302 wins.
    // While the adapter is on the push-button set-up name, the result does not end the page.
    EXPECT_EQ(std::make_pair(25, false), EndingTick(5, "KvaNewNet")) << "the result's tick counts as the first";
    EXPECT_EQ(std::make_pair(21, false), EndingTick(1, ""));
    EXPECT_EQ(std::make_pair(24, false), EndingTick(4, "ZINTRAX_EASY_CONFIG_QST")) << "only the whole name waits";
    EXPECT_EQ(std::make_pair(302, true), EndingTick(5, "ZINTRAX_EASY_CONFIG"));
    EXPECT_EQ(std::make_pair(302, true), EndingTick(0, ""));
    EXPECT_EQ(std::make_pair(302, true), EndingTick(290, "KvaNewNet")) << "the limit comes first";
}

TEST(EzConfigOutcome, StatusTexts)
{
    EXPECT_EQ(std::string("Successful. Please wait a moment to connect to AP.\n"), EzStatusText(0).GetString());
    EXPECT_EQ(std::string("The questions and answers are not matched to those of AP.\n"), EzStatusText(5).GetString());
    // Code 6 lies between known codes and still gets the fallback text, which prints the code in
    // hex without leading zeros and then in decimal, as 12 gives 0xC (12).
    EXPECT_EQ(std::string("Unknown error: 0x6 (6).\n"), EzStatusText(6).GetString());
    EXPECT_EQ(std::string("AP does not support the request.\n"), EzStatusText(10).GetString());
    EXPECT_EQ(std::string("Time out.\n"), EzStatusText(11).GetString());
    EXPECT_EQ(std::string("Unknown error: 0xC (12).\n"), EzStatusText(12).GetString());
    EXPECT_EQ(std::string("Unknown error: 0xFF (255).\n"), EzStatusText(255).GetString());
}

TEST(VureDeroduProfile, RecordCarriesTheReceivedNetworkAsWpa2PskWithItsKey)
{
    const BYTE bssid[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x09};
    BYTE key[32];
    // The bytes run from 0xA0 to 0xBF and all differ, so a shifted or swapped byte would show in
    // the key text and in pmk.
    for (int i = 0; i < 32; ++i) key[i] = static_cast<BYTE>(0xA0 + i);
    ProfileRecord r;
    // Filled with a non-zero pattern so that a field the builder forgets to clear does not pass as
    // zero.
    std::memset(&r, 0xCC, sizeof r);
    BuildVureDeroduProfile("KvaNewNet", bssid, 11, key, &r);
    EXPECT_STREQ("VureDerodu", r.szProfileName);
    EXPECT_STREQ("KvaNewNet", r.szSsid);
    EXPECT_EQ(0, std::memcmp(bssid, r.bssid, 6));
    EXPECT_EQ(0xC0Fu, r.dwFlags);
    EXPECT_EQ(11, r.wChannel);
    EXPECT_EQ(2u, r.dwWpaInfo);
    EXPECT_EQ(0x10u, r.dwGroupCipher);
    EXPECT_EQ(0x10u, r.dwPairwiseCipher);
    EXPECT_EQ(0x40u, r.dwAkmSuite);
    // The key is held twice, as 64 hex digits in szKeyText and as 32 raw bytes in pmk, and the two
    // must agree.
    EXPECT_EQ(Hex(key, 32), std::string(r.szKeyText));
    EXPECT_EQ(64u, r.dwKeyTextLength);
    EXPECT_EQ(0, std::memcmp(key, r.pmk, 32));
    EXPECT_EQ(0, r.wKeyIndex);
    EXPECT_EQ(0, r.szPassword[0]);
    EXPECT_EQ(0u, r.dwSurveyCipherSuites) << "all other fields zero";
}

TEST(VureDeroduProfile, PlacedAsTheOnlyDefaultReplacingAnOlderOneUnlessTheListIsFull)
{
    struct Case {
        const char* label;
        int stored;
        int olderAt; // -1: none named VureDerodu
        bool placed;
        int countAfter;
    } const cases[] = {
        {"empty list", 0, -1, true, 1},
        {"99 stored", 99, -1, true, 100},
        {"100 stored, none of the name", 100, -1, false, 100},
        {"100 stored, one of the name", 100, 40, true, 100},
        {"an older one first of three", 3, 0, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<ProfileRecord> list(kMaxProfiles);
        for (int i = 0; i < c.stored; ++i) {
            std::memset(&list[i], 0, sizeof list[i]);
            std::snprintf(list[i].szProfileName, sizeof list[i].szProfileName, "P%d", i);
            // Lists of two or more start with a default at row 1, so placing the new profile has
            // an old mark to clear.
            if (i == 1) list[i].dwFlags = ProfileFlags::Default;
        }
        if (c.olderAt >= 0) std::strcpy(list[c.olderAt].szProfileName, "VureDerodu");
        ProfileRecord fresh;
        std::memset(&fresh, 0, sizeof fresh);
        std::strcpy(fresh.szProfileName, "VureDerodu");
        std::strcpy(fresh.szSsid, "KvaNewNet");
        int count = c.stored;
        EXPECT_EQ(c.placed, PlaceVureDeroduProfile(list.data(), &count, fresh));
        EXPECT_EQ(c.countAfter, count);
        if (c.placed) {
            // With 100 stored and an older one at row 40, removing it leaves 99 and the new one
            // goes to row 99, so the count is 100 again.
            EXPECT_STREQ("KvaNewNet", list[count - 1].szSsid) << "appended last";
            EXPECT_EQ(count - 1, FindProfile(list.data(), count, "VureDerodu")) << "no older one left";
            EXPECT_EQ(count - 1, FindDefaultProfile(list.data(), count)) << "the only default";
            for (int i = 0; i < count - 1; ++i) EXPECT_EQ(0u, list[i].dwFlags & ProfileFlags::Default);
        } else {
            EXPECT_EQ(-1, FindProfile(list.data(), count, "VureDerodu"));
            EXPECT_EQ(1, FindDefaultProfile(list.data(), count)) << "list unchanged";
        }
    }
}

// The last address byte serves as a tag that tells the records apart after filtering and sorting.
// The record is zeroed first, so fields not set here have known values.
SiteSurveyRecord Scanned(int type, const char* ssid, int channel, BYTE last)
{
    SiteSurveyRecord r;
    std::memset(&r, 0, sizeof r);
    r.bssType = static_cast<uint8_t>(type);
    std::strncpy(r.ssid, ssid, 32);
    r.channel = static_cast<uint8_t>(channel);
    r.bssid[5] = last;
    return r;
}

TEST(EzConfigScanRecords, KeepsInfrastructureRecordsOfExactlyTheNameSortedByChannel)
{
    // Tags 1, 4 and 7 remain, on channels 11, 1 and 6. Tag 2 has another name, tag 3 the wrong
    // type, tag 5 differs in case, and tag 6 only begins with the wanted name.
    const SiteSurveyRecord found[] = {
        Scanned(1, "ZINTRAX_EASY_CONFIG", 11, 1), Scanned(1, "KvaHome", 3, 2),
        Scanned(0, "ZINTRAX_EASY_CONFIG", 2, 3),  Scanned(1, "ZINTRAX_EASY_CONFIG", 1, 4),
        Scanned(1, "zintrax_easy_config", 4, 5),  Scanned(1, "ZINTRAX_EASY_CONFIG_QST", 5, 6),
        Scanned(1, "ZINTRAX_EASY_CONFIG", 6, 7),
    };
    SiteSurveyRecord kept[kEzScanCapacity];
    std::memset(kept, 0xCC, sizeof kept);
    ASSERT_EQ(3, KeepEzSetupRecords(found, 7, "ZINTRAX_EASY_CONFIG", kept));
    EXPECT_EQ(1, kept[0].channel);
    EXPECT_EQ(6, kept[1].channel);
    EXPECT_EQ(11, kept[2].channel);
    // Tag 4 came with channel 1, so sorting moved whole records and not just their channels.
    EXPECT_EQ(4, kept[0].bssid[5]);
    EXPECT_EQ(0, KeepEzSetupRecords(found, 0, "ZINTRAX_EASY_CONFIG", kept));
}

} // namespace
