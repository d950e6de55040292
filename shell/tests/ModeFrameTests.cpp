// The frame's mode commands, its menu's command states, its size handling and its tab
// rebuilds, on the simulated adapter.
#include "ModeTestSupport.h"
#include "RadioOffSwitchRun.h"
#include "base/FeatureSwitches.h"
#include "shell/WLanAPSetView.h"
#include "shell/WLanMeshSetView.h"
#include "shell/WLanSetView.h"

namespace {

using namespace modetest;

// The popup of the frame's menu that holds `id`, or null.
HMENU PopupHolding(HMENU menu, UINT id)
{
    // A null menu gives a count of -1, so the loop is skipped and the result is null. Plain items
    // in the bar have no submenu and are passed over.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        // GetMenuState answers -1 when the menu lacks the command. By command it also searches
        // nested submenus, so the popup returned may hold `id` deeper down.
        if (sub && ::GetMenuState(sub, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) return sub;
    }
    return nullptr;
}

// Reads the caption through the ANSI message whatever character set the build uses. The buffer
// starts zeroed, so an index without a tab gives an empty string; a caption over 63 characters is
// cut.
std::string TabCaption(CPropertyView* view, int index)
{
    char text[64] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    view->GetTabCtrl().SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

using ModeCommands = ModeFrameTest;

// Registry and globals are compared before the wait on the idle event, which is what proves that
// the handler itself writes them and does not leave it to the worker.
TEST_F(ModeCommands, StationAccessPointAndWdsWriteTheirModeBeforeReturning)
{
    ASSERT_NE(nullptr, Open());
    // No step expects "9", so finding "0" afterwards means the command wrote it.
    m_registry.Set("nMeshtype", "9");
    const struct {
        UINT command;
        int opMode;
        const char* apType;
        HANDLE idle;
    } steps[] = {{ID_AP_MODE, kOpModeAccessPoint, "1", SWtoAPIdleEvent},
                 {ID_STATION_MODE, kOpModeStation, "0", SWtoStationIdleEvent},
                 {ID_AP_WDS_MODE, kOpModeAccessPointWds, "2", SWtoAPIdleEvent}};
    for (const auto& step : steps) {
        // Without this marker a value left by the previous step could pass for a fresh write.
        m_registry.Set("nAPtype", "x");
        Command(step.command);
        EXPECT_EQ(step.apType, m_registry.Get("nAPtype")) << step.command;
        EXPECT_EQ("0", m_registry.Get("nMeshtype")) << step.command;
        EXPECT_EQ(step.opMode, g_nOpMode);
        EXPECT_EQ(0, g_nMeshType);
        // The next command must not be sent while this switch still runs, because these commands
        // are dropped when the frame is busy.
        ASSERT_TRUE(WaitIdle(step.idle));
        // Put back only once the worker is idle, so that the next step has to write "0" again.
        m_registry.Set("nMeshtype", "9");
    }
    EXPECT_EQ(kApTypeWds, g_nAPType);
}

// The access point type is preset to "1" before each role and must still be "1" afterwards, while
// the mesh type takes the role's number, for example "2" for ID_MESH_MAP.
TEST_F(ModeCommands, MeshRolesWriteOnlyTheMeshType)
{
    ASSERT_NE(nullptr, Open());
    const struct {
        UINT command;
        int role;
        const char* text;
    } roles[] = {{ID_MESH_MP, 1, "1"}, {ID_MESH_MAP, 2, "2"}, {ID_MESH_MPP, 3, "3"}};
    for (const auto& role : roles) {
        m_registry.Set("nAPtype", "1");
        Command(role.command);
        EXPECT_EQ(role.text, m_registry.Get("nMeshtype"));
        EXPECT_EQ("1", m_registry.Get("nAPtype"));
        EXPECT_EQ(kOpModeMesh, g_nOpMode);
        EXPECT_EQ(role.role, g_nMeshType);
        ASSERT_TRUE(WaitIdle(SWtoMeshIdleEvent));
    }
}

TEST_F(ModeCommands, CommandsArrivingDuringASwitchAreDroppedExceptMapAndMpp)
{
    ASSERT_NE(nullptr, Open());
    m_registry.Set("nMeshtype", "x");
    // Setting the flag by hand imitates a running switch without starting a worker, so whatever
    // reaches the journal comes from the commands below.
    g_bUIBusy = 1;
    for (UINT command : {ID_STATION_MODE, ID_AP_MODE, ID_AP_WDS_MODE, ID_MESH_MP}) Command(command);
    EXPECT_EQ("", SimAirJournalText("ZX_ACM_"));
    EXPECT_EQ("x", m_registry.Get("nMeshtype"));
    // The busy flag is still set here, yet this command goes through and writes its role.
    Command(ID_MESH_MAP);
    EXPECT_EQ("2", m_registry.Get("nMeshtype"));
    ASSERT_TRUE(WaitIdle(SWtoMeshIdleEvent));
}

// The command looks at the menu's check mark. When it is set, the globals are still put to the WDS
// values, but no worker starts, no adapter call is made and the registry stays as it was.
TEST_F(ModeCommands, WdsAlreadyCheckedStartsNothing)
{
    ASSERT_NE(nullptr, Open());
    g_nOpMode = kOpModeAccessPointWds;
    g_nAPType = kApTypeWds;
    // Derives the check marks from the two globals set above, so they have to be set first.
    m_frame->LoadUIConfig();
    ASSERT_TRUE(::GetMenuState(Menu(), ID_AP_WDS_MODE, MF_BYCOMMAND) & MF_CHECKED);
    m_registry.Set("nAPtype", "1");
    // The globals now disagree with the check mark, which makes the command's own assignments
    // visible.
    g_nMeshType = 2;
    g_nOpMode = kOpModeStation;
    Command(ID_AP_WDS_MODE);
    EXPECT_EQ(kOpModeAccessPointWds, g_nOpMode);
    EXPECT_EQ(0, g_nMeshType);
    EXPECT_TRUE(IsIdle(SWtoAPIdleEvent));
    EXPECT_EQ("", SimAirJournalText("ZX_ACM_SoftAP_Enable"));
    EXPECT_EQ("1", m_registry.Get("nAPtype"));
}

// The scenario has to be loaded before the frame is opened, and the frame is closed at the end of
// each pass so that the next one starts with a new adapter setting.
TEST_F(ModeCommands, AccessPointIsDisabledInTheMenuWithoutTheAdaptersApMode)
{
    for (const char* capable : {"1", "0"}) {
        StartState();
        const std::string scenario = std::string("[Adapter]\nApCapable = ") + capable + "\n";
        TestFolder folder;
        folder.write("Scenario.ini", scenario);
        ASSERT_TRUE(SimAir_LoadScenario(folder.file("Scenario.ini").c_str()));
        ASSERT_NE(nullptr, Open());
        HMENU popup = PopupHolding(Menu(), ID_AP_MODE);
        ASSERT_NE(nullptr, popup);
        // No menu is really opened, so the message that has the frame refresh its command states
        // is sent by hand. The high word of the last argument is 0, which marks an ordinary popup
        // and not the window menu.
        m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 1);
        const bool grayed = (::GetMenuState(popup, ID_AP_MODE, MF_BYCOMMAND) & MF_GRAYED) != 0;
        EXPECT_EQ(*capable == '0', grayed) << capable;
        Close();
    }
}

TEST_F(ModeCommands, TheCloseButtonFollowsTheRightEdge)
{
    ASSERT_NE(nullptr, Open());
    for (int cx : {600, 700}) {
        // Only the message is sent; the layout has to work from the width in it. At 700 the
        // button's left edge is 610 and its right edge 685, which leaves 15 pixels.
        m_frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, 500));
        HWND close = ::GetDlgItem(m_frame->m_wndDlgBar.m_hWnd, IDC_CLOSE_FRAME);
        // The rectangle arrives in screen coordinates and is converted to the dialog bar's, since
        // the expected position is relative to the bar.
        RECT rect;
        ::GetWindowRect(close, &rect);
        ::MapWindowPoints(nullptr, m_frame->m_wndDlgBar.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(cx - 90, rect.left);
        EXPECT_EQ(4, rect.top);
        EXPECT_EQ(75, rect.right - rect.left);
        EXPECT_EQ(25, rect.bottom - rect.top);
    }
}

