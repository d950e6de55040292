/*
 * Checks the path of a scanned network from the raw survey record to what the user sees and
 * stores. Records are counted, sorted and turned into column texts or list rows, matched against
 * the linked network, or made into a profile. Stored profiles are in turn made into list rows, and
 * a set of supported modes into the entries of a choice. Bit words for ciphers and key management
 * drive most of the results, so the tables pair such words with the expected text, index or flag
 * field.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "station/ProfileListRows.h"
#include "station/SurveyRecords.h"
#include "station/WirelessModeChoice.h"

namespace {

// The record is zeroed first and strncpy writes at most 32 bytes, so the SSID stays terminated.
// The tag travels in the signal field, which is no sort key, and tells records with equal names
// apart.
SiteSurveyRecord Net(const char* ssid, int channel, int tag = 0)
{
    SiteSurveyRecord r;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.ssid, ssid, 32);
    r.channel = static_cast<uint8_t>(channel);
    r.signal = static_cast<uint8_t>(tag);
    r.bssType = 1;
    return r;
}

// The tag is left out on purpose: records with the same channel and name may end up in either
// order, since the sort is not required to be stable.
std::vector<std::string> Keys(const std::vector<SiteSurveyRecord>& records)
{
    std::vector<std::string> keys;
    for (const SiteSurveyRecord& r : records) keys.push_back(std::to_string(r.channel) + ":" + r.ssid);
    return keys;
}

} // namespace

TEST(SortSurveyList, OrdersByChannelThenNameForEverySize)
{
    // The fixed seed makes a failure repeatable. Five names on four channels give only 20
    // different keys, so lists longer than that must contain duplicates.
    std::mt19937 random(4410);
    for (int size = 0; size <= 40; ++size) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(size);
            std::vector<SiteSurveyRecord> records;
            for (int k = 0; k < size; ++k) {
                const std::string name = "N" + std::to_string(random() % 5);
                records.push_back(Net(name.c_str(), static_cast<int>(random() % 4) + 1, k));
            }
            std::vector<std::string> expected = Keys(records);
            // std::stoi stops at the colon, so channels compare as numbers and not as text; the
            // names decide only between equal channels.
            std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
                const int ca = std::stoi(a), cb = std::stoi(b);
                return ca != cb ? ca < cb : a.substr(a.find(':')) < b.substr(b.find(':'));
            });
            // Both bounds are inclusive, and an empty list has no last index to pass.
            if (size > 0) SortSurveyList(records.data(), 0, size - 1);
            EXPECT_EQ(expected, Keys(records));
        }
    }
}

TEST(SortSurveyList, SortsOnlyTheGivenRangeAndKeepsWholeRecords)
{
    std::vector<SiteSurveyRecord> records = {Net("Z", 9, 1), Net("KvaHome", 6, 2), Net("KvaRouterWPS", 6, 3),
                                             Net("KvaOffice", 1, 4), Net("A", 0, 5)};
    // Only indexes 1 to 3 are sorted. Z on channel 9 and A on channel 0 would change places in a
    // full sort, so their staying put shows that the range is kept.
    SortSurveyList(records.data(), 1, 3);
    EXPECT_EQ((std::vector<std::string>{"9:Z", "1:KvaOffice", "6:KvaHome", "6:KvaRouterWPS", "0:A"}), Keys(records));
    EXPECT_EQ(4, records[1].signal) << "the whole record moves with its keys";
    EXPECT_EQ(3, records[3].signal);
}

TEST(SurveyRecords, CountsAreCutAndSsidsReadAsAtMost32Bytes)
{
    struct {
        int in, out;
    } const counts[] = {{-5, 0}, {0, 0}, {7, 7}, {100, 100}, {101, 100}, {100000, 100}};
    for (const auto& c : counts) EXPECT_EQ(c.out, ClampSurveyCount(c.in)) << c.in;

    SiteSurveyRecord r;
    std::memset(&r, 'S', sizeof r); // no terminator in the 33 SSID bytes, nor after them
    EXPECT_EQ(std::string(32, 'S'), SurveySsid(r).GetString());
}

TEST(SurveyRecords, ColumnTextsOfTheSecurityWords)
{
    const SurveyTexts texts;
    // Texts are joined in the order of the bits: 0x14 is 0x04 for TKIP plus 0x10 for AES, and 0x66
    // holds the four key management bits 0x02, 0x04, 0x20 and 0x40. Without wpaInfo the cipher
    // word is not read, so a private network shows plain WEP; with wpaInfo an empty word gives
    // Unknown.
    struct Case {
        int privacy;
        uint32_t wpaInfo, pairwise, km;
        const char *encryption, *authentication;
    } const cases[] = {
        {0, 0, 0, 0, "None", "Unknown"},
        {1, 0, 2, 0, "WEP", "Unknown"},
        {1, 2, 0x14, 0x40, "TKIP/AES", "WPA2 Pre-SharedKey"},
        {1, 2, 2, 0x66, "WEP-40/WEP-104", "WPA 802.1x/WPA Pre-SharedKey/WPA2 802.1x/WPA2 Pre-SharedKey"},
        {1, 2, 0, 0, "Unknown", "Unknown"},
    };
    for (const Case& c : cases) {
        SiteSurveyRecord r = Net("x", 1);
        r.privacy = static_cast<uint8_t>(c.privacy);
        r.wpaInfo = c.wpaInfo;
        r.pairwiseCiphers = c.pairwise;
        r.keyManagement = c.km;
        CString encryption = "sentinel", authentication = "sentinel";
        SurveySecurityColumns(r, texts, encryption, authentication);
        EXPECT_STREQ(c.encryption, encryption.GetString());
        EXPECT_STREQ(c.authentication, authentication.GetString());
    }
    const char* const phy[] = {"", "B", "G", "A", "N,G", "N,G", "N,A", ""};
    for (uint32_t k = 0; k < 8; ++k) EXPECT_STREQ(phy[k], SurveyPhyText(k)) << k;
}

TEST(SurveyRecords, NetworkRowsTakeTheSecurityNamesByIndex)
{
    // Each name contains its own index, so a mismatch shows which entry was taken instead.
    CString names[23];
    for (int k = 0; k < 23; ++k) names[k].Format("name%d", k);
    // One name is chosen even when several bits are set. For key management 0x44 the 0x40 bit wins
    // and gives 6. Among the ciphers 0x02 goes before 0x10 and 0x10 before 0x04, so 0x16 gives 9
    // and 0x14 gives 11.
    struct Case {
        int privacy;
        uint32_t wpaInfo, pairwise, km;
        int auth, cipher;
    } const cases[] = {
        {0, 0, 0, 0, 0, 8},        {1, 0, 2, 0, 2, 8},       {1, 2, 0x10, 0x44, 6, 11},
        {1, 2, 0x14, 0x02, 3, 11}, {1, 2, 0x16, 0x20, 5, 9}, {1, 2, 4, 4, 4, 10},
    };
    for (const Case& c : cases) {
        SiteSurveyRecord r = Net("KvaX", 11);
        r.privacy = static_cast<uint8_t>(c.privacy);
        r.wpaInfo = c.wpaInfo;
        r.pairwiseCiphers = c.pairwise;
        r.keyManagement = c.km;
        // The flag word 3 must come out as a plain 1 in the row.
        r.wpsFlag = 3;
        const NetworkListEntry e = MakeNetworkListEntry(r, names);
        EXPECT_EQ(names[c.auth], e.authText) << c.km;
        EXPECT_EQ(names[c.cipher], e.cipherText) << c.pairwise;
        EXPECT_EQ("11", e.channelText);
        EXPECT_EQ(1, e.wps);
        EXPECT_EQ(c.privacy, e.privacy);
        EXPECT_EQ(0, e.current);
    }
}

TEST(SurveyRecords, ProfileFromAScannedNetwork)
{
    // When a network offers both WPA and WPA2 (0x44), the suites word decides. For TKIP, 0x22
    // offers it under both, so WPA2 is taken: suite 0x40 and mode 3. With 0x02 only WPA remains:
    // suite 0x04 and mode 2. A WPA2-only network keeps its words and leaves both flag fields 0,
    // while the ad hoc one gets suite 0x04 although its key management word is 0.
    struct Case {
        const char* label;
        int bssType;
        uint32_t pairwise, km, suites;
        uint32_t akm, pairwiseOut, authMode, cipher;
    } const cases[] = {
        {"both kinds, AES", 1, 0x10, 0x44, 0x44, 0x40, 0x10, 3, 3},
        {"both kinds, TKIP: WPA2 first", 1, 0x04, 0x44, 0x22, 0x40, 0x04, 3, 2},
        {"both kinds, WPA-TKIP only", 1, 0x04, 0x44, 0x02, 0x04, 0x04, 2, 2},
        {"both kinds, WPA-AES only", 1, 0x10, 0x44, 0x04, 0x04, 0x10, 2, 3},
        {"WPA2 only: taken as it is", 1, 0x10, 0x40, 0x40, 0x40, 0x10, 0, 0},
        {"ad hoc TKIP", 0, 0x04, 0, 0, 0x04, 0x04, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SiteSurveyRecord r = Net("KvaBoth", 6);
        r.bssType = static_cast<uint8_t>(c.bssType);
        r.privacy = 1;
        r.wpaInfo = 2;
        r.groupCipher = 4;
        r.pairwiseCiphers = c.pairwise;
        r.keyManagement = c.km;
        r.cipherSuites = c.suites;
        const unsigned char bssid[6] = {0, 0x24, 1, 0xAA, 0xA0, 0x0A};
        std::memcpy(r.bssid, bssid, 6);
        ProfileRecord p;
        std::memset(&p, 0xCC, sizeof p);
        BuildProfileFromSurvey(r, &p);
        EXPECT_STREQ("KvaBoth", p.szSsid);
        EXPECT_STREQ("KvaBoth", p.szProfileName);
        EXPECT_EQ(0, std::memcmp(bssid, p.bssid, 6));
        EXPECT_EQ(6, p.wChannel);
        EXPECT_EQ(kProfileKeyIndexFromSurvey, p.wKeyIndex);
        EXPECT_EQ(c.suites, p.dwSurveyCipherSuites);
        EXPECT_EQ(c.akm, p.dwAkmSuite);
        EXPECT_EQ(c.pairwiseOut, p.dwPairwiseCipher);
        EXPECT_EQ(c.authMode, GetProfileFlagField(p.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift));
        EXPECT_EQ(c.cipher, GetProfileFlagField(p.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift));
        EXPECT_TRUE(p.dwFlags & ProfileFlags::Privacy);
        EXPECT_EQ(c.bssType == 1, (p.dwFlags & ProfileFlags::Infrastructure) != 0);
        EXPECT_EQ(0, p.szKeyText[0]) << "the rest of the record is zeroed";
    }
}

TEST(SurveyRecords, LinkedNetworkNeedsTypeSsidAndBssidUnlessTheWizardAsks)
{
    // The first two records differ only in the last BSSID byte, and the third has the other
    // network type.
    std::vector<SiteSurveyRecord> r = {Net("KvaHome", 6), Net("KvaHome", 6), Net("KvaPeer", 11)};
    r[0].bssid[5] = 1;
    r[1].bssid[5] = 2;
    r[2].bssType = 0;
    const unsigned char second[6] = {0, 0, 0, 0, 0, 2}, other[6] = {0, 0, 0, 0, 0, 9};
    EXPECT_EQ(1, FindLinkedSurveyRecord(r.data(), 3, 1, "KvaHome", second, false));
    EXPECT_EQ(-1, FindLinkedSurveyRecord(r.data(), 3, 1, "KvaHome", other, false));
    // With the last argument true the BSSID no longer counts, so the first record of the right
    // type and SSID is returned. Type and SSID still have to match.
    EXPECT_EQ(0, FindLinkedSurveyRecord(r.data(), 3, 1, "KvaHome", other, true));
    EXPECT_EQ(-1, FindLinkedSurveyRecord(r.data(), 3, 1, "KvaPeer", other, true)) << "kind differs";
    // An empty SSID and one of 33 characters are refused even then, as neither can name a network.
    EXPECT_EQ(-1, FindLinkedSurveyRecord(r.data(), 3, 1, "", second, true));
    EXPECT_EQ(-1, FindLinkedSurveyRecord(r.data(), 3, 1, std::string(33, 'K').c_str(), second, true));
}

TEST(ProfileListRows, RowsFollowTheListWithTheReservedNamesHandledAndTwinsNumbered)
{
    CString names[23];
    for (int k = 0; k < 23; ++k) names[k].Format("name%d", k);
    auto record = [](const char* name, const char* ssid, uint32_t flags) {
        ProfileRecord r;
        std::memset(&r, 0, sizeof r);
        std::strcpy(r.szProfileName, name);
        std::strcpy(r.szSsid, ssid);
        r.dwFlags = flags;
        r.wChannel = 7;
        return r;
    };
    using namespace ProfileFlags;
    // The expected rows follow from the flags: authentication modes 1 and 3 give names 1 and 6,
    // 802.1x modes 1 and 2 give names 5 and 7, and ciphers 1 to 3 give names 9 to 11. Without
    // Privacy the names are 0 and 8.
    const ProfileRecord records[] = {
        record("Open", "KvaCafe", Infrastructure),
        record(kSurveyConnectProfileName, "KvaHome", Infrastructure),
        record(kPlaceholderDefaultProfileName, kPlaceholderDefaultSsid, Infrastructure | Default),
        record("Shared", "KvaLab", Privacy | (1u << AuthModeShift) | (1u << CipherShift)),
        record("Wpa2", "KvaHome", Privacy | Infrastructure | (3u << AuthModeShift) | (3u << CipherShift)),
        record("Eap", "KvaCorp", Privacy | Ieee8021x | (1u << Ieee8021xModeShift) | (2u << CipherShift)),
        record("EapWep", "KvaCorp", Privacy | Ieee8021x | (2u << Ieee8021xModeShift) | (1u << CipherShift)),
        record("Open", "KvaCafe2", Infrastructure), // a second record of that name
    };
    // The list starts with three stale rows that must be gone afterwards. Eight records give seven
    // rows, because the survey connect profile is left out and the placeholder is shown under the
    // two texts passed in.
    std::vector<ProfileListEntry> rows(3);
    BuildProfileListRows(records, 8, names, "Default", "ANY", rows);
    struct Expected {
        const char *name, *ssid;
        int kind, auth, cipher, privacy, infrastructure;
        // The number counts earlier rows of the same name, so the second "Open" gets 1. Names
        // alone therefore do not identify a row.
        int twin = 0;
    } const expected[] = {
        {"Open", "KvaCafe", 3, 0, 8, 0, 1},     {"Default", "ANY", 1, 0, 8, 0, 1},
        {"Shared", "KvaLab", 3, 1, 9, 1, 0},    {"Wpa2", "KvaHome", 3, 6, 11, 1, 1},
        {"Eap", "KvaCorp", 3, 5, 10, 1, 0},     {"EapWep", "KvaCorp", 3, 7, 9, 1, 0},
        {"Open", "KvaCafe2", 3, 0, 8, 0, 1, 1},
    };
    ASSERT_EQ(7u, rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(expected[k].name, rows[k].name);
        EXPECT_EQ(expected[k].ssid, rows[k].ssid);
        EXPECT_EQ(expected[k].kind, rows[k].kind);
        EXPECT_EQ(names[expected[k].auth], rows[k].authText);
        EXPECT_EQ(names[expected[k].cipher], rows[k].cipherText);
        EXPECT_EQ(expected[k].privacy, rows[k].privacy);
        EXPECT_EQ(expected[k].infrastructure, rows[k].infrastructure);
        EXPECT_EQ(7, rows[k].channel);
        EXPECT_EQ(expected[k].twin, rows[k].twin);
    }
}

TEST(WirelessModeChoice, EntriesAndSelectionBySupportedSet)
{
    // The set decides the entries and the current mode only the selection: 0x07 lists the same
    // three texts for modes 3 and 1, but selects 0 and then 1. The last case finds no entry for
    // mode 5 and gives -1, which must not be used as an index.
    struct Case {
        int supported, current;
        std::vector<std::string> texts;
        int selected;
    } const cases[] = {
        {0x07, 3, {"Auto", "802.11b", "802.11a"}, 0},
        {0x07, 1, {"Auto", "802.11b", "802.11a"}, 1},
        {0x0B, 5, {"802.11b/g", "802.11b", "802.11n/g (20 Mhz)", "802.11n/g (20/40 Mhz)"}, 0},
        {0x14, 6, {"802.11a", "802.11n/a"}, 1},
        {0x14, 9, {"802.11a", "802.11n/a"}, 0},
        {0x04, 5, {"802.11a"}, -1},
    };
    for (const Case& c : cases) {
        // Two entries are there beforehand, so the comparison fails if the function appends
        // instead of replacing.
        std::vector<WirelessModeEntry> entries(2);
        const int selected = BuildWirelessModeEntries(c.supported, c.current, entries);
        std::vector<std::string> texts;
        for (const WirelessModeEntry& e : entries) texts.push_back(e.text.GetString());
        EXPECT_EQ(c.texts, texts) << c.supported;
        EXPECT_EQ(c.selected, selected) << c.supported << " " << c.current;
    }
    // The nines show that all five flags are written, the zeros too. Mode 7 is refused by the
    // return value.
    int flags[5] = {9, 9, 9, 9, 9};
    ASSERT_TRUE(WirelessModeFlags(6, flags));
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1}), std::vector<int>(flags, flags + 5));
    EXPECT_FALSE(WirelessModeFlags(7, flags));
}
