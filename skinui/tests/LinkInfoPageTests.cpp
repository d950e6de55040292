#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/tests/TestFolder.h"
#include "classlib/CDialog.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageAdapterDlg.h"
#include "skinui/KavloPageDatarateDlg.h"
#include "skinui/KavloPageLinkInfoDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinLibrary.h"
#include "station/tests/LinkTestSupport.h"

// The link information page, the trend chart and the adapter page on the simulated adapter and
// its Native Wi-Fi service (the default scenario unless a test loads another).
namespace {

using namespace linktest;

std::string Text(HWND window, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

class SkinStationPages : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        g_strSelectedAdapterText = "KVA-4410 Wireless LAN USB Adapter";
        g_LangTable.IDS_VAL_INFRA = "Infrastructure";
        g_LangTable.IDS_VAL_ADHOC = "Ad Hoc";
        g_LangTable.IDS_LAB_TRANS_SPEED = "Link Speed:";
        g_LangTable.IDS_LAB_RECV_SPEED = "Receive Speed:";
        g_bWlanConnected = 0;
        g_bLinkStateFour = 0;
    }
    void TearDown() override
    {
        m_main.reset();
        g_strSelectedAdapterText = "";
        std::memset(g_szLinkSsid, 0, sizeof g_szLinkSsid);
        LinkTest::TearDown();
    }

    // Links the adapter through the WLAN-service road and tells the page what the shell's timer
    // would have read of the link.
    void LinkWith(ProfileRecord record, const char* bssid)
    {
        ASSERT_TRUE(ZX_ACM_LinkZxlProfileNew(&record, record.szProfileName, record.szSsid, 1, 0));
        SimAir_Settle();
        ASSERT_TRUE(ZX_GetStatusMediaStatus()) << SimAirJournalText("# ");
        std::strcpy(g_szLinkSsid, record.szSsid);
        unsigned values[6] = {};
        std::sscanf(bssid, "%x:%x:%x:%x:%x:%x", &values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
        for (int i = 0; i < 6; ++i) g_abLinkBssid[i] = static_cast<BYTE>(values[i]);
    }

    CKavloPageMainUIDlg& Open()
    {
        m_main.reset(new CKavloPageMainUIDlg(&m_parent));
        EXPECT_TRUE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
        return *m_main;
    }
    CKavloPageLinkInfoDlg& Page() { return *m_main->m_pLinkInfoPage; }
    std::string Value(int id) { return Text(Page().m_hWnd, id); }

    HostWindow m_parent;
    std::unique_ptr<CKavloPageMainUIDlg> m_main;
};

const int kValueIds[] = {1016, 1017, 1018, 1019, 1021, 1022, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1044};

} // namespace

TEST_F(SkinStationPages, LinkedWpa2PersonalNetworkShowsItsProfileAddressTypeChannelSecurityAndMode)
{
    LinkWith(PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", 6),
             "00:24:01:AA:10:01");
    Open();
    ProfileListEntry home;
    home.kind = kProfileRowDefault;
    home.name = "Home";
    home.ssid = "KvaHome";
    m_main->m_pProfilePage->m_rows = {home};
    ASSERT_TRUE(Page().m_wlan.IsInterfaceKnown()) << "the adapter's interface is found by its description";
    Page().RefreshLink();
    EXPECT_EQ(1, g_bWlanConnected);
    EXPECT_EQ("Home", Value(1016));
    EXPECT_EQ("KvaHome", Value(1017));
    EXPECT_EQ("00:24:01:AA:10:01", Value(1018));
    EXPECT_EQ("Infrastructure", Value(1019));
    EXPECT_EQ("6", Value(1022));
    EXPECT_EQ("WPA2-PSK", Value(1021));
    EXPECT_EQ(std::string(g_pSecurityNames[0]), Value(1032)) << "the IDS_VAL_OPEN text";
    EXPECT_EQ("N", Value(1033));
    EXPECT_EQ("0 Kbps", Value(1030)) << "the first tick after the page is shown";
    EXPECT_EQ("0 Kbps", Value(1031));
    EXPECT_NE(std::string::npos, Value(1044).find("Mbps"));
    EXPECT_FALSE(Value(1020).empty()) << "the transmit row is hidden but filled";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(Page().m_hWnd, 1020)));
    EXPECT_EQ("Link Speed:", Value(1042)) << "the receive row carries the transmit caption";
    int signal = 0, quality = 0;
    ZX_GetStatusSignalInfo(&signal, &quality);
    EXPECT_EQ(std::to_string(quality) + "%", Value(1036));
    EXPECT_EQ(BarLevel(signal), Page().m_barSignal.GetLevel());
    EXPECT_EQ(BarLevel(quality), Page().m_barQuality.GetLevel());
    EXPECT_GT(Page().m_barSignal.GetLevel(), 0u);

    // A default profile of another SSID names nothing.
    m_main->m_pProfilePage->m_rows[0].ssid = "KvaOffice";
    Page().RefreshLink();
    EXPECT_EQ("", Value(1016));

    // While the radio is reported off no rate is read.
    g_bLinkStateFour = 1;
    SimAir_ClearJournal();
    Page().RefreshLink();
    EXPECT_EQ("", Value(1044));
    EXPECT_EQ("B", Value(1033));
    EXPECT_EQ(0, CountCalls("ZX_GetStatusDynamicRate"));
}

