// The XP link information page on the default scenario: the station view's link reading and
// the driver's security, type and channel answers, for links the XP link engine made.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include "skinui/KavloPageLinkInfoDlg.h"
#include "station/LinkStatusText.h"
#include "station/tests/LinkTestSupport.h"
#include "xp/XpLinkEngine.h"
#include "xp/XpLinkInfoRules.h"

namespace {

using xpskin::XpSkinWindowTest;

// The controls that RefreshLink must empty when there is no link. The clearing test checks each of
// them, so a new value field on the page belongs here as well.
const int kValueFields[] = {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1044};

class XpLinkInfoPage : public XpSkinWindowTest {
protected:
    CKavloPageLinkInfoDlg& Page() { return *m_main->m_pLinkInfoPage; }
    // Links the record and takes the link reading the station view takes on its refresh.
    void LinkAndRead(const ProfileRecord& record)
    {
        // The order matters: the link is requested, the simulated air settles, and only then is
        // the reading taken. The record goes straight to the link engine and is not stored, so it
        // cannot supply a profile name to the page.
        DoLinkProfile(&record, record.szProfileName);
        SimAir_Settle();
        ReadLink();
    }
    static void ReadLink()
    {
        // Fills the same globals that RefreshLink works from and turns the result into the 0 or 1
        // held in g_bConnected. The page is not refreshed here, so a test can change the state in
        // between.
        g_bConnected = GetLinkStatusText(g_szLinkStatusText, g_szLinkNetType, g_szLinkSsid, g_abLinkBssid) ? 1 : 0;
    }
    std::string Field(int id) { return Item(&Page(), id); }
    // Puts a text in the fields that the page would not produce. A field that RefreshLink skips
    // still shows it, which tells "cleared" or "rewritten" apart from "never touched".
    void FillWithSentinels()
    {
        for (int id : kValueFields) ::SetDlgItemTextA(Page().m_hWnd, id, "<sentinel>");
    }
};

// The default flag is added because the page takes its profile name from the default row, not from
// just any stored row for the network.
ProfileRecord StoredDefault(const char* name, const char* ssid)
{
    ProfileRecord record = linktest::Record(name, ssid, true, kProfileChannelAuto);
    record.dwFlags |= ProfileFlags::Default;
    return record;
}

TEST_F(XpLinkInfoPage, SecurityAndAuthenticationComeFromTheDriversAuthenticationModeAndWepState)
{
    // The two WEP rows differ in the shared-key argument: true must show "Shared" and false
    // "Open", while the security name is "WEP" for both. WPA2-PSK also shows "Open", since its key
    // exchange is not a shared-key authentication.
    const struct {
        const char* name;
        ProfileRecord record;
        const char *ssid, *bssid, *channel, *security, *authentication;
    } cases[] = {
        {"WPA2-PSK",
         linktest::PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery",
                             kProfileChannelAuto),
         "KvaHome", "00:24:01:AA:10:01", "6", "WPA2-PSK", "Open"},
        {"shared-key WEP",
         linktest::WepRecord("Lab", "KvaLab", true, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                             kProfileChannelAuto),
         "KvaLab", "00:24:01:AA:50:05", "9", "WEP", "Shared"},
        {"open WEP",
         linktest::WepRecord("Legacy", "KvaLegacy", false, 0, {0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, kProfileChannelAuto),
         "KvaLegacy", "00:24:01:AA:40:04", "3", "WEP", "Open"},
    };
    CKavloPageMainUIDlg& main = Open();
    ASSERT_NE(nullptr, main.m_pLinkInfoPage);
    for (const auto& c : cases) {
        LinkAndRead(c.record);
        // Without a link the page would only clear its fields, so the case stops here instead of
        // reporting every field as wrong.
        ASSERT_EQ(1, g_bConnected) << c.name;
        FillWithSentinels();
        Page().RefreshLink();
        EXPECT_EQ(c.ssid, Field(1017)) << c.name;
        EXPECT_EQ(c.bssid, Field(1018)) << c.name;
        EXPECT_EQ("Infrastructure", Field(1019)) << c.name;
        EXPECT_EQ(c.security, Field(1021)) << c.name;
        EXPECT_EQ(c.authentication, Field(1032)) << c.name;
        EXPECT_EQ(c.channel, Field(1022)) << c.name;
        // No stored profile names the network: the profile name stays empty.
        EXPECT_EQ("", Field(1016)) << c.name;
        // These last checks leave the exact text open: one field must contain a percent sign, and
        // the others must merely have been rewritten.
        EXPECT_NE(std::string::npos, Field(1036).find('%')) << c.name;
        EXPECT_NE("<sentinel>", Field(1044)) << c.name;
        EXPECT_NE("<sentinel>", Field(1033)) << c.name;
        EXPECT_NE("<sentinel>", Field(1034)) << c.name;
    }
}

TEST_F(XpLinkInfoPage, TheProfileNameIsTheDefaultRowOfTheLinkedNetworkOrThePlaceholder)
{
    // The three rows cover a default profile for the linked SSID, the placeholder, which fits any
    // network and is shown by its translated name, and a default profile for another SSID, which
    // must give an empty name.
    const struct {
        const char* name;
        ProfileRecord stored;
        const char* shown;
    } cases[] = {
        {"its own profile", StoredDefault("At home", "KvaHome"), "At home"},
        {"the placeholder", StoredDefault(kPlaceholderDefaultProfileName, kPlaceholderDefaultSsid), "Default text"},
        {"another network's profile", StoredDefault("Office", "KvaOffice"), ""},
    };
    // The linked record is called "Home" while the matching stored one is called "At home". The
    // expected "At home" therefore proves that the name comes from the store and not from the
    // record that made the link.
    const ProfileRecord home = linktest::PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                                   "correct horse battery", kProfileChannelAuto);
    for (const auto& c : cases) {
        ASSERT_TRUE(EnsureProfileKeys());
        ASSERT_TRUE(WriteProfile(&c.stored, 1));
        Open();
        LinkAndRead(home);
        FillWithSentinels();
        Page().RefreshLink();
        EXPECT_EQ(c.shown, Field(1016)) << c.name;
        EXPECT_EQ("KvaHome", Field(1017)) << c.name;
        // Closes the window so that the next case opens a new one after its own profile has been
        // stored.
        m_main.reset();
    }
}

