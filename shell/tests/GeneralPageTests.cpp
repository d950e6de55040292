/*
 * Runs the General page as a live window in a hidden host and compares its control texts, styles
 * and bar positions with a simulated adapter whose settings are known. The fixture resets shared
 * globals, loads a scenario and starts the adapter; a test then links, takes the link snapshot,
 * creates the page and refreshes it, in that order. Switches and stored values that the page reads
 * while it is created have to be set before Create. Driver calls are checked through the
 * simulator's journal, which is cleared just before the step under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDocTemplate.h"
#include "classlib/CDocument.h"
#include "classlib/tests/TestSupport.h"
#include "shell/MainFrame.h"
#include "shell/ShellResources.h"
#include "shell/WLanSetView.h"
#include "shell/ZxWLanDoc.h"
#include "shell/ZxWLanView.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkStatusText.h"
#include "station/WLanGeneralPage.h"

// The station view's General page as a real window on template 131, on the simulated
// adapter: what it shows for a link, without one and with the radio switched off, the
// transmit power settings, the IP renewal, and its row in the adapter view's page refresh.
namespace {

// The two networks differ in rate, signal and subnet, so a value of one cannot pass for the other.
// Both are open, so Link needs only the SSID.
const char kScenario[] = "[Adapter]\n"
                         "[Network:Fast]\nSSID = KvaFast\nBSSID = 00:24:01:AA:90:01\nChannel = 6\nSignal = 90\n"
                         "Phy = n\nSecurity = open\nAddress = 10.20.30.57\nMask = 255.255.255.0\n"
                         "Gateway = 10.20.30.1\n"
                         "[Network:Slow]\nSSID = KvaSlow\nBSSID = 00:24:01:AA:90:02\nChannel = 1\nSignal = 60\n"
                         "Phy = b\nSecurity = open\nAddress = 10.20.40.57\nMask = 255.255.0.0\n"
                         "Gateway = 10.20.40.1\n";

// Every control the page writes a value into.
const int kValueControls[] = {
    IDC_GENERAL_STATUS,
    IDC_GENERAL_SPEED,
    IDC_GENERAL_TYPE,
    IDC_GENERAL_ENCRYPTION,
    IDC_GENERAL_SSID,
    IDC_GENERAL_SIGNAL_PERCENT,
    IDC_GENERAL_QUALITY_PERCENT,
    IDC_GENERAL_MAC,
    IDC_GENERAL_IP,
    IDC_GENERAL_MASK,
    IDC_GENERAL_GATEWAY,
    IDC_GENERAL_THROUGHPUT,
    IDC_GENERAL_TXPOWER,
};

std::string Journal(const char* prefix = "ZX_")
{
    return SimAirJournalText(prefix);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Runs before and after each test because these globals outlive the page. Creating a page with the
// default configuration, for example, leaves g_bShowThroughput at 1.
void ResetGeneralPageState()
{
    g_bGeneralFirstRefresh = 0;
    g_bShowThroughput = 0;
    g_bShowCcxTxPower = 0;
    g_nTxPowerPercent = 0;
    g_bStatusRefreshBusy = 0;
    g_bShowTxPowerPercentage = 0;
}

class GeneralPage : public ::testing::Test {
protected:
    // The OS value is saved before the reset can touch it, and the scenario is loaded before the
    // adapter is chosen and initialized. If an ASSERT fails here, gtest skips the test body but
    // still runs TearDown, so Destroy must cope with a page and host that were not made.
    void SetUp() override
    {
        m_savedOs = g_nOSVersion;
        ResetSharedStateToStart();
        ResetGeneralPageState();
        g_nOSVersion = kOsWin7X64;
        g_nChipType = 5;
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        m_scenarioFolder.write("Scenario.ini", kScenario);
        ASSERT_TRUE(SimAir_LoadScenario(m_scenarioFolder.file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        // The adapter was started directly through ZX_Initialize, so the program's own flag is set
        // by hand. With 0 here the page would show zero addresses and no MAC.
        bProtocolDriverInitialized = 1;
        // Cleared last, so that the start-up calls above do not show up in a test's journal.
        SimAir_ClearJournal();
    }
    // The windows go before the globals are reset, so the page is not torn down over changed
    // state.
    void TearDown() override
    {
        Destroy();
        ResetGeneralPageState();
        ResetSharedStateToStart();
        g_nOSVersion = m_savedOs;
        PumpMessages();
    }

    // Drops any earlier page first, which lets a test call it in a loop and get a new page for
    // each case. It uses EXPECT because ASSERT needs a function that returns void.
    CWLanGeneralPage& Create()
    {
        Destroy();
        m_host = std::make_unique<HostWindow>(620, 460);
        m_page = std::make_unique<CWLanGeneralPage>();
        EXPECT_TRUE(m_page->CreatePage(m_host.get()));
        m_page->ShowWindow(SW_SHOW); // the host stays hidden: the tests read styles and texts
        return *m_page;
    }
    // The page goes before the host that is its parent. The null and handle checks make a second
    // call, or a call before Create, do nothing.
    void Destroy()
    {
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
    }

    // Links the adapter to an open network on the driver road and takes the tray's snapshot.
    void Link(const char* ssid)
    {
        ZX_SetNetworkType(1);
        ZX_SetSSID(ssid);
        // The link request is settled first, so the snapshot describes the finished link and not
        // the attempt.
        SimAir_Settle();
        TakeSnapshot();
    }
    static void TakeSnapshot()
    {
        // Fills the four shared link buffers and turns the result into exactly 0 or 1. It has to
        // be repeated when a global that affects the link text changes after Link, as in the
        // radio-off test.
        g_bConnected = GetLinkStatusText(g_szLinkStatusText, g_szLinkNetType, g_szLinkSsid, g_abLinkBssid) ? 1 : 0;
    }

    // Values the refresh must overwrite.
    void FillSentinels()
    {
        for (int id : kValueControls) m_page->SetDlgItemText(id, "#sentinel#");
    }
    // The sentinels go in first, so an empty text afterwards proves that the refresh blanked the
    // control, and a remaining sentinel proves that it did nothing. The journal then holds the
    // calls made since this refresh began.
    void Refresh(BOOL force = TRUE)
    {
        FillSentinels();
        SimAir_ClearJournal();
        m_page->RefreshStatus(force);
    }
    std::string Text(int id) const
    {
        // Zeroed, so a control that is empty or does not exist reads as an empty string.
        char text[256] = {};
        ::GetDlgItemTextA(m_page->m_hWnd, id, text, sizeof text);
        return text;
    }
    // Reads the control's own style. IsWindowVisible would be false for every control here, since
    // it also looks at the parents and the host is hidden.
    bool Shown(int id) const { return HasVisibleStyle(::GetDlgItem(m_page->m_hWnd, id)); }
    int BarPosition(int id) const
    {
        return static_cast<int>(::SendDlgItemMessageA(m_page->m_hWnd, id, PBM_GETPOS, 0, 0));
    }
    // Sends the notification a real button would send its parent. SendMessage returns only after
    // the handler has run, so results can be checked at once.
    void Click(int id) const
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(m_page->m_hWnd, id)));
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_scenarioFolder;
    // Declared before m_page, so implicit destruction, which runs in reverse order, also removes
    // the page first.
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanGeneralPage> m_page;
    int m_savedOs = 0;
};

} // namespace

TEST_F(GeneralPage, LinkedStationShowsTheLinkTheAdapterAndItsAddress)
{
    Link("KvaFast");
    ASSERT_EQ(1, g_bConnected);
    Create();
    Refresh();

    EXPECT_EQ("Associated", Text(IDC_GENERAL_STATUS));
    EXPECT_EQ("KvaFast", Text(IDC_GENERAL_SSID));
    EXPECT_EQ("Infrastructure", Text(IDC_GENERAL_TYPE));
    EXPECT_EQ("None", Text(IDC_GENERAL_ENCRYPTION));
    // Both rates appear because SetUp chose chip type 5; the next test uses type 1 and gets a
    // single rate.
    EXPECT_EQ("Tx:150 Mbps Rx:130 Mbps", Text(IDC_GENERAL_SPEED));
    EXPECT_EQ("00:1D:7A:44:10:01", Text(IDC_GENERAL_MAC));
    EXPECT_EQ("90%", Text(IDC_GENERAL_SIGNAL_PERCENT));
    EXPECT_EQ("98%", Text(IDC_GENERAL_QUALITY_PERCENT));
    // The bar carries the same number as the text beside it: Signal = 90 in the scenario gives
    // "90%" and position 90.
    EXPECT_EQ(90, BarPosition(IDC_GENERAL_SIGNAL_BAR));
    EXPECT_EQ(98, BarPosition(IDC_GENERAL_QUALITY_BAR));
    EXPECT_EQ("10.20.30.57", Text(IDC_GENERAL_IP));
    EXPECT_EQ("255.255.255.0", Text(IDC_GENERAL_MASK));
    EXPECT_EQ("10.20.30.1", Text(IDC_GENERAL_GATEWAY));
    // Nothing moved since the forced refresh took its baseline.
    EXPECT_EQ("Tx:0.0%,Total:0.0%", Text(IDC_GENERAL_THROUGHPUT));
    // Neither power switch is on: no power text.
    EXPECT_EQ("", Text(IDC_GENERAL_TXPOWER));
    EXPECT_FALSE(Shown(IDC_GENERAL_TXPOWER));
    EXPECT_FALSE(Shown(IDC_GENERAL_TXPOWER_SLIDER));
    // The hosted network is off: one address set.
    EXPECT_FALSE(Shown(IDC_GENERAL_DESCRIPTION));
    EXPECT_FALSE(Shown(IDC_GENERAL_LOWER_IP));
    // Create leaves this flag at 1, and the forced refresh uses it up.
    EXPECT_EQ(0, g_bGeneralFirstRefresh);
}

TEST_F(GeneralPage, SingleRateChipsShowOnlyTheTransmitRate)
{
    // Replaces the chip type 5 from SetUp before the page exists.
    g_nChipType = 1;
    Link("KvaSlow");
    Create();
    Refresh();
    EXPECT_EQ("5.5 Mbps", Text(IDC_GENERAL_SPEED));
    // The receive rate is not just left out of the text; the driver is not even asked for it.
    EXPECT_FALSE(Contains(Journal(), "ZX_GetStatus_11N_Rxrate"));
    EXPECT_EQ("10.20.40.57", Text(IDC_GENERAL_IP));
}

TEST_F(GeneralPage, HardwareRadioOffIsShownEvenWhileTheDriverReportsALink)
{
    Link("KvaFast");
    g_bHwRadioOff = 1;
    // Link took its snapshot while the radio was on, so a new one is needed after the flag
    // changes. The driver's link itself stays up.
    TakeSnapshot();
    Create();
    Refresh();
    EXPECT_EQ("Radio Switching is Off", Text(IDC_GENERAL_STATUS));
    EXPECT_EQ("N/A", Text(IDC_GENERAL_SPEED));
    EXPECT_EQ("N/A", Text(IDC_GENERAL_TYPE));
    EXPECT_EQ("N/A", Text(IDC_GENERAL_ENCRYPTION));
    // Two kinds of "no value" are expected: the descriptive fields say N/A, while percentages and
    // throughput go blank and the bars fall to 0.
    EXPECT_EQ("", Text(IDC_GENERAL_SIGNAL_PERCENT));
    EXPECT_EQ("", Text(IDC_GENERAL_THROUGHPUT));
    EXPECT_EQ(0, BarPosition(IDC_GENERAL_SIGNAL_BAR));
    EXPECT_EQ(0, BarPosition(IDC_GENERAL_QUALITY_BAR));
}

TEST_F(GeneralPage, WithoutAStartedAdapterTheAddressesAreZero)
{
    Create();
    // Cleared after Create, so the page is built normally and only the refresh meets an adapter
    // that is not started.
    bProtocolDriverInitialized = 0;
    TakeSnapshot();
    Refresh();
    EXPECT_EQ("0.0.0.0", Text(IDC_GENERAL_IP));
    EXPECT_EQ("0.0.0.0", Text(IDC_GENERAL_MASK));
    EXPECT_EQ("0.0.0.0", Text(IDC_GENERAL_GATEWAY));
    EXPECT_EQ("", Text(IDC_GENERAL_MAC));
    EXPECT_EQ("N/A", Text(IDC_GENERAL_ENCRYPTION));
    EXPECT_EQ("N/A", Text(IDC_GENERAL_SPEED));
    // The MAC field is blank because the refresh skips the driver call, not because the call
    // failed.
    EXPECT_FALSE(Contains(Journal(), "ZX_GetMacAddress"));
}

TEST_F(GeneralPage, LinkQualityRowFollowsStringResource141)
{
    char text[8] = {};
    // LoadStringA returns the number of characters copied and 0 when the string does not exist.
    // The resource is checked first because the visibility checks below depend on its being "1".
    ASSERT_GT(::LoadStringA(::GetModuleHandleA(nullptr), IDS_GENERAL_SHOW_QUALITY, text, sizeof text), 0);
    EXPECT_STREQ("1", text);
    Create();
    EXPECT_TRUE(Shown(IDC_GENERAL_QUALITY_LABEL));
    EXPECT_TRUE(Shown(IDC_GENERAL_QUALITY_BAR));
    EXPECT_TRUE(Shown(IDC_GENERAL_QUALITY_PERCENT));
    EXPECT_TRUE(Shown(IDC_GENERAL_THROUGHPUT));
    // The configuration has no Throughput_SHOW key here, so this also fixes the default: the row
    // is on unless it is switched off.
    EXPECT_EQ(1, g_bShowThroughput);
}

TEST_F(GeneralPage, ThroughputSwitchOffHidesItsRow)
{
    // Written before Create, since the switch is already in g_bShowThroughput when Create returns,
    // without a refresh.
    m_ini.WriteUiConfig("[UI Config]\nThroughput_SHOW=0\n");
    Create();
    EXPECT_EQ(0, g_bShowThroughput);
    EXPECT_FALSE(Shown(IDC_GENERAL_THROUGHPUT_LABEL));
    EXPECT_FALSE(Shown(IDC_GENERAL_THROUGHPUT));
}

TEST_F(GeneralPage, CcxSwitchShowsThePowerInDbmAndMilliwatts)
{
    m_ini.WriteUiConfig("[UI Config]\nCCXTxPower_SHOW=1\n");
    ASSERT_TRUE(ZX_CCX_SetTpower(20));
    Create();
    Refresh();
    EXPECT_EQ(1, g_bShowCcxTxPower);
    EXPECT_TRUE(Shown(IDC_GENERAL_TXPOWER));
    EXPECT_TRUE(Shown(IDC_GENERAL_TXPOWER_LABEL));
    EXPECT_FALSE(Shown(IDC_GENERAL_TXPOWER_SLIDER));
    // Milliwatts are 10 to the power of dBm / 10, so 20 dBm gives 10^2 = 100.0 mW.
    EXPECT_EQ("20 (dBm) <=> 100.0 (mW)", Text(IDC_GENERAL_TXPOWER));
}

TEST_F(GeneralPage, StoredTxPowerPercentageReachesTheDriverOnlyWithinOneToHundred)
{
    g_bShowTxPowerPercentage = 1;
    // Opens the log in the test's own folder, so the lines about refused values can be read back
    // below.
    ASSERT_EQ(1, DbgLogOpenIn(m_ini.folder().path().c_str()));
    struct Case {
        const char* stored;
        bool sent;
        int shown;
    };
    // The driver's own setting is 100 % until the valid value is given.
    const Case cases[] = {
        {"150", false, 100}, {"0", false, 100}, {"-3", false, 100}, {"abc", false, 100}, {"40", true, 40}};
    // The order of the cases matters. The driver keeps the 40 once it has accepted it, so a
    // refused value placed after it would no longer show 100.
    for (const Case& c : cases) {
        m_registry.Set("TxPowerPercentage", c.stored);
        // Set to 0 so that the value checked below must come from this Create and not from the
        // case before.
        g_nTxPowerPercent = 0;
        SimAir_ClearJournal();
        Create();
        // The search text stops at the opening parenthesis, so a refused value must not reach the
        // driver with any argument.
        EXPECT_EQ(c.sent, Contains(Journal(), "ZX_CCX_SetTxPowerPercentage(")) << c.stored << Journal();
        if (c.sent) {
            EXPECT_TRUE(Contains(Journal(), "ZX_CCX_SetTxPowerPercentage(40)"));
        }
        EXPECT_EQ(c.shown, g_nTxPowerPercent) << c.stored;
        EXPECT_EQ(c.shown, static_cast<int>(
                               ::SendDlgItemMessageA(m_page->m_hWnd, IDC_GENERAL_TXPOWER_SLIDER, TBM_GETPOS, 0, 0)));
        EXPECT_EQ(std::to_string(c.shown) + " %", Text(IDC_GENERAL_TXPOWER_VALUE));
        EXPECT_TRUE(Shown(IDC_GENERAL_TXPOWER_SLIDER));
        EXPECT_TRUE(Shown(IDC_GENERAL_TXPOWER_APPLY));
    }
    DbgLogReset();
    const std::string log = m_ini.folder().read("ZxWlan.LOG");
    EXPECT_TRUE(Contains(log, "TxPowerPercentage out of 1-100, not applied = 150")) << log;
    EXPECT_TRUE(Contains(log, "not applied = abc")) << log;
    // An accepted value leaves no refusal line.
    EXPECT_FALSE(Contains(log, "not applied = 40")) << log;
}

TEST_F(GeneralPage, ApplyGivesTheSliderPercentageToTheDriverAndStoresIt)
{
    g_bShowTxPowerPercentage = 1;
    m_registry.Remove("TxPowerPercentage");
    Create();
    ::SendDlgItemMessageA(m_page->m_hWnd, IDC_GENERAL_TXPOWER_SLIDER, TBM_SETPOS, TRUE, 70);
    // The page updates the percentage text on the slider's custom-draw notification. The test
    // sends it by hand rather than rely on painting inside a hidden host.
    NMHDR draw = {::GetDlgItem(m_page->m_hWnd, IDC_GENERAL_TXPOWER_SLIDER), IDC_GENERAL_TXPOWER_SLIDER,
                  static_cast<UINT>(NM_CUSTOMDRAW)};
    m_page->SendMessage(WM_NOTIFY, IDC_GENERAL_TXPOWER_SLIDER, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ("70 %", Text(IDC_GENERAL_TXPOWER_VALUE));
    SimAir_ClearJournal();
    Click(IDC_GENERAL_TXPOWER_APPLY);
    EXPECT_TRUE(Contains(Journal(), "ZX_CCX_SetTxPowerPercentage(70)")) << Journal();
    EXPECT_EQ(70, g_nTxPowerPercent);
    EXPECT_EQ("70", m_registry.Get("TxPowerPercentage"));
    // The global, the registry value and the driver must agree after Apply.
    EXPECT_EQ(70, ZX_CCX_GetTxPowerPercentage());
}

TEST_F(GeneralPage, RenewIpEmptiesTheAddressesAndAsksTheDriver)
{
    Link("KvaFast");
    Create();
    Refresh();
    // The address must be on screen first; otherwise the empty fields below would prove nothing.
    ASSERT_EQ("10.20.30.57", Text(IDC_GENERAL_IP));
    SimAir_ClearJournal();
    Click(IDC_GENERAL_RENEW_IP);
    EXPECT_EQ("", Text(IDC_GENERAL_IP));
    EXPECT_EQ("", Text(IDC_GENERAL_MASK));
    EXPECT_EQ("", Text(IDC_GENERAL_GATEWAY));
    EXPECT_EQ("", Text(IDC_GENERAL_LOWER_IP));
    EXPECT_TRUE(Contains(Journal(), "ZX_ReNewIPAddress")) << Journal();
}

TEST_F(GeneralPage, FirstActivationForcesOneRefreshAndLaterOnesDoNot)
{
    Link("KvaFast");
    Create();
    // Create arms the flag, the first OnSetActive spends it on a forced refresh, and the second
    // finds it spent and leaves the sentinels alone.
    EXPECT_EQ(1, g_bGeneralFirstRefresh);
    FillSentinels();
    m_page->OnSetActive();
    EXPECT_EQ("Associated", Text(IDC_GENERAL_STATUS));
    FillSentinels();
    m_page->OnSetActive();
    EXPECT_EQ("#sentinel#", Text(IDC_GENERAL_STATUS));
}

TEST_F(GeneralPage, ARefreshUnderWayOrAnUnpluggedAdapterRefreshesNothing)
{
    Link("KvaFast");
    Create();
    g_bStatusRefreshBusy = 1;
    Refresh();
    EXPECT_EQ("#sentinel#", Text(IDC_GENERAL_STATUS));
    // The busy flag is cleared before the unplug flag is set, so each condition is shown to stop
    // even a forced refresh on its own.
    g_bStatusRefreshBusy = 0;
    bIsUnplug = 1;
    Refresh();
    EXPECT_EQ("#sentinel#", Text(IDC_GENERAL_STATUS));
    // Covers the second Refresh only, since Refresh clears the journal when it starts.
    EXPECT_EQ("", Journal());
}

// The adapter view's page refresh reaches the General page of the station view.
TEST_F(GeneralPage, PageRefreshOfTheAdapterViewRefreshesTheGeneralTab)
{
    Link("KvaFast");
    g_bStartedOnce = 1; // the frame alone: the adapter view skips its adapter start
    CSingleDocTemplate docTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CZxWLanDoc), RUNTIME_CLASS(CMainFrame),
                                   RUNTIME_CLASS(CZxWLanView));
    CDocument* doc = docTemplate.OpenDocumentFile(nullptr, FALSE);
    ASSERT_TRUE(doc && !doc->GetViews().empty());
    auto* frame = dynamic_cast<CMainFrame*>(doc->GetViews().front()->GetParentFrame());
    ASSERT_NE(nullptr, frame);
    m_ini.Repoint();
    auto* stationView = dynamic_cast<CWLanSetView*>(frame->GetView(CMainFrame::kStationView));
    auto* treeView = dynamic_cast<CZxWLanView*>(frame->GetView(CMainFrame::kTreeView));
    ASSERT_TRUE(stationView && treeView);
    ASSERT_TRUE(stationView->AddPage(&stationView->m_GeneralPage));
    CWLanGeneralPage& page = stationView->m_GeneralPage;
    ASSERT_TRUE(page.m_hWnd);
    // FillSentinels writes through m_page, which is null in this test; the page here is a member
    // of the station view.
    page.SetDlgItemText(IDC_GENERAL_STATUS, "#sentinel#");
    page.SetDlgItemText(IDC_GENERAL_IP, "#sentinel#");
    // Set after the frame is open, so the refresh runs in station mode with a started driver
    // whatever opening the frame left in these globals.
    g_nOpMode = kOpModeStation;
    bProtocolDriverInitialized = 1;
    treeView->RefreshPages(TRUE);
    char status[64] = {}, address[32] = {};
    ::GetDlgItemTextA(page.m_hWnd, IDC_GENERAL_STATUS, status, sizeof status);
    ::GetDlgItemTextA(page.m_hWnd, IDC_GENERAL_IP, address, sizeof address);
    EXPECT_STREQ("Associated", status);
    EXPECT_STREQ("10.20.30.57", address);
    // Destroyed while docTemplate is still in scope. The frame and its views delete themselves, so
    // nothing is deleted here.
    frame->DestroyWindow();
}