TEST_F(SkinStationPages, SharedKeyWepAndOpenLinksShowTheirSecurityTexts)
{
    LinkWith(WepRecord("Lab", "KvaLab", true, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 9), "00:24:01:AA:50:05");
    Open();
    Page().RefreshLink();
    EXPECT_EQ("WEP", Value(1021));
    EXPECT_EQ(std::string(g_pSecurityNames[1]), Value(1032)) << "the IDS_VAL_SHARE text";
    EXPECT_EQ("", Value(1016)) << "no profile rows";

    ZX_Disassociate();
    LinkWith(Record("Cafe", "KvaCafe", true, 11), "00:24:01:AA:30:03");
    Page().RefreshLink();
    EXPECT_EQ(std::string(g_pSecurityNames[12]), Value(1021)) << "the IDS_VAL_DISABLE text";
    EXPECT_EQ(std::string(g_pSecurityNames[0]), Value(1032)) << "the IDS_VAL_OPEN text";
}

TEST_F(SkinStationPages, ThroughputAndPacketTotalsRestartWhenTheDriverRestartsItsCounters)
{
    LinkWith(PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", 6),
             "00:24:01:AA:10:01");
    Open();
    Page().RefreshLink();
    SimAir_AdvanceClock(10000);
    Page().RefreshLink();
    EXPECT_NE("0 Kbps", Value(1031)) << "ten seconds of traffic";
    EXPECT_GT(std::atoi(Value(1035).c_str()), 300);
    ASSERT_TRUE(SimAir_FireEvent("counters-reset"));
    Page().RefreshLink();
    EXPECT_EQ("0 Kbps", Value(1030)) << "no wrapped difference";
    EXPECT_EQ("0 Kbps", Value(1031));
    // The simulation's counters go on in real time: at most a frame or two since the restart.
    EXPECT_LE(std::atoi(Value(1034).c_str()), 2);
    EXPECT_LE(std::atoi(Value(1035).c_str()), 2);
}

TEST_F(SkinStationPages, ALostLinkEmptiesEveryValueAndBothBars)
{
    LinkWith(PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", 6),
             "00:24:01:AA:10:01");
    Open();
    Page().RefreshLink();
    ASSERT_EQ("KvaHome", Value(1017));
    ASSERT_TRUE(SimAir_FireEvent("link-loss 60000"));
    Page().RefreshLink();
    EXPECT_EQ(0, g_bWlanConnected);
    for (int id : kValueIds) EXPECT_EQ("", Value(id)) << id;
    EXPECT_EQ(0u, Page().m_barSignal.GetLevel());
    EXPECT_EQ(0u, Page().m_barQuality.GetLevel());
}

