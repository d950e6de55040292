// The frame's dialog-bar state and mode-state refresh on the simulated adapter: the Virtual
// WiFi box and its caption, the hardware radio switch, the adapter without its driver and the
// finishing of an access-point switch.
#include <fstream>
#include <iterator>

#include "ModeTestSupport.h"
#include "base/FeatureSwitches.h"
#include "base/TraceLog.h"
#include "shell/WLanSetView.h"
#include "station/LinkStop.h"
#include "station/SoftApProfiles.h"
#include "station/tests/LinkTestSupport.h"
#include "station/tests/LinkThreadWaits.h"

namespace {

using namespace modetest;

// Reads the file as raw bytes; binary mode keeps the line ends as they are on disk. A file that
// cannot be opened gives an empty string, so a count over a missing log is 0 and not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts matches that do not overlap: the search goes on behind the end of each match, so "aa" is
// found twice in "aaaa". The part must hold at least one character, since an empty one would match
// at the same place again and again.
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Adds a trace log and readers of the dialog bar to the frame fixture. The tests set globals or
// fire simulator events, call RefreshModeState() themselves, as Open() has stopped the view's poll
// timer, and then compare controls, globals and log lines.
class ModeState : public ModeFrameTest {
protected:
    // The base goes first: it waits for the workers and destroys the frame, so the log is reset
    // only when they can no longer write to it. The folder member is still there at this point.
    void TearDown() override
    {
        ModeFrameTest::TearDown();
        DbgLogReset();
    }
    void StartTrace() { ASSERT_EQ(1, DbgLogOpenIn(m_files.path().c_str())); }
    std::string Trace() const { return ReadFile(m_files.file("ZxWlan.LOG")); }
    HWND Item(int id) const { return ::GetDlgItem(m_frame->m_wndDlgBar.m_hWnd, id); }
    // Reads the control's own style bit. IsWindowVisible() would say no for every control here,
    // because the frame around them stays hidden.
    bool Visible(int id) const { return (::GetWindowLongA(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Checked(int id) const { return m_frame->m_wndDlgBar.IsDlgButtonChecked(id) == BST_CHECKED; }
    std::string Text(int id) const
    {
        char text[128];
        // The filler keeps a call that writes nothing from reading as an empty caption.
        memset(text, 0xCC, sizeof text);
        ::GetDlgItemTextA(m_frame->m_wndDlgBar.m_hWnd, id, text, sizeof text);
        text[sizeof text - 1] = 0;
        return text;
    }

    TestFolder m_files;
};

TEST_F(ModeState, VirtualWifiBoxRebuildsTheTabAndCaptionAtTheNextRefresh)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_EQ(kOsWin7X64, g_nOSVersion);
    ASSERT_EQ(1, g_bShowVWiFi);
    // This refresh comes before the trace starts, so work left over from opening the frame is not
    // counted as a rebuild below.
    m_frame->RefreshModeState(FALSE);
    StartTrace();
    const struct {
        bool checked;
        const char* caption;
    } steps[] = {{false, "Virtual WiFi disallowed"}, {true, "Virtual WiFi allowed"}, {false, "Virtual WiFi disallowed"}};
    auto* view = dynamic_cast<CWLanSetView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    // The expected count follows the changes, not the steps: false leaves it at 0, true makes it
    // 1, and the second false makes it 2.
    int rebuilds = 0;
    bool wasAllowed = false;
    for (const auto& step : steps) {
        ClickBox(IDC_ZERO_CONFIG, step.checked);
        ::SetDlgItemTextA(m_frame->m_wndDlgBar.m_hWnd, IDC_TEXT_ZERO_CONFIG, "sentinel");
        // The caption was overwritten after the click, so the expected text can only come from
        // this refresh, also in the first step, where the box does not change.
        m_frame->RefreshModeState(FALSE);
        EXPECT_EQ(step.caption, Text(IDC_TEXT_ZERO_CONFIG));
        EXPECT_EQ(step.checked, Checked(IDC_ZERO_CONFIG));
        EXPECT_EQ(step.checked ? 1 : 0, g_bSoftApEnabled);
        // Turning the hosted network on or off rebuilds the tabs to bring in or take out its tab.
        if (step.checked != wasAllowed) ++rebuilds;
        wasAllowed = step.checked;
        EXPECT_EQ(rebuilds, CountOf(Trace(), "Update Station View")) << step.caption;
        if (!step.checked) {
            EXPECT_NE(&view->m_VirtualWiFiPage, view->GetPage(g_nVWiFiTabIndex));
        }
        // Unchanged: no rebuild.
        m_frame->RefreshModeState(FALSE);
        EXPECT_EQ(rebuilds, CountOf(Trace(), "Update Station View"));
    }
    EXPECT_NE(std::string::npos, Trace().find("bVwifi"));
}

TEST_F(ModeState, WithoutTheDriverBothRadioBoxesAreHiddenAndTheHostedNetworkIsOff)
{
    ASSERT_NE(nullptr, Open());
    // With the driver present the radio box is visible first; otherwise its being hidden later
    // would prove nothing.
    m_frame->RefreshModeState(TRUE);
    ASSERT_TRUE(Visible(IDC_RADIO_OFF));
    // Both flags are forced on so that the zeros checked below must have been written by the
    // refresh.
    g_bSoftApEnabled = 1;
    g_bSoftApRunning = 1;
    bProtocolDriverInitialized = 0;
    m_frame->RefreshModeState(FALSE);
    EXPECT_FALSE(Visible(IDC_RADIO_OFF));
    EXPECT_FALSE(Visible(IDC_RADIO_HW_OFF));
    EXPECT_EQ(0, g_bSoftApEnabled);
    EXPECT_EQ(0, g_bSoftApRunning);
    EXPECT_FALSE(Checked(IDC_ZERO_CONFIG));
    EXPECT_EQ("Virtual WiFi disallowed", Text(IDC_TEXT_ZERO_CONFIG));
    bProtocolDriverInitialized = 1;
}

TEST_F(ModeState, AFinishedSwitchLeftWhileTheDriverIsGoneWaitsForIt)
{
    ASSERT_NE(nullptr, Open());
    // A switch is marked as finished while the driver flag is down. The refresh has to keep the
    // mark, since clearing it here would lose the tab rebuild that belongs to it.
    g_bStationSwitchDone = 1;
    bProtocolDriverInitialized = 0;
    m_frame->RefreshModeState(FALSE);
    EXPECT_EQ(1, g_bStationSwitchDone);
    bProtocolDriverInitialized = 1;
    // The trace starts after the first refresh, so the one rebuild counted belongs to the refresh
    // that found the driver back.
    StartTrace();
    m_frame->RefreshModeState(FALSE);
    EXPECT_EQ(0, g_bStationSwitchDone);
    EXPECT_EQ(1, CountOf(Trace(), "Update Station View"));
    m_frame->RefreshModeState(FALSE);
    EXPECT_EQ(1, CountOf(Trace(), "Update Station View")) << "a switch is finished once";
}

TEST_F(ModeState, HardwareRadioSwitchStopsTheLinkOnceAndRelinksOnce)
{
    ASSERT_NE(nullptr, Open());
    m_frame->RefreshModeState(TRUE);
    ASSERT_TRUE(Visible(IDC_RADIO_OFF));
    ASSERT_TRUE(::IsWindowEnabled(Item(IDC_RADIO_OFF)));
    StartTrace();

    ASSERT_TRUE(SimAir_FireEvent("radio-off"));
    m_frame->RefreshModeState(FALSE);
    // The second refresh sees the same switch position and must not act on it again.
    m_frame->RefreshModeState(FALSE);
    EXPECT_EQ(1, g_bHwRadioOff);
    EXPECT_EQ(0, StopLinkRequest) << "the stop request is withdrawn";
    EXPECT_FALSE(IsLinkThreadRunning());
    EXPECT_FALSE(Visible(IDC_RADIO_OFF));
    EXPECT_TRUE(Visible(IDC_RADIO_HW_OFF));
    EXPECT_TRUE(Checked(IDC_RADIO_HW_OFF));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_RADIO_HW_OFF)));
    EXPECT_EQ(0, CountOf(Trace(), "<<<*** ============UILinkDefaultProfile=========== ***>>>"));