TEST_F(XpLinkInfoPage, WithoutTheLinkOrTheDriverEveryFieldIsCleared)
{
    Open();
    LinkAndRead(linktest::PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes,
                                    "correct horse battery", kProfileChannelAuto));
    ASSERT_EQ(1, g_bConnected);
    // Each pass removes one condition only. The first has a link but no driver; the second sets
    // the driver flag back to 1 and drops the link. Either one alone must clear the page.
    for (const char* why : {"driver not initialised", "no link"}) {
        FillWithSentinels();
        if (std::string(why) == "no link") {
            bProtocolDriverInitialized = 1;
            g_bConnected = 0;
        } else {
            bProtocolDriverInitialized = 0; // the view still reports the link
        }
        Page().RefreshLink();
        for (int id : kValueFields) EXPECT_EQ("", Field(id)) << why << " " << id;
        EXPECT_EQ(0, g_bWlanConnected) << why << ": the trend chart sees no link either";
    }
}

TEST(XpLinkSecurityNames, EveryAuthenticationModeAndTheWepState)
{
    // WEP being on decides the security name whatever the mode: WPA2-PSK gives 16 without it and
    // 13 with it. Shared mode gives 13 even with WEP off and is the only mode with authentication
    // index 1. An unknown mode such as 99 is treated like open, giving 12 and 0.
    const struct {
        uint32_t mode;
        bool wep;
        int security, authentication;
    } cases[] = {
        {kNdisAuthOpen, false, 12, 0},    {kNdisAuthOpen, true, 13, 0},        {kNdisAuthShared, false, 13, 1},
        {kNdisAuthShared, true, 13, 1},   {kNdisAuthAutoSwitch, false, 12, 0}, {kNdisAuthWpa, false, 15, 0},
        {kNdisAuthWpaPsk, false, 14, 0},  {kNdisAuthWpaNone, false, 14, 0},    {kNdisAuthWpa2, false, 17, 0},
        {kNdisAuthWpa2Psk, false, 16, 0}, {kNdisAuthWpa2Psk, true, 13, 0},     {99, false, 12, 0},
    };
    for (const auto& c : cases) {
        const SecurityNameIndices names = XpLinkSecurityNames(c.mode, c.wep);
        EXPECT_EQ(c.security, names.security) << c.mode << " " << c.wep;
        EXPECT_EQ(c.authentication, names.authentication) << c.mode << " " << c.wep;
    }
}

} // namespace
