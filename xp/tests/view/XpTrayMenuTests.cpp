/*
 * Drives the XP tray icon's menu through window messages and checks what it offers and what its
 * Zero Config command does. A tracker set for the tests copies the popup's items into a shared
 * list, which is read after a simulated right click. Commands go straight to the view, and the
 * outcome is compared in places that must agree: the check box, the "WZC" registry value,
 * bWZCSVCRunning, the driver library's journal and the station pages' controls. Ticks runs the
 * periodic refresh by hand, four ticks to a round. Journal and recorded boxes accumulate, so they
 * are cleared just before a step that is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XpViewTestSupport.h"
#include "shell/TrayNotify.h"
#include "classlib/tests/WindowPicture.h"
#include "shell/tests/TrayClickRestore.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "xp/tests/XpConfigControls.h"

// The XP tray menu: Quit and the Zero Config toggle, which names the side it switches to.
namespace {

struct MenuItem {
    UINT id;
    std::string text;
};

// The list is a function-local static because Capture is a plain function and cannot reach the
// fixture. It outlives each test, so SetUp fills it anew.
std::vector<MenuItem>& Shown()
{
    static std::vector<MenuItem> items;
    return items;
}

void Capture(HMENU popup, HWND)
{
    Shown().clear();
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        char text[128] = {};
        ::GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        Shown().push_back({::GetMenuItemID(popup, i), text});
    }
}

class XpTrayMenuTest : public xpview::XpViewTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, as LoadScenario needs the test folder. The scenario is then
        // in place before a test calls OpenXp.
        xpview::XpViewTest::SetUp();
        // Windows Zero Config is there to take the adapter.
        LoadScenario(Replaced(DefaultScenario(), "ZeroConfigService = 0", "ZeroConfigService = 1"));
        m_previousTracker = SetTrayMenuTrackerForTests(Capture);
        // One marker entry means the tracker was not called: tests that expect two items fail on
        // the size, the one that expects a single item fails on its ID.
        Shown().assign(1, MenuItem{0xCCCC, "sentinel"});
    }
    void TearDown() override
    {
        SetTrayMenuTrackerForTests(m_previousTracker);
        xpview::XpViewTest::TearDown();
    }
    // SendMessage returns only when the view has handled the click, so Shown() can be read
    // straight afterwards.
    void RightClick() { View()->SendMessage(WM_TRAY_NOTIFY, CZxWLanView::kTrayIconId, WM_RBUTTONDOWN); }
    bool BoxChecked() const { return m_frame->m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG) == BST_CHECKED; }

    // Refresh rounds (four ticks each) with Zero Config off for good: no message, no switch
    // asked of the driver library, the box off, "WZC" "0" and the skin's configuration controls
    // enabled.
    void ExpectRefreshRoundsShowZeroConfigOffQuietly(CKavloPageMainUIDlg& main)
    {
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(round);
            Ticks(4);
            // gtest evaluates the streamed text only when the check fails, and then there is at
            // least one box to index.
            EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
            // The open bracket leaves the argument out, so a switch either way counts. Nothing is
            // cleared between rounds; the caller has to bring an empty journal and no recorded
            // boxes.
            EXPECT_EQ(0, modetest::CountCalls("ZX_EnableZeroConfig(")) << "there is no mode to leave";
            EXPECT_FALSE(BoxChecked());
            EXPECT_EQ(0, bWZCSVCRunning);
            EXPECT_EQ("0", m_registry.Get("WZC"));
            xpconfig::ExpectEnabled(xpconfig::StationControls(main), true, "after the refresh");
        }
    }

    // Opens the window and hands the adapter to Zero Config through the tray.
    void OpenWithZeroConfigOn(CKavloPageMainUIDlg*& main)
    {
        // The window comes back through the reference because gtest's fatal assertions need a void
        // function. They leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop as well.
        ASSERT_NE(nullptr, OpenXp());
        main = View()->m_pMainUIDlg;
        ASSERT_NE(nullptr, main);
        View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
        ASSERT_TRUE(BoxChecked());
        ASSERT_EQ("1", m_registry.Get("WZC"));
        xpconfig::ExpectEnabled(xpconfig::StationControls(*main), false, "Zero Config on");
    }

    TrayMenuTracker m_previousTracker = nullptr;
};

TEST_F(XpTrayMenuTest, TheToggleNamesTheSideItSwitchesToAndQuitEndsTheMenu)
{
    ASSERT_NE(nullptr, OpenXp());
    struct Case {
        int zeroConfigManaging;
        CString CLanguageTable::*text;
    } const cases[] = {
        {1, &CLanguageTable::IDS_TRAY_SWITCH_VoCONFIG},
        {0, &CLanguageTable::IDS_TRAY_SWITCH_ZEROCONFIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zeroConfigManaging);
        // The library is switched directly, past the tray command, so the menu's text must follow
        // the library's state and not an earlier click.
        ASSERT_TRUE(ZX_EnableZeroConfig(c.zeroConfigManaging));
        RightClick();
        ASSERT_EQ(2u, Shown().size());
        EXPECT_EQ(static_cast<UINT>(ID_VIEW_TRAY_ZERO_CONFIG), Shown()[0].id);
        EXPECT_EQ(std::string((g_LangTable.*c.text).GetString()), Shown()[0].text);
        // Without this, a string missing from the language table would equal an equally empty menu
        // text and pass.
        EXPECT_FALSE(Shown()[0].text.empty());
        EXPECT_EQ(static_cast<UINT>(ID_VIEW_QUIT), Shown()[1].id);
        EXPECT_EQ(std::string(g_LangTable.IDS_TRAY_EXIT.GetString()), Shown()[1].text);
    }
}

TEST_F(XpTrayMenuTest, ALeftClickBringsTheWindowBackFromHiddenOrMinimised)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_NE(nullptr, View()->m_pMainUIDlg);
    ExpectTrayClickBringsTheWindowBack(*View(), *View()->m_pMainUIDlg);
}

TEST_F(XpTrayMenuTest, ASoftAccessPointHasNoToggle)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_NE(nullptr, View()->m_pMainUIDlg);
    // Just the mode field is changed and no switch to an access point is run, so the menu's choice
    // is tested on that field alone.
    View()->m_pMainUIDlg->m_nMode = 1;
    RightClick();
    ASSERT_EQ(1u, Shown().size());
    EXPECT_EQ(static_cast<UINT>(ID_VIEW_QUIT), Shown()[0].id);
    View()->m_pMainUIDlg->m_nMode = 0;
}

TEST_F(XpTrayMenuTest, ChoosingTheToggleTurnsTheBoxOverAndAppliesZeroConfig)
{
    ASSERT_NE(nullptr, OpenXp());
    m_frame->m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, BST_UNCHECKED);
    SimAir_ClearJournal();

    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
    EXPECT_TRUE(BoxChecked());
    EXPECT_EQ(1, modetest::CountCalls("ZX_EnableZeroConfig(1)"));
    EXPECT_EQ("1", m_registry.Get("WZC"));
    EXPECT_EQ(1, bWZCSVCRunning);

    // The same command again goes the other way. The journal is not cleared in between, as the
    // argument in the searched text keeps the two calls apart.
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
    EXPECT_FALSE(BoxChecked());
    EXPECT_EQ(1, modetest::CountCalls("ZX_EnableZeroConfig(0)"));
    EXPECT_EQ("0", m_registry.Get("WZC"));
    EXPECT_EQ(0, bWZCSVCRunning);
}

TEST_F(XpTrayMenuTest, ASwitchThatZeroConfigRefusesSaysSoAndChangesNothingClickAfterClick)
{
    // No Zero Config service: the driver library refuses to hand the adapter over.
    LoadScenario(DefaultScenario());
    ASSERT_EQ(0, ZX_ZeroConfigService());
    ASSERT_NE(nullptr, OpenXp());
    CKavloPageMainUIDlg* main = View()->m_pMainUIDlg;
    ASSERT_NE(nullptr, main);
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "at the start");
    // Neither "0" nor "1", so that a write of the mode shows, whichever side it names.
    m_registry.Set("WZC", "sentinel");
    bWZCSVCRunning = 0;

    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        RecordedBoxes().clear();
        SimAir_ClearJournal();
        View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
        EXPECT_EQ(1, modetest::CountCalls("ZX_EnableZeroConfig(1)")) << "every click asks again";
        EXPECT_FALSE(BoxChecked());
        EXPECT_EQ("sentinel", m_registry.Get("WZC"));
        EXPECT_EQ(0, bWZCSVCRunning);
        xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "after the refused switch");
        ASSERT_EQ(1u, RecordedBoxes().size());
        EXPECT_NE(std::string::npos, RecordedBoxes()[0].text.find("could not be switched")) << RecordedBoxes()[0].text;
        EXPECT_EQ(0, modetest::CountCalls("ZX_Disassociate")) << "the link stays";
        // Two refresh rounds; they must not write "WZC" either, as the next click's check still
        // expects the marker.
        Ticks(8);
        EXPECT_FALSE(BoxChecked());
        xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "after the refresh");
    }
}

TEST_F(XpTrayMenuTest, AfterTheRefreshASecondClickTurnsZeroConfigBackAndGivesTheControlsBack)
{
    ASSERT_NE(nullptr, OpenXp());
    CKavloPageMainUIDlg* main = View()->m_pMainUIDlg;
    ASSERT_NE(nullptr, main);
    ASSERT_FALSE(BoxChecked());

    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
    EXPECT_TRUE(BoxChecked());
    EXPECT_EQ(1, ZX_IsXPConfig());
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), false, "Zero Config on");
    // The driver library's word moves on its own (the service let go of the adapter): the
    // refresh still shows the mode the switch set, so that the next click is the way back.
    ASSERT_TRUE(ZX_EnableZeroConfig(0));
    Ticks(8);
    EXPECT_TRUE(BoxChecked()) << "the refresh shows the mode the switch set";
    EXPECT_EQ(1, bWZCSVCRunning);
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), false, "after the refresh");

    // Drops the direct ZX_EnableZeroConfig(0) above from the journal; otherwise the count after
    // the click would be 2 rather than 1.
    SimAir_ClearJournal();
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
    EXPECT_EQ(1, modetest::CountCalls("ZX_EnableZeroConfig(0)"));
    EXPECT_FALSE(BoxChecked());
    EXPECT_EQ(0, ZX_IsXPConfig());
    EXPECT_EQ("0", m_registry.Get("WZC"));
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "Zero Config off");
    Ticks(8);
    EXPECT_FALSE(BoxChecked());
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "after the second refresh");
}

TEST_F(XpTrayMenuTest, AServiceThatStoppedLeavesNoZeroConfigToLeaveOnTheWayToAccessPointMode)
{
    CKavloPageMainUIDlg* main = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenWithZeroConfigOn(main));

    // A user (or Windows) stops the service; then the adapter becomes an access point.
    ASSERT_TRUE(SimAir_FireEvent("zero-config-service off"));
    // The switch to Zero Config opened a message box of its own, which would break the check for
    // no boxes.
    RecordedBoxes().clear();
    SimAir_ClearJournal();
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_AP_MODE, 0), 0);
    // The mode switch can go on after SendMessage returns; the event tells when it is finished,
    // and the mode is read only then.
    ASSERT_TRUE(modetest::WaitIdle(SWtoAPIdleEvent));
    ASSERT_NE(0, ZX_AP_GetIsAPMode() & 0xFF);
    EXPECT_FALSE(BoxChecked()) << "the switch shows the mode off at once";
    ExpectRefreshRoundsShowZeroConfigOffQuietly(*main);
}

TEST_F(XpTrayMenuTest, AServiceThatStopsUnderZeroConfigLeavesTheAdapterLinkedAndItsReturnChangesNothing)
{
    CKavloPageMainUIDlg* main = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenWithZeroConfigOn(main));
    // Without waiting for the link to go down, the later wait for a link could be met by the old
    // one.
    ASSERT_TRUE(linktest::WaitUntil([] { return (ZX_GetStatusMediaStatus() & 0xFF) == 0; }))
        << "Zero Config takes the adapter unlinked";
    RecordedBoxes().clear();

    // The service stops; the next refresh takes the adapter back as a switch off does.
    ASSERT_TRUE(SimAir_FireEvent("zero-config-service off"));
    Ticks(4);
    EXPECT_FALSE(BoxChecked());
    EXPECT_EQ(0, bWZCSVCRunning);
    EXPECT_EQ("0", m_registry.Get("WZC"));
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "the adapter taken back");
    EXPECT_TRUE(linktest::WaitUntil([] {
        SimAir_Settle();
        return !g_bLinkThreadBusy && (ZX_GetStatusMediaStatus() & 0xFF) != 0;
    })) << "no link came up:\n" << SimAirJournalText("ZX_");
    Ticks(4);
    KeepWindowPicture(main->m_hWnd, "xp_zero_config_service_stopped");

    // The service starts again: the adapter stays the program's, linked, and the tray offers
    // Zero Config.
    ASSERT_TRUE(SimAir_FireEvent("zero-config-service on"));
    SimAir_ClearJournal();
    Ticks(8);
    EXPECT_FALSE(BoxChecked());
    EXPECT_EQ(0, bWZCSVCRunning);
    EXPECT_EQ("0", m_registry.Get("WZC"));
    EXPECT_EQ(0, ZX_IsXPConfig()) << "Zero Config manages the adapter again";
    EXPECT_EQ(0, modetest::CountCalls("ZX_Disassociate"));
    EXPECT_NE(0, ZX_GetStatusMediaStatus() & 0xFF) << "the link stays";
    xpconfig::ExpectEnabled(xpconfig::StationControls(*main), true, "the service back");
    RightClick();
    ASSERT_EQ(2u, Shown().size());
    EXPECT_EQ(std::string(g_LangTable.IDS_TRAY_SWITCH_ZEROCONFIG.GetString()), Shown()[0].text);
    EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
    KeepWindowPicture(main->m_hWnd, "xp_zero_config_service_back");
}

TEST_F(XpTrayMenuTest, WithoutTheServiceAStoredZeroConfigModeIsShownOffByTheRefresh)
{
    // An earlier switch left the box set and "WZC" "1"; this time the service never runs.
    LoadScenario(DefaultScenario());
    ASSERT_NE(nullptr, OpenXp());
    CKavloPageMainUIDlg* main = View()->m_pMainUIDlg;
    ASSERT_NE(nullptr, main);
    // The leftover state is built by hand, box, registry, flag and controls alike, because without
    // the service a real switch would be refused.
    m_frame->m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, BST_CHECKED);
    m_registry.Set("WZC", "1");
    bWZCSVCRunning = 1;
    main->EnableConfigControls(FALSE);
    // The adapter is an access point.
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    SimAir_ClearJournal();
    ExpectRefreshRoundsShowZeroConfigOffQuietly(*main);
}

// The skin's configuration controls of the station pages as the message box finds them:
// 1 all enabled, 0 all disabled, -1 mixed, -2 no box.
int& ControlsAtTheBox()
{
    // Static, since the message box hook below captures nothing and can reach only statics and
    // globals.
    static int state = -2;
    return state;
}
CKavloPageMainUIDlg*& WatchedMainWindow()
{
    static CKavloPageMainUIDlg* main = nullptr;
    return main;
}
// Counts over all station pages. With 3 of 5 controls enabled the result is -1, with 5 of 5 it is
// 1, with 0 of 5 it is 0. A control that is not found has no window and counts as disabled; an
// empty list gives 1, as 0 equals 0.
int StationControlsState(CKavloPageMainUIDlg& main)
{
    int enabled = 0, total = 0;
    for (const xpconfig::ConfigControls& c : xpconfig::StationControls(main))
        for (int id : c.ids) {
            ++total;
            if (::IsWindowEnabled(::GetDlgItem(c.page->m_hWnd, id))) ++enabled;
        }
    return enabled == total ? 1 : enabled == 0 ? 0 : -1;
}

TEST_F(XpTrayMenuTest, ASwitchThatTookPlaceMovesTheControlsBeforeItsMessageOpens)
{
    ASSERT_NE(nullptr, OpenXp());
    CKavloPageMainUIDlg* main = View()->m_pMainUIDlg;
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(1, StationControlsState(*main));
    WatchedMainWindow() = main;
    ControlsAtTheBox() = -2;
    // Takes the place of the fixture's recorder for one command. It looks at the controls at the
    // moment the message would open and then answers IDOK, so nothing waits for a user.
    const KvaMessageBoxHook previous = KvaSetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        // Other boxes must not overwrite the result; if no box matches, it stays at -2.
        if (std::string(text).find("Zero Config mode") != std::string::npos)
            ControlsAtTheBox() = StationControlsState(*WatchedMainWindow());
        return IDOK;
    });
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TRAY_ZERO_CONFIG, 0), 0);
    // The hook goes first, as it dereferences the watched pointer that is cleared next.
    KvaSetMessageBoxHook(previous);
    WatchedMainWindow() = nullptr;
    EXPECT_TRUE(BoxChecked());
    EXPECT_EQ(0, ControlsAtTheBox())
        << "the box opened over the controls still enabled (1), partly (-1) or not at all (-2)";
}

} // namespace