    ASSERT_TRUE(SimAir_FireEvent("radio-on"));
    // The software box is ticked by hand so that the refresh has something to clear when the
    // hardware switch comes back on.
    m_frame->m_wndDlgBar.CheckDlgButton(IDC_RADIO_OFF, BST_CHECKED);
    m_frame->RefreshModeState(FALSE);
    m_frame->RefreshModeState(FALSE);
    EXPECT_EQ(0, g_bHwRadioOff);
    EXPECT_FALSE(Visible(IDC_RADIO_HW_OFF));
    EXPECT_TRUE(Visible(IDC_RADIO_OFF));
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_RADIO_OFF)));
    EXPECT_FALSE(Checked(IDC_RADIO_OFF)) << "the software switch is on";
    // Two refreshes ran after the radio came back, yet the default profile is linked by one of
    // them only.
    EXPECT_EQ(1, CountOf(Trace(), "<<<*** ============UILinkDefaultProfile=========== ***>>>")) << Trace();
}

TEST_F(ModeState, AccessPointFinishLinksTheSoftApProfileAndAsksForSharing)
{
    ASSERT_NE(nullptr, Open());
    ZX_AP_SwitchToAPMode();
    g_nOpMode = kOpModeAccessPoint;
    g_nAPType = kApTypePlain;
    g_bSoftApEnabled = 0;
    // The two sharing flags start as the opposite of what is expected, so a refresh that leaves
    // them alone fails.
    g_bIcsSetupPending = 0;
    g_bIcsApplied = 1;
    g_bApSwitchDone = 1;
    SimAir_ClearJournal();
    m_frame->RefreshModeState(FALSE);
    EXPECT_EQ(0, g_bApSwitchDone);
    EXPECT_EQ(0, g_bIcsApplied);
    EXPECT_EQ(1, g_bIcsSetupPending);
    // The linking happens on its own thread. The journal is complete only after that thread has
    // ended, so the wait must come before the calls are compared.
    EXPECT_TRUE(linktest::LinkThreadEnds());
    ProfileRecord apProfile;
    memset(&apProfile, 0xCC, sizeof apProfile);
    GetDefaultApProfile(&apProfile);
    // The access point comes up with the soft-AP profile's SSID.
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_LinkZxlProfileNew(", "ZX_SetSSID(\"" + std::string(apProfile.szSsid) + "\")"}));
}