TEST_F(SkinStationPages, ThePageTimerRunsOnlyWhileThePageIsInFront)
{
    Open();
    CKavloPageLinkInfoDlg& page = Page();
    m_main->m_pTabSerial->ShowPage(m_main->m_pAdapterPage);
    EXPECT_FALSE(page.IsTimerRunning());
    EXPECT_FALSE(::KillTimer(page.m_hWnd, CKavloPageLinkInfoDlg::kRefreshTimer)) << "no timer to kill";
    m_main->m_pTabSerial->ShowPage(&page);
    EXPECT_TRUE(page.IsTimerRunning());
    m_main->m_pTabSerial->ShowPage(m_main->m_pSiteSurveyPage);
    EXPECT_FALSE(::KillTimer(page.m_hWnd, CKavloPageLinkInfoDlg::kRefreshTimer));
}

// Hidden to the tray, the window shows nothing: the page in front stops polling at its next
// tick and starts again, as when the page is shown, when the window comes back.
TEST_F(SkinStationPages, ThePageStopsPollingWhileTheMainWindowIsHiddenAndPollsAgainWhenItIsShown)
{
    Open();
    CKavloPageLinkInfoDlg& page = Page();
    const auto tick = [&] { page.SendMessage(WM_TIMER, CKavloPageLinkInfoDlg::kRefreshTimer); };
    m_main->ShowWindow(SW_SHOW);
    ASSERT_TRUE(::IsWindowVisible(page.m_hWnd));
    ASSERT_TRUE(page.IsTimerRunning());
    page.Static(1022).SetText("#sentinel");
    tick();
    EXPECT_NE("#sentinel", Value(1022)) << "a shown page refreshes";
    EXPECT_TRUE(page.IsTimerRunning());

    m_main->ShowWindow(SW_HIDE);
    page.Static(1022).SetText("#sentinel");
    tick();
    EXPECT_EQ("#sentinel", Value(1022)) << "nothing is refreshed off screen";
    EXPECT_FALSE(page.IsTimerRunning());
    EXPECT_FALSE(::KillTimer(page.m_hWnd, CKavloPageLinkInfoDlg::kRefreshTimer)) << "no timer to kill";

    m_main->ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.IsTimerRunning());
    tick();
    EXPECT_NE("#sentinel", Value(1022));

    // Another page in front: showing the window again starts no timer for this one.
    m_main->ShowWindow(SW_HIDE);
    tick();
    ASSERT_FALSE(page.IsTimerRunning());
    m_main->m_pTabSerial->ShowPage(m_main->m_pAdapterPage);
    m_main->ShowWindow(SW_SHOW);
    EXPECT_FALSE(page.IsTimerRunning());
    EXPECT_FALSE(::KillTimer(page.m_hWnd, CKavloPageLinkInfoDlg::kRefreshTimer));
    m_main->m_pTabSerial->ShowPage(&page);
    EXPECT_TRUE(page.IsTimerRunning());
}

namespace {
// Plays the user on a skin popup once its modal loop is about to run: Enter and Esc, the two
// commands they stand for, then a click on the popup's close button, all queued in that order,
// so that the loop handles them one after the other. Nothing waits for a timer or for the popup
// to become the active window (another program's window may hold the activation).
struct PopupPlay {
    int closeButton = 0;
    bool reached = false;
};
PopupPlay g_play;

INT_PTR PlayPopup(CDialog& popup, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    HWND window = popup.m_hWnd;
    HWND close = ::GetDlgItem(window, g_play.closeButton);
    if (!close) return IDCANCEL; // not the popup the test plays
    g_play.reached = true;
    ::PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageA(window, WM_COMMAND, IDOK, 0);
    ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(g_play.closeButton, BN_CLICKED), reinterpret_cast<LPARAM>(close));
    return KVA_MODAL_RUN;
}

// Plays every popup shown during its life (PlayPopup).
class ScopedPopupPlay {
public:
    explicit ScopedPopupPlay(int closeButton)
    {
        g_play = PopupPlay();
        g_play.closeButton = closeButton;
        m_previous = KvaSetModalDialogHook(PlayPopup);
    }
    ~ScopedPopupPlay() { KvaSetModalDialogHook(m_previous); }

private:
    KvaModalDialogHook m_previous;
};
} // namespace

