// The rules the site survey and profile list pages share: row orders, the security kind a row
// shows, the survey time text and the classic record a survey row stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "skinui/KavloPageSiteSurveyDlg.h"
#include "skinui/ListRowOrder.h"
#include "skinui/SecurityKindText.h"

namespace {

// Sets just the three values the row orders compare. The channel stays text, so turning it into a
// number is left to the order under test.
NetworkListEntry Network(const char* ssid, const char* channel, int signal)
{
    NetworkListEntry row;
    row.ssid = ssid;
    row.channelText = channel;
    row.signal = signal;
    return row;
}

std::vector<std::string> Ssids(const std::vector<NetworkListEntry>& rows)
{
    std::vector<std::string> ssids;
    for (const NetworkListEntry& row : rows) ssids.push_back(row.ssid.GetString());
    return ssids;
}

// The security-name table as the language texts fill it; entries 12 to 18 the wizard's kinds.
std::vector<CString> Names()
{
    // SecurityKindText receives a pointer without a length, so an entry is known by its position
    // alone. The same word occurs more than once: WEP stands at 2, 9 and 13. Inserting or moving
    // an entry shifts the meaning of those behind it.
    return {"Open",   "Shared", "WEP", "WPA", "WPA-PSK", "WPA2", "WPA2-PSK", "802.1X", "None", "WEP",
            "TKIP",   "AES",    "Disable", "WEP", "WPA-PSK", "WPA", "WPA2-PSK", "WPA2", "802.1X"};
}

} // namespace

TEST(ListRowOrder, ChannelsSortByNumberAndEveryOrderHasItsReverse)
{
    // No two rows share a channel, signal or SSID, so std::sort, which does not keep equal rows in
    // order, has one possible result. The channels count as 11, 6, 0 (empty text) and 1, giving a,
    // c, B, b; compared as text, "11" would come before "6".
    const std::vector<NetworkListEntry> rows = {Network("b", "11", 40), Network("B", "6", 90), Network("a", "", 10),
                                                Network("c", "1", 70)};
    const struct {
        // The pointer's type picks the NetworkListEntry overloads of LessBySsid and GreaterBySsid,
        // which exist for profile rows as well.
        bool (*order)(const NetworkListEntry&, const NetworkListEntry&);
        std::vector<std::string> expected;
    } cases[] = {
        {LessByChannel, {"a", "c", "B", "b"}},  {GreaterByChannel, {"b", "B", "c", "a"}},
        {LessBySignal, {"a", "b", "c", "B"}},   {GreaterBySignal, {"B", "c", "b", "a"}},
        {LessBySsid, {"B", "a", "b", "c"}},     {GreaterBySsid, {"c", "b", "a", "B"}}, // case-sensitive
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // Each case sorts a fresh copy, so its result does not depend on the order the case before
        // it left.
        std::vector<NetworkListEntry> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), cases[i].order);
        EXPECT_EQ(cases[i].expected, Ssids(sorted)) << "case " << i;
    }
}