TEST_F(ModeCommands, TheTrayBoxIsWrittenToTheRegistry)
{
    ASSERT_NE(nullptr, Open());
    for (bool shown : {false, true}) {
        ClickBox(IDC_SHOW_TRAY_ICON, shown);
        EXPECT_EQ(shown ? 1 : 0, g_bShowTrayIcon);
        EXPECT_EQ(shown ? "1" : "0", m_registry.Get("ShowIcon"));
    }
}

TEST_F(ModeCommands, TheHostedNetworkBoxStopsSharingAndTheNetworkWhenUnchecked)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(ZX_ACM_SoftAP_Enable(1));
    g_bVWiFiIcsEnabled = 1;
    // Drops the enabling call made above, so that the order check sees only what the click causes.
    SimAir_ClearJournal();
    ClickBox(IDC_ZERO_CONFIG, false);
    EXPECT_EQ(0, g_bSoftApEnabled);
    EXPECT_EQ(0, g_bSoftApStopping);
    // Sharing is taken down first, then the network is stopped, and only then is it disabled.
    EXPECT_TRUE(CallsInOrder({"ZxlICS#3(", "ZxlICS#2(0, ", "ZX_ACM_SoftAP_Stop()", "ZX_ACM_SoftAP_Enable(0)"}));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_frame->m_wndDlgBar.m_hWnd, IDC_ZERO_CONFIG)));
    SimAir_ClearJournal();
    ClickBox(IDC_ZERO_CONFIG, true);
    EXPECT_EQ(1, g_bSoftApEnabled);
    // The whole text is compared, so a second call with this prefix would fail the test.
    EXPECT_EQ("ZX_ACM_SoftAP_Enable(1)\n", SimAirJournalText("ZX_ACM_SoftAP_"));
}

