/*
 * Checks how link facts become the status line shown to the user, using one table of facts and
 * expected choices and a few round trips of the ampersand doubling. Each row fills a LinkFacts,
 * asks NeedsAdHocLinkRead whether the ad hoc link has to be read, and then compares all that
 * ChooseLinkStatus returns. The status and type texts come from kTexts, so the expected strings
 * name the chosen entry and not a translated wording. No adapter and no shared program state are
 * involved.
 */
#include <gtest/gtest.h>

#include "station/LinkStatusText.h"

namespace {

// The main edition has no mesh-point text.
const LinkStatusTexts kTexts = {
    "HW-OFF",         "RADIO-OFF", "WEP",   "CHECKING", "ASSOCIATED", "ADHOC", "ADHOC-NOLINK",
    "NOT-ASSOCIATED", "IBSS",      "INFRA", ""};

// Bits, so one row can set several facts at once, as the hardware switch row does with kHwOff |
// kRadioOff.
enum Flag { kNone = 0, kHwOff = 1, kRadioOff = 2, kWepMismatch = 4, kAdHocLinked = 8 };

struct Case {
    const char* name;
    // facts
    bool media;
    // Rows without a usable link carry -1 here. With media up and the associated state, -1 alone
    // turns ASSOCIATED into NOT-ASSOCIATED.
    int quality;
    int state;
    int networkType;
    const char* ssid;
    int flags;
    // choice
    const char* status;
    const char* type;
    // The name after doubling: connected rows show "A&B" as "A&&&&B", while the unconnected ad hoc
    // rows double it once, to "A&&B".
    const char* shownSsid;
    bool connected;
    bool relink;
    bool adHocRead;
};

const int kAssociated = ZxLinkState::Associated;
const int kAdHocOrAp = ZxLinkState::AdhocOrAp;
const int kInfra = kLinkNetworkInfrastructure;
const int kAdHoc = kLinkNetworkAdHoc;

// Where several facts hold, the row shows which wins: a key mismatch beats ASSOCIATED while
// connected, but loses to NOT-ASSOCIATED when the media is down.
const Case kCases[] = {
    // Connected: the name is doubled twice for display.
    {"associated", true, 80, kAssociated, kInfra, "A&B", kNone, "ASSOCIATED", "INFRA", "A&&&&B", true, false, false},
    {"associated without quality", true, -1, kAssociated, kInfra, "A&B", kNone, "NOT-ASSOCIATED", "", "", false, true,
     false},
    {"media down, ad hoc type", false, -1, kAssociated, kAdHoc, "A&B", kNone, "NOT-ASSOCIATED", "IBSS", "A&&B", false,
     true, false},
    // Checking forgets the network type, so an infrastructure name is kept.
    {"checking", true, 50, ZxLinkState::Checking, kInfra, "A&B", kNone, "CHECKING", "", "A&&&&B", false, true, false},
    {"ad hoc linked", true, 50, kAdHocOrAp, kAdHoc, "Cell", kAdHocLinked, "ADHOC", "IBSS", "Cell", true, false, true},
    {"ad hoc link lost", true, 50, kAdHocOrAp, kAdHoc, "Cell", kNone, "ADHOC-NOLINK", "IBSS", "Cell", false, true,
     true},
    {"ad hoc not connected", false, -1, kAdHocOrAp, kAdHoc, "Cell", kAdHocLinked, "NOT-ASSOCIATED", "IBSS", "Cell",
     false, true, false},
    {"adapter gone", true, 50, ZxLinkState::Gone, kInfra, "Net", kNone, "NOT-ASSOCIATED", "", "", false, true, false},
    {"radio off state", true, 50, ZxLinkState::RadioOff, kAdHoc, "A&B", kNone, "NOT-ASSOCIATED", "IBSS", "A&&B", false,
     true, false},
    // The radio rows come first and ask for no relink.
    {"hardware switch off", true, 50, kAssociated, kInfra, "Net", kHwOff | kRadioOff, "HW-OFF", "", "", false, false,
     false},
    {"radio off, ad hoc", true, 50, kAdHocOrAp, kAdHoc, "A&B", kRadioOff, "RADIO-OFF", "IBSS", "A&&&&B", false, false,
     false},
    {"key mismatch connected", true, 50, kAssociated, kInfra, "Net", kWepMismatch, "WEP", "INFRA", "Net", true, false,
     false},
    {"key mismatch on ad hoc", true, 50, kAdHocOrAp, kAdHoc, "Cell", kWepMismatch, "WEP", "IBSS", "Cell", true, false,
     false},
    {"key mismatch not connected", false, -1, kAssociated, kInfra, "Net", kWepMismatch, "NOT-ASSOCIATED", "", "", false,
     true, false},
    {"unknown network type", true, 50, kAssociated, 7, "Net", kNone, "ASSOCIATED", "", "Net", true, false, false},
    {"no name", true, 50, kAssociated, kInfra, "", kNone, "ASSOCIATED", "INFRA", "", true, false, false},
};

TEST(LinkStatus, TextsAndConnectionFollowTheFirstMatchingRow)
{
    for (const Case& c : kCases) {
        LinkFacts facts;
        facts.mediaConnected = c.media;
        facts.quality = c.quality;
        facts.state = c.state;
        facts.networkType = c.networkType;
        facts.ssid = c.ssid;
        facts.hwRadioOff = (c.flags & kHwOff) != 0;
        facts.radioOff = (c.flags & kRadioOff) != 0;
        facts.wepKeyMismatch = (c.flags & kWepMismatch) != 0;
        facts.adHocLinked = (c.flags & kAdHocLinked) != 0;

        // Only the three ad hoc rows with no radio or key flag and with media up or lost link
        // expect a read when connected; a key mismatch on ad hoc expects none.
        EXPECT_EQ(c.adHocRead, NeedsAdHocLinkRead(facts)) << c.name;
        const LinkStatusChoice choice = ChooseLinkStatus(facts, kTexts);
        EXPECT_STREQ(c.status, choice.status) << c.name;
        EXPECT_STREQ(c.type, choice.networkType) << c.name;
        EXPECT_STREQ(c.shownSsid, choice.ssid) << c.name;
        EXPECT_EQ(c.connected, choice.connected) << c.name;
        EXPECT_EQ(c.relink, choice.relink) << c.name;
    }
}

TEST(LinkStatus, DisplayDoublingIsUndoneExactly)
{
    EXPECT_EQ("A&&B", DoubleAmpersands("A&B"));
    EXPECT_EQ("A&B", UndoubleAmpersands(DoubleAmpersands("A&B")));
    // A name that already holds two ampersands becomes four and must come back as two, not one.
    EXPECT_EQ("A&&B", UndoubleAmpersands(DoubleAmpersands("A&&B")));
    // Two rounds each way, as for a connected name: "&" grows to "&&" and "&&&&", then shrinks to
    // "&&" and "&".
    EXPECT_EQ("&", UndoubleAmpersands(UndoubleAmpersands(DoubleAmpersands(DoubleAmpersands("&")))));
}

} // namespace