TEST(ListRowOrder, ChannelNumberTakesOnlyLeadingDigits)
{
    // Reading stops at the first character that is no digit: "36 (5G)" gives 36, while " 6" gives
    // 0 because the space comes first. Null counts as empty text.
    const struct {
        const char* text;
        int number;
    } cases[] = {{"6", 6}, {"11", 11}, {"149", 149}, {"36 (5G)", 36}, {"", 0}, {"auto", 0}, {" 6", 0}, {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.number, ChannelNumber(c.text)) << (c.text ? c.text : "(null)");
}

TEST(ListRowOrder, ProfileRowsSortByNameOrSsid)
{
    // By name the order is Cafe, Office, home, since capitals sort before small letters. By SSID
    // it is KvaAlpha, KvaOffice, KvaZed, which is home, Office, Cafe, so the two keys give
    // opposite orders.
    std::vector<ProfileListEntry> rows(3);
    rows[0].name = "Office";
    rows[0].ssid = "KvaOffice";
    rows[1].name = "Cafe";
    rows[1].ssid = "KvaZed";
    rows[2].name = "home";
    rows[2].ssid = "KvaAlpha";
    auto names = [](const std::vector<ProfileListEntry>& r) {
        std::vector<std::string> out;
        for (const ProfileListEntry& row : r) out.push_back(row.name.GetString());
        return out;
    };
    std::sort(rows.begin(), rows.end(), LessByName);
    EXPECT_EQ((std::vector<std::string>{"Cafe", "Office", "home"}), names(rows));
    std::sort(rows.begin(), rows.end(), GreaterByName);
    EXPECT_EQ((std::vector<std::string>{"home", "Office", "Cafe"}), names(rows));
    // std::sort deduces its comparator's type and cannot choose among overloads, so the cast names
    // the one for profile rows.
    std::sort(rows.begin(), rows.end(), static_cast<bool (*)(const ProfileListEntry&, const ProfileListEntry&)>(LessBySsid));
    EXPECT_EQ((std::vector<std::string>{"home", "Office", "Cafe"}), names(rows));
    std::sort(rows.begin(), rows.end(),
              static_cast<bool (*)(const ProfileListEntry&, const ProfileListEntry&)>(GreaterBySsid));
    EXPECT_EQ((std::vector<std::string>{"Cafe", "Office", "home"}), names(rows));
}

TEST(SecurityKindText, EachAuthenticationAndCipherGivesItsKind)
{
    const std::vector<CString> names = Names();
    // Under "Open" the cipher decides: WEP gives WEP, while None and TKIP give Disable. In the
    // rows with another known name the authentication decides, so "WEP" with "None" is still WEP.
    // Names must match in case too, which is why "wpa2-psk" ends as Disable, like empty text.
    const struct {
        const char *authentication, *cipher, *kind;
    } cases[] = {
        {"Open", "None", "Disable"},  {"Open", "WEP", "WEP"},         {"Open", "TKIP", "Disable"},
        {"Shared", "WEP", "WEP"},     {"WEP", "None", "WEP"},         {"WPA-PSK", "TKIP", "WPA-PSK"},
        {"WPA2-PSK", "AES", "WPA2-PSK"}, {"WPA", "TKIP", "WPA"},      {"WPA2", "AES", "WPA2"},
        {"802.1X", "WEP", "802.1X"},  {"", "", "Disable"},            {"wpa2-psk", "AES", "Disable"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.kind), SecurityKindText(c.authentication, c.cipher, names.data()).GetString())
            << c.authentication << "/" << c.cipher;
    // Without the table there is no name to give, so the result is empty even for a known pair.
    EXPECT_EQ(std::string(), SecurityKindText("Open", "None", nullptr).GetString());
}

TEST(SurveyTime, LocalTimeWithoutLeadingZeros)
{
    // tm_year counts from 1900 and tm_mon from 0, so month 4 is May. With tm_isdst at -1 the
    // library works out daylight saving itself. Starting from local time keeps the expected text
    // independent of the machine's time zone.
    struct tm local = {};
    local.tm_year = 2009 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 12;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const __time64_t time = _mktime64(&local);
    // _mktime64 reports a failed conversion as -1, which would make the comparisons below
    // meaningless.
    ASSERT_NE(-1, time);
    EXPECT_EQ(std::string("9:5:7"), FormatSurveyTime(time).GetString());
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 40;
    EXPECT_EQ(std::string("23:59:40"), FormatSurveyTime(_mktime64(&local)).GetString());
    EXPECT_EQ(std::string("-1:-1:-1"), FormatSurveyTime(-5).GetString()) << "a time before 1970";
}

TEST(SurveyRecordForRow, BssidFirstThenSsidElseNone)
{
    SiteSurveyRecord records[3];
    // The 0xCC fill turns a field that is read without having been set here into noise instead of
    // a convenient zero.
    std::memset(records, 0xCC, sizeof records);
    const unsigned char bssids[3][6] = {{0, 0x24, 1, 0xAA, 0x10, 1}, {0, 0x24, 1, 0xAA, 0x30, 3}, {2, 0, 0, 0, 0, 9}};
    const char* ssids[3] = {"KvaHome", "KvaCafe", "KvaCafe"};
    for (int i = 0; i < 3; ++i) {
        std::memcpy(records[i].bssid, bssids[i], 6);
        // Clears the fill from the whole name field, so no 0xCC bytes follow the name's
        // terminator.
        std::memset(records[i].ssid, 0, sizeof records[i].ssid);
        std::strcpy(records[i].ssid, ssids[i]);
    }
    NetworkListEntry row;
    row.ssid = "KvaHome";
    // The row carries record 0's SSID and record 2's BSSID, so the index returned tells which of
    // the two was tried first.
    std::memcpy(row.bssid, bssids[2], 6);
    EXPECT_EQ(2, FindSurveyRecordForRow(records, 3, row)) << "the BSSID wins over the SSID";
    const unsigned char unknown[6] = {9, 9, 9, 9, 9, 9};
    // No record has this BSSID, so the search falls back to the SSID. Records 1 and 2 are both
    // KvaCafe, and the lower index is returned.
    std::memcpy(row.bssid, unknown, 6);
    row.ssid = "KvaCafe";
    EXPECT_EQ(1, FindSurveyRecordForRow(records, 3, row)) << "the first record of the SSID";
    row.ssid = "kvacafe";
    EXPECT_EQ(-1, FindSurveyRecordForRow(records, 3, row)) << "SSIDs compare exactly";
    row.ssid = "KvaCafe";
    // With a count of 1 just KvaHome is searched, although a KvaCafe lies at index 1 of the array.
    EXPECT_EQ(-1, FindSurveyRecordForRow(records, 1, row)) << "records past the count are not read";
    EXPECT_EQ(-1, FindSurveyRecordForRow(nullptr, 3, row));
}