using TabRebuilds = ModeFrameTest;

TEST_F(TabRebuilds, StationViewGetsItsTabsWithTheirCaptionsFirstSelected)
{
    ASSERT_NE(nullptr, Open());
    // A caption set at run time shows that the rebuild takes the text from this table each time.
    g_strPageNames[kPageGeneral] = "Allgemein";
    auto* view = dynamic_cast<CWLanSetView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    // Moves away from the station view first, so the visibility check below depends on the rebuild
    // message.
    m_frame->ShowView(CMainFrame::kNoAdapterView);
    m_frame->SendMessage(WM_UPDATE_STATION_VIEW);
    ASSERT_GE(view->GetPageCount(), 1);
    EXPECT_EQ("Allgemein", TabCaption(view, 0));
    EXPECT_EQ(&view->m_GeneralPage, view->GetPage(0));
    EXPECT_EQ(0, view->GetActiveIndex());
    EXPECT_TRUE(HasVisibleStyle(view));
    // Then the Profile and Available Network tabs (the pages count on Profile being tab 1).
    ASSERT_GE(view->GetPageCount(), 3);
    EXPECT_EQ(&view->m_ProfilePage, view->GetPage(1));
    EXPECT_EQ(&view->m_AvailableNetworkPage, view->GetPage(2));
    // The profile editor is always the last tab.
    const int last = view->GetPageCount() - 1;
    ASSERT_GE(last, 1);
    EXPECT_EQ(&view->m_NetworkProperty, view->GetPage(last));
    EXPECT_EQ("NetworkProperty", TabCaption(view, last));

    // Without a started adapter the view is left empty.
    bProtocolDriverInitialized = 0;
    m_frame->SendMessage(WM_UPDATE_STATION_VIEW);
    EXPECT_EQ(0, view->GetPageCount());
    bProtocolDriverInitialized = 1;
}