// Three states tell the two profiles apart. The hosted network's profile is linked only with the
// hosted network on and the adapter itself not in access-point mode; when both are on, as in the
// last row, the adapter's mode wins.
TEST_F(ModeState, AccessPointFinishLinksTheHostedNetworkProfileOnlyWhileTheHostedNetworkServes)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_EQ(1, g_bShowVWiFi);
    StartTrace();
    const struct {
        int hostedNetworkOn;
        BYTE adapterApMode;
        const char* linked;
    } cases[] = {
        {1, 0, "HOSTED_NETWORK_PROFILE"},
        {0, 0, "Access Point Mode"},
        {1, 1, "Access Point Mode"},
    };
    for (const auto& c : cases) {
        ZX_ACM_SoftAP_Enable(c.hostedNetworkOn);
        g_bAdapterApMode = c.adapterApMode;
        g_nOpMode = kOpModeAccessPoint;
        g_nAPType = kApTypePlain;
        g_bApSwitchDone = 1;
        // The log grows from case to case. Searching from its present size keeps the line of an
        // earlier case from being taken for this one.
        const size_t traceBefore = Trace().size();
        m_frame->RefreshModeState(FALSE);
        EXPECT_EQ(0, g_bApSwitchDone);
        EXPECT_TRUE(linktest::LinkThreadEnds());
        const std::string trace = Trace();
        const std::string key = "LinkProfile ProfileName = ";
        const size_t at = trace.find(key, traceBefore);
        ASSERT_NE(std::string::npos, at) << trace;
        const size_t from = at + key.size();
        // The name runs from behind the key to the line end: "LinkProfile ProfileName = Access
        // Point Mode" gives "Access Point Mode". Without a line end the rest of the log is taken.
        EXPECT_EQ(c.linked, trace.substr(from, trace.find_first_of("\r\n", from) - from))
            << c.hostedNetworkOn << " " << int(c.adapterApMode);
    }
}