TEST_F(SkinStationPages, TrendChartShowsKilobitsWhileLinkedZeroAfterALossAndOnlyItsCloseButtonEndsIt)
{
    LinkWith(PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", 6),
             "00:24:01:AA:10:01");
    Open();
    CKavloPageDatarateDlg chart;
    {
        ScopedResourceHandle skin(g_hKavloIMG);
        ASSERT_TRUE(chart.Create(CKavloPageDatarateDlg::IDD, nullptr));
    }
    g_bWlanConnected = 1;
    chart.Refresh();
    EXPECT_EQ("0", Text(chart.m_hWnd, 1014)) << "the first reading";
    SimAir_AdvanceClock(1000);
    chart.Refresh();
    // One second of the simulation: 3000 bytes sent (24 kbit/s), 12000 received (96 kbit/s),
    // give or take the real time between the readings.
    EXPECT_GE(std::atoi(Text(chart.m_hWnd, 1014).c_str()), 24);
    EXPECT_GE(std::atoi(Text(chart.m_hWnd, 1015).c_str()), 96);
    g_bWlanConnected = 0;
    chart.Refresh();
    EXPECT_EQ("0", Text(chart.m_hWnd, 1014));
    EXPECT_EQ("0", Text(chart.m_hWnd, 1015));
    chart.DestroyWindow();

    CKavloPageDatarateDlg modal;
    {
        ScopedPopupPlay play(1013);
        ScopedResourceHandle skin(g_hKavloIMG);
        EXPECT_EQ(0, modal.DoModal()) << "the close button gives 0";
    }
    EXPECT_TRUE(g_play.reached);
    // Had Enter or Esc ended it, the close click queued after them would have found it gone.
    EXPECT_TRUE(modal.m_bEnded) << "Enter and Esc leave it open";
}