TEST_F(TabRebuilds, ProfileTabIsLeftOutWhileZeroConfigManagesTheAdapterOnXp)
{
    ASSERT_NE(nullptr, Open());
    g_nOSVersion = kOsWinXP;
    const struct {
        BYTE zeroConfig;
        BYTE profileTab;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        bWZCSVCRunning = c.zeroConfig;
        // Neither 0 nor 1, so the rebuild must store the flag in both cases.
        g_bProfileTabShown = 0xCC;
        m_frame->UpdateStationView();
        EXPECT_EQ(c.profileTab, g_bProfileTabShown);
    }
}

TEST_F(TabRebuilds, StationViewRebuildDuringASwitchWaitsForItsEnd)
{
    ASSERT_NE(nullptr, Open());
    kva::SetClockDivisor(4);
    auto* view = dynamic_cast<CWLanSetView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    g_bUIBusy = 1; // as the starters leave it for their worker
    ASSERT_TRUE(m_frame->StartStationSwitch());
    // SendMessage returns only when the handler is done, so the checks below see the state right
    // after the rebuild, without a wait of their own.
    m_frame->SendMessage(WM_UPDATE_STATION_VIEW);
    // The switch had ended its work when the tabs were added.
    EXPECT_EQ(0, g_bUIBusy);
    EXPECT_EQ(1, CountCalls("ZX_AP_SwitchToStationMode("));
    EXPECT_GE(view->GetPageCount(), 1);
    EXPECT_TRUE(HasVisibleStyle(view));
}

TEST_F(TabRebuilds, KeepFirstLeavesTheFirstTabAndVirtualWifiTabFollowsTheHostedNetwork)
{
    ASSERT_NE(nullptr, Open());
    auto* view = dynamic_cast<CWLanSetView*>(m_frame->GetView(CMainFrame::kStationView));
    ASSERT_NE(nullptr, view);
    g_bSoftApEnabled = 0;
    m_frame->UpdateStationView();
    const int count = view->GetPageCount();
    ASSERT_GE(count, 2);
    // With 8 tabs the editor has index 7, and a tab inserted there would push the editor to 8.
    EXPECT_EQ(count - 1, g_nVWiFiTabIndex) << "where the tab would stand: before the editor";
    CPropertyViewPage* first = view->GetPage(0);
    // The page object is a member of the view and would be the same after a rebuild; only its
    // window handle tells whether the tab was made anew.
    const HWND firstWindow = first->m_hWnd;
    m_frame->UpdateStationViewKeepFirst();
    EXPECT_EQ(first, view->GetPage(0));
    EXPECT_EQ(firstWindow, first->m_hWnd) << "the first tab was kept, not made anew";
    EXPECT_EQ(count, view->GetPageCount());

    // The hosted network turned on: the tabs after the first are rebuilt with the editor last
    // (the Virtual WiFi page itself gets its tab once it has a template).
    g_bSoftApEnabled = 1;
    m_frame->UpdateVirtualWifiTab();
    EXPECT_EQ(&view->m_NetworkProperty, view->GetPage(view->GetPageCount() - 1));
    EXPECT_EQ(first, view->GetPage(0));
}

TEST_F(TabRebuilds, ApAndMeshViewsAreRebuiltAndShown)
{
    ASSERT_NE(nullptr, Open());
    m_frame->SendMessage(WM_UPDATE_AP_VIEW);
    EXPECT_TRUE(HasVisibleStyle(m_frame->GetView(CMainFrame::kApView)));
    EXPECT_EQ(1, g_bShowMacFilterPage);
    m_frame->SendMessage(WM_UPDATE_MESH_VIEW);
    EXPECT_TRUE(HasVisibleStyle(m_frame->GetView(CMainFrame::kMeshView)));
    // Showing one view hides the one shown before it.
    EXPECT_FALSE(HasVisibleStyle(m_frame->GetView(CMainFrame::kApView)));
}

} // namespace

namespace {

using RadioOffSwitches = frameradiooff::RadioOffSwitchRun<ModeFrameTest>;

// The steps and checks are in the template's Run, which is applied here to the same fixture as the
// other frame tests.
TEST_F(RadioOffSwitches, ASwitchWhileTheRadioIsOffEndsOnTheViewOfTheAdapterItHas)
{
    Run();
}

} // namespace