// The first row is the base case and each later row changes one value of it, so a wrong result
// points at the condition that was missed.
TEST_F(ModeState, ZeroConfigBoxFollowsTheWindowsVersionAndAdapterState)
{
    ASSERT_NE(nullptr, Open());
    const struct {
        int os;
        BYTE showVWiFi, apMode, disablePending;
        bool shown;
    } cases[] = {
        {kOsWin7X64, 1, 0, 0, true},
        {kOsWin7X64, 0, 0, 0, false},
        {kOsWin7X64, 1, 1, 0, false},
        // While the adapter is being disabled the Zero Config rules apply: the simulated
        // adapter has no Zero Config service.
        {kOsWin7X64, 1, 0, 1, false},
        {kOsVistaX86, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        g_nOSVersion = c.os;
        g_bShowVWiFi = c.showVWiFi;
        g_bAdapterApMode = c.apMode;
        g_bDisablePending = c.disablePending;
        ::ShowWindow(Item(IDC_ZERO_CONFIG), c.shown ? SW_HIDE : SW_SHOW);
        // The box was just put into the opposite state, so what is seen afterwards is this call's
        // work and not a leftover of the row before.
        m_frame->UpdateCommandBar(TRUE);
        EXPECT_EQ(c.shown, Visible(IDC_ZERO_CONFIG)) << c.os << " " << int(c.apMode) << int(c.disablePending);
        EXPECT_EQ(c.shown, Visible(IDC_TEXT_ZERO_CONFIG)) << c.os;
    }
    // These flags go back to 0 before the fixture stops the link thread and closes the frame.
    g_bDisablePending = 0;
    g_bAdapterApMode = 0;
}

TEST_F(ModeState, OnWindowsXpAServiceThatStopsUnderZeroConfigLeavesTheAdapterLinkedAndItsReturnChangesNothing)
{
    ASSERT_NE(nullptr, Open());
    g_nOSVersion = kOsWinXP;
    // The hook records message boxes instead of showing them, which would block the test. The
    // previous one is put back at the end.
    const KvaMessageBoxHook previousBox = KvaSetMessageBoxHook(RecordMessageBox);
    RecordedBoxes().clear();
    ASSERT_TRUE(SimAir_FireEvent("zero-config-service on"));
    ClickBox(IDC_ZERO_CONFIG, true);
    ASSERT_EQ(1, bWZCSVCRunning);
    ASSERT_EQ(1, ZX_IsXPConfig());
    // Zero Config has let the link go.
    ZX_Disassociate();
    // The link goes down some time after the request, so the test waits for a zero low byte of the
    // media status before it goes on. Otherwise the later check for a new link could be met by the
    // old one.
    ASSERT_TRUE(linktest::WaitUntil([] { return (ZX_GetStatusMediaStatus() & 0xFF) == 0; }));
    RecordedBoxes().clear();

    // Stands in for the poll timer that Open() has stopped: each count is one tick, handled before
    // the next begins.
    const auto ticks = [this](int count) {
        for (int i = 0; i < count; ++i) View()->OnTimer(CZxWLanView::kPollTimerId);
    };
    ASSERT_TRUE(SimAir_FireEvent("zero-config-service off"));
    ticks(4);
    EXPECT_FALSE(Checked(IDC_ZERO_CONFIG));
    EXPECT_EQ(0, bWZCSVCRunning);
    EXPECT_EQ("0", m_registry.Get("WZC"));
    // A link counts as up only when the link thread has finished and the media status is nonzero.
    // Either alone could hold for a moment while the linking is still going on.
    EXPECT_TRUE(linktest::WaitUntil([] {
        SimAir_Settle();
        return !g_bLinkThreadBusy && (ZX_GetStatusMediaStatus() & 0xFF) != 0;
    })) << "no link came up";

    ASSERT_TRUE(SimAir_FireEvent("zero-config-service on"));
    // Cleared here so that the count of disassociations covers only the ticks after the service
    // came back.
    SimAir_ClearJournal();
    ticks(8);
    EXPECT_FALSE(Checked(IDC_ZERO_CONFIG));
    EXPECT_EQ(0, bWZCSVCRunning) << "the refresh reads Zero Config's mode again";
    EXPECT_EQ(0, ZX_IsXPConfig()) << "Zero Config manages the adapter again";
    EXPECT_EQ(0, CountCalls("ZX_Disassociate"));
    EXPECT_NE(0, ZX_GetStatusMediaStatus() & 0xFF) << "the link stays";
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
    KvaSetMessageBoxHook(previousBox);
}

} // namespace