TEST_F(SkinStationPages, AdapterPageShowsModeThreeAsEntryZeroAndSaveWritesWhatDiffersEveryTime)
{
    TestFolder folder;
    folder.write("psm.ini", "[Adapter]\nPowerSaveMode = 3\nWmmQos = 0\n");
    const std::string scenario = folder.file("psm.ini");
    ASSERT_TRUE(SimAir_LoadScenario(scenario.c_str()));
    ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
    ASSERT_TRUE(ZX_Initialize(0));
    unsigned char qos = 0;
    int apsd = 0;
    ASSERT_TRUE(ZX_Set_WMM_QoS_APSD(0, 5)); // an APSD word that Save must hand back unchanged
    Open();
    CKavloPageAdapterDlg& page = *m_main->m_pAdapterPage;
    m_main->OnAdapter();
    ASSERT_TRUE(::IsWindowVisible(page.m_hWnd));
    EXPECT_EQ(0, page.m_comboPowerSave.GetCurSel());
    EXPECT_EQ(3, page.m_nPowerSaveMode);
    EXPECT_EQ(BST_UNCHECKED, page.m_chkWmmQos.GetCheck());
    SimAir_ClearJournal();
    for (int press = 0; press < 2; ++press) page.SendMessage(WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    EXPECT_EQ(2, CountCalls("ZX_SetPowerSaveMode(0)")) << "compared with the last show each time";
    EXPECT_EQ(0, CountCalls("ZX_Set_WMM_QoS_APSD")) << "the WMM box is unchanged";
    EXPECT_EQ(0, ZX_GetPowerSaveMode());

    page.m_chkWmmQos.SetCheck(BST_CHECKED);
    SimAir_ClearJournal();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    EXPECT_EQ(1, CountCalls("ZX_Set_WMM_QoS_APSD(1, 5)"));
    ASSERT_TRUE(ZX_Get_WMM_QoS_APSD(&qos, &apsd));
    EXPECT_EQ(1, qos);
    EXPECT_EQ(5, apsd);
}

TEST_F(SkinStationPages, AdapterPageTakesATypedPowerSavingTextOnlyWhenItNamesAnEntry)
{
    g_LangTable.IDS_MSG_POWERSAVE_NOT_LISTED = "not a listed mode";
    const KvaMessageBoxHook previous = KvaSetMessageBoxHook(RecordMessageBox);
    Open();
    CKavloPageAdapterDlg& page = *m_main->m_pAdapterPage;
    const struct {
        const char* typed;
        int mode; // -1: refused, nothing saved
    } cases[] = {
        {"Not a mode", -1},
        {"", -1},
        {"Maximum Power Saving", 1},
        {"fast power saving", 2},
    };
    // Typed with the list's selection cleared (as typing leaves it) and over the selection the
    // page set (as a text set into the box leaves it).
    for (const bool selectionCleared : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (selectionCleared ? ", selection cleared" : ", over the selection"));
            ASSERT_TRUE(ZX_SetPowerSaveMode(0));
            ASSERT_TRUE(ZX_Set_WMM_QoS_APSD(0, 0));
            m_main->OnAdapter();
            page.RefreshSettings(); // as the page's next show reads the adapter again
            ASSERT_EQ(0, page.m_comboPowerSave.GetCurSel());
            page.m_chkWmmQos.SetCheck(BST_CHECKED); // a change the refusal must not save either
            if (selectionCleared) page.m_comboPowerSave.SetCurSel(-1);
            ::SetWindowTextA(page.m_comboPowerSave.m_hWnd, c.typed);
            RecordedBoxes().clear();
            SimAir_ClearJournal();
            page.SendMessage(WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
            unsigned char qos = 0xCC;
            int apsd = 0;
            ASSERT_TRUE(ZX_Get_WMM_QoS_APSD(&qos, &apsd));
            if (c.mode < 0) {
                ASSERT_EQ(1u, RecordedBoxes().size());
                EXPECT_EQ("not a listed mode", RecordedBoxes()[0].text);
                EXPECT_EQ(0, CountCalls("ZX_SetPowerSaveMode"));
                EXPECT_EQ(0, CountCalls("ZX_Set_WMM_QoS_APSD"));
                EXPECT_EQ(0, qos);
            } else {
                EXPECT_TRUE(RecordedBoxes().empty());
                EXPECT_EQ(c.mode, ZX_GetPowerSaveMode());
                EXPECT_EQ(c.mode, page.m_comboPowerSave.GetCurSel());
                EXPECT_EQ(1, qos);
            }
        }
    KvaSetMessageBoxHook(previous);
}

TEST_F(SkinStationPages, AdapterPageWpsBoxEnablesTheTwoRadiosUntilTheNextShowAndAClosedPopupKeepsThePage)
{
    Open();
    CKavloPageAdapterDlg& page = *m_main->m_pAdapterPage;
    m_main->OnAdapter();
    EXPECT_FALSE(page.m_radioPbc.IsWindowEnabled());
    EXPECT_FALSE(page.m_radioPinDevice.IsWindowEnabled());
    EXPECT_TRUE(::IsWindowVisible(page.m_radioPbc.m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(page.m_radioPinDevice.m_hWnd));
    EXPECT_FALSE(HasVisibleStyle(&page.m_radioPinAp)) << "the AP-PIN radio stays hidden";
    page.m_chkWps.SetCheck(BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1009, BN_CLICKED), 0);
    EXPECT_TRUE(page.m_radioPbc.IsWindowEnabled());
    EXPECT_TRUE(page.m_radioPinDevice.IsWindowEnabled());

    // The push-button popup closed with its close button: the adapter page stays in front.
    {
        ScopedPopupPlay play(1002);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(1010, BN_CLICKED), 0);
    }
    EXPECT_TRUE(g_play.reached);
    EXPECT_TRUE(::IsWindowVisible(page.m_hWnd));
    EXPECT_FALSE(page.AnyPopupOpen());

    m_main->OnLinkInfo();
    m_main->OnAdapter();
    EXPECT_EQ(BST_UNCHECKED, page.m_chkWps.GetCheck());
    EXPECT_FALSE(page.m_radioPbc.IsWindowEnabled());
    EXPECT_FALSE(page.m_radioPinDevice.IsWindowEnabled());
}
