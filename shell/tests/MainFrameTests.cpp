/*
 * Opens the real main frame through its document template and checks its views, menu, dialog bar
 * and start-up state. Open builds the document, frame and views, and Close destroys the frame
 * before it releases the template. Settings read during creation are written before Open; the menu
 * tests instead change the ini files and mode globals on an open frame and call LoadUIConfig to
 * rebuild the menu. Describe turns that menu into one string, so a single comparison covers its
 * items, order, nesting and check marks. The icon size test at the end needs no window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/SharedStateReset.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDocTemplate.h"
#include "classlib/CDocument.h"
#include "classlib/tests/TestSupport.h"
#include "shell/MainFrame.h"
#include "shell/NoAdapterView.h"
#include "shell/ProgressDlg.h"
#include "shell/ShellResources.h"
#include "shell/WLanAPSetView.h"
#include "shell/WLanMeshSetView.h"
#include "shell/WLanSetView.h"
#include "shell/ZxWLanDoc.h"
#include "shell/ZxWLanView.h"

namespace {

// The menu as text: top-level items separated by '|', a popup's items in braces, a checked
// item marked with '*'.
std::string Describe(HMENU menu)
{
    // A menu with a Mode popup comes out as "Refresh|Mode(&M){*Station|Access Point}|About(&A)".
    std::string out;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        // Items are addressed by position, because the loop knows only their index and a popup has
        // no ordinary command id to ask by.
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (i) out += "|";
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) out += "*";
        out += text;
        // GetSubMenu returns null for a plain item, so only popups recurse and get braces.
        if (HMENU sub = GetSubMenu(menu, i)) out += "{" + Describe(sub) + "}";
    }
    return out;
}

// The hidden frame with its document and views, made the way the program makes it.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown restores these by index, so the order here and there must stay the same: 0 is
        // the driver flag and 5 the hidden flag.
        m_saved = {bProtocolDriverInitialized, bIsUnplug, g_nOpMode, g_nAPType, g_nUIType, g_bFrameHidden};
        // These tests look at the frame alone: the adapter view skips its adapter start.
        g_bStartedOnce = 1;
        m_ini.WriteUiConfig("[WLan Utility]\n");
        m_ini.WriteStrings("");
    }
    void TearDown() override
    {
        // The frame is closed while the globals still hold the test's values; they are put back
        // only after its windows are gone.
        Close();
        bProtocolDriverInitialized = static_cast<BYTE>(m_saved[0]);
        bIsUnplug = static_cast<BYTE>(m_saved[1]);
        g_nOpMode = m_saved[2];
        g_nAPType = m_saved[3];
        g_nUIType = m_saved[4];
        g_bFrameHidden = m_saved[5];
        ResetSharedStateToStart();
    }
    CMainFrame* Open()
    {
        // Kept in a member because the template has to outlive the frame opened from it.
        m_template = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, RUNTIME_CLASS(CZxWLanDoc),
                                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZxWLanView));
        // With no path a new document is made, and FALSE keeps the frame hidden.
        CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
        if (!doc || doc->GetViews().empty()) return nullptr;
        // Stored as the plain frame type before the cast below, so Close can destroy the window
        // even if Open returns null because the cast failed.
        m_frame = doc->GetViews().front()->GetParentFrame();
        m_ini.Repoint();
        return dynamic_cast<CMainFrame*>(m_frame);
    }
    // May be called twice: several tests close the frame themselves, and TearDown then finds a
    // null pointer and an empty template.
    void Close()
    {
        if (m_frame) m_frame->DestroyWindow(); // the frame and its views delete themselves
        m_frame = nullptr;
        m_template.reset();
    }
    std::string Menu() { return Describe(::GetMenu(m_frame->m_hWnd)); }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<CSingleDocTemplate> m_template;
    CFrameWnd* m_frame = nullptr;
    std::vector<int> m_saved;
};

TEST_F(MainFrameTest, IsHiddenTitledForOtherProgramsAndHoldsItsViews)
{
    g_bFrameHidden = 1;
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    char title[64] = {};
    GetWindowTextA(frame->m_hWnd, title, sizeof title);
    EXPECT_STREQ("ZxwLanX432HideWindow", title);
    // Outside programs find it by that title. Other test programs may hold frames of the same
    // title at the same time: this one is among the windows the search walks.
    bool found = false;
    // Each search starts after the window found last, so the loop walks all top-level windows with
    // the title until it meets this frame or none is left.
    for (HWND window = nullptr; !found && (window = FindWindowExA(nullptr, window, nullptr, "ZxwLanX432HideWindow"));)
        found = window == frame->m_hWnd;
    EXPECT_TRUE(found);
    // The title is also stored in the registry.
    EXPECT_EQ("ZxwLanX432HideWindow", m_registry.Get("ZxWLanTitle"));
    EXPECT_FALSE(frame->IsWindowVisible());

    EXPECT_NE(nullptr, dynamic_cast<CZxWLanView*>(frame->GetView(CMainFrame::kTreeView)));
    EXPECT_NE(nullptr, dynamic_cast<CNoAdapterView*>(frame->GetView(CMainFrame::kNoAdapterView)));
    EXPECT_NE(nullptr, dynamic_cast<CWLanSetView*>(frame->GetView(CMainFrame::kStationView)));
    EXPECT_NE(nullptr, dynamic_cast<CWLanAPSetView*>(frame->GetView(CMainFrame::kApView)));
    EXPECT_NE(nullptr, dynamic_cast<CWLanMeshSetView*>(frame->GetView(CMainFrame::kMeshView)));
    // An index beyond the views gives null rather than an invalid pointer.
    EXPECT_EQ(nullptr, frame->GetView(5));
    // The globals must point at the very views the frame holds; closing the frame sets them back
    // to null, as checked at the end.
    EXPECT_EQ(frame->GetView(CMainFrame::kStationView), g_pStationSetView);
    EXPECT_EQ(frame->GetView(CMainFrame::kApView), g_pApSetView);

    // The right pane starts with the no-adapter view; the frame's active view is the tree.
    EXPECT_TRUE(HasVisibleStyle(frame->GetView(CMainFrame::kNoAdapterView)));
    EXPECT_FALSE(HasVisibleStyle(frame->GetView(CMainFrame::kStationView)));
    EXPECT_EQ(frame->GetView(CMainFrame::kTreeView), frame->GetActiveView());
    // Showing one view hides the one shown before it.
    frame->ShowView(CMainFrame::kApView);
    EXPECT_TRUE(HasVisibleStyle(frame->GetView(CMainFrame::kApView)));
    EXPECT_FALSE(HasVisibleStyle(frame->GetView(CMainFrame::kNoAdapterView)));

    ASSERT_NE(nullptr, g_pProgressDlg);
    EXPECT_TRUE(g_pProgressDlg->IsWindow());
    EXPECT_FALSE(g_pProgressDlg->IsWindowVisible());
    // All four events are signalled from the start, so code that waits for one of these workers
    // does not block while none is running.
    for (HANDLE idle : {SWtoStationIdleEvent.m_hObject, ShutdownWaitEvent.m_hObject, LinkIdleEvent.m_hObject,
                        AdapterSelectEvent.m_hObject})
        EXPECT_TRUE(IsIdle(idle));

    // Closed inside the test, so the cleared globals can be checked before TearDown resets the
    // shared state.
    Close();
    EXPECT_EQ(nullptr, g_pProgressDlg);
    EXPECT_EQ(nullptr, g_pStationSetView);
    EXPECT_EQ(nullptr, g_pApSetView);
}

TEST_F(MainFrameTest, BeforeAnAdapterStartsTheMenuHoldsOnlyRefreshAndAbout)
{
    bProtocolDriverInitialized = 0;
    // All the switches are on, so it is the driver flag alone that keeps the menu down to two
    // items.
    m_ini.WriteUiConfig(
        "[UI Config]\nAP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\nZX_SET_ENABLE=1\nMesh_MP_Mode_ENABLE=1\n");
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ("Refresh|About(&A)", Menu());

    // Texts of String.ini replace the built-in ones.
    m_ini.WriteStrings("[MAINMEMU]\nRefresh=Neu laden\nAbout=Info\n");
    // Reads the files again and rebuilds the menu of the open frame; no new frame is needed.
    static_cast<CMainFrame*>(m_frame)->LoadUIConfig();
    EXPECT_EQ("Neu laden|Info", Menu());
}

// One row of the table below. The switches become lines under [UI Config], while strings is the
// whole content of String.ini, section header included.
struct MenuCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string switches;
    std::string strings;
    int opMode, apType, uiType;
    std::string expected;
};

class FrameMenu : public MainFrameTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(FrameMenu, FollowsTheSwitchesAndTheMode)
{
    const MenuCase& c = GetParam();
    // The frame opens with the driver off, so its first menu is the bare one and the expected
    // items must come from the LoadUIConfig call below.
    bProtocolDriverInitialized = 0;
    ASSERT_NE(nullptr, Open());
    // The files and globals are all in place before LoadUIConfig, which builds the menu from them
    // in one pass.
    m_ini.WriteUiConfig("[UI Config]\n" + c.switches);
    m_ini.WriteStrings(c.strings);
    bProtocolDriverInitialized = 1;
    bIsUnplug = 0;
    g_nOpMode = c.opMode;
    g_nAPType = c.apType;
    g_nUIType = c.uiType;
    static_cast<CMainFrame*>(m_frame)->LoadUIConfig();
    EXPECT_EQ(c.expected, Menu());
}

// The rows fix these rules: the Mode popup needs AP_Mode_ENABLE, and the WDS switch alone adds
// nothing. With the mode chosen by MAC address, only the current side stays in the popup. The one
// mesh switch adds three items, whose texts are the Mesh_Mode string plus a suffix: "Netz "
// becomes Netz(MP), Netz(MAP) and Netz(MPP).
INSTANTIATE_TEST_SUITE_P(
    Table, FrameMenu,
    ::testing::Values(
        MenuCase{"NoAccessPointMode", "", "", kOpModeStation, kApTypePlain, kUiTypeOwnWindows, "Refresh|About(&A)"},
        MenuCase{"StationMode", "AP_Mode_ENABLE=1\n", "", kOpModeStation, kApTypePlain, kUiTypeOwnWindows,
                 "Refresh|Mode(&M){*Station|Access Point}|About(&A)"},
        MenuCase{"EverythingOn", "AP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\nZX_SET_ENABLE=1\nMesh_MP_Mode_ENABLE=1\n", "",
                 kOpModeStation, kApTypePlain, kUiTypeOwnWindows,
                 "Refresh|VI-Zed|Mode(&M){*Station|Access Point|Access Point(WDS)|Mesh Mode(MP)|Mesh Mode(MAP)|Mesh "
                 "Mode(MPP)}|About(&A)"},
        MenuCase{"WdsNeedsAccessPointMode", "AP_Mode_ENABLE=0\nWDS_AP_Mode_ENABLE=1\n", "", kOpModeStation,
                 kApTypePlain, kUiTypeOwnWindows, "Refresh|About(&A)"},
        MenuCase{"AccessPointChecked", "AP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\n", "", kOpModeAccessPoint, kApTypePlain,
                 kUiTypeOwnWindows, "Refresh|Mode(&M){Station|*Access Point|Access Point(WDS)}|About(&A)"},
        MenuCase{"WdsChecked", "AP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\n", "", kOpModeAccessPointWds, kApTypeWds,
                 kUiTypeOwnWindows, "Refresh|Mode(&M){Station|Access Point|*Access Point(WDS)}|About(&A)"},
        MenuCase{"ModeByMacAddressInAccessPointModeHasNoStation", "AP_Mode_ENABLE=1\n", "", kOpModeAccessPoint,
                 kApTypePlain, kUiTypeModeByMacAddress, "Refresh|Mode(&M){*Access Point}|About(&A)"},
        MenuCase{"ModeByMacAddressInStationModeHasNoAccessPoint", "AP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\n", "",
                 kOpModeStation, kApTypePlain, kUiTypeModeByMacAddress, "Refresh|Mode(&M){*Station}|About(&A)"},
        MenuCase{"TranslatedTexts", "AP_Mode_ENABLE=1\nMesh_MP_Mode_ENABLE=1\n",
                 "[MAINMEMU]\nMode=Betrieb\nStation=Client\nAccessPoint=Zugang\nMesh_Mode=Netz \n", 1, 0, 0,
                 "Refresh|Betrieb{*Client|Zugang|Netz(MP)|Netz(MAP)|Netz(MPP)}|About(&A)"}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, TrayAndRadioBoxesFollowTheRegistry)
{
    // A missing or empty value counts as on, and so does a number other than 0. Opening the frame
    // writes the result back as a plain "1" or "0", so a stored "2" becomes "1".
    const struct {
        const char* value; // nullptr: missing
        UINT checked;
        const char* written;
    } cases[] = {
        {nullptr, BST_CHECKED, "1"}, {"", BST_CHECKED, "1"}, {"0", BST_UNCHECKED, "0"}, {"2", BST_CHECKED, "1"}};
    for (const auto& c : cases) {
        if (c.value) {
            // Set before Open, since the boxes take their state while the frame is created.
            m_registry.Set("ShowIcon", c.value);
            m_registry.Set("RadioOff", c.value);
        } else {
            m_registry.Remove("ShowIcon");
            m_registry.Remove("RadioOff");
        }
        CMainFrame* frame = Open();
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(c.checked, frame->m_wndDlgBar.IsDlgButtonChecked(IDC_SHOW_TRAY_ICON))
            << (c.value ? c.value : "missing");
        EXPECT_EQ(c.checked, frame->m_wndDlgBar.IsDlgButtonChecked(IDC_RADIO_OFF));
        EXPECT_EQ(c.checked == BST_CHECKED, g_bShowTrayIcon != 0);
        EXPECT_EQ(c.written, m_registry.Get("ShowIcon"));
        EXPECT_EQ(c.written, m_registry.Get("RadioOff"));
        // Each case needs a frame of its own, and m_frame can hold only one, so this one goes
        // before the next Open.
        Close();
    }
}

TEST_F(MainFrameTest, DialogBarTextsComeFromStringIni)
{
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    m_ini.WriteStrings("[COMMAND_DIALOG]\nSHOW_TRAY_ICON=Symbol\nCLOSE=Zu\n");
    // The strings were written after the frame opened, so the bar has to read them again.
    frame->SetCommandBarTexts();
    char text[64] = {};
    frame->m_wndDlgBar.GetDlgItemText(IDC_TEXT_SHOW_TRAY_ICON, text, sizeof text);
    EXPECT_STREQ("Symbol", text);
    frame->m_wndDlgBar.GetDlgItemText(IDC_CLOSE_FRAME, text, sizeof text);
    EXPECT_STREQ("Zu", text);
    // String.ini has no entry for this text, so the built-in one stays.
    frame->m_wndDlgBar.GetDlgItemText(IDC_TEXT_RADIO_OFF, text, sizeof text);
    EXPECT_STREQ("Radio Off", text);
    // Without a listed adapter the Disable Adapter controls are hidden.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(frame->m_wndDlgBar.m_hWnd, IDC_DISABLE_ADAPTER)));
}

TEST_F(MainFrameTest, NoAdapterViewReplacesOnlyTheLinesX432Gives)
{
    m_ini.WriteUiConfig("[WLan Utility]\nNO_Adapter_TEXT1=\nNO_Adapter_TEXT2=Insert the stick\nNO_Adapter_TEXT3=\n");
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    auto* view = dynamic_cast<CNoAdapterView*>(frame->GetView(CMainFrame::kNoAdapterView));
    ASSERT_NE(nullptr, view);
    char text[128] = {};
    view->GetDlgItemText(IDC_NO_ADAPTER_TEXT1, text, sizeof text);
    EXPECT_STREQ("Zintrax Wireless LAN Configuration Utility", text);
    view->GetDlgItemText(IDC_NO_ADAPTER_TEXT2, text, sizeof text);
    EXPECT_STREQ("Insert the stick", text);
    view->GetDlgItemText(IDC_NO_ADAPTER_TEXT3, text, sizeof text);
    EXPECT_STREQ("Plug in the wireless LAN adapter to begin.", text);
}

TEST_F(MainFrameTest, ClosingOnlyHidesTheFrame)
{
    CMainFrame* frame = Open();
    ASSERT_NE(nullptr, frame);
    // Shown first, without being activated, because the frame starts hidden and the check below
    // would otherwise pass without the close having done anything.
    frame->ShowWindow(SW_SHOWNA);
    frame->SendMessage(WM_CLOSE);
    // By default WM_CLOSE destroys a window, so the frame must handle it itself for the window to
    // survive.
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_FALSE(frame->IsWindowVisible());
}

TEST(NoAdapterIcon, SmallPicturesAreDrawnAt48AndLargerOnesAtTheirOwnSize)
{
    // A picture counts as small only if neither side is above 48: 32 x 32 is drawn at 48 x 48, but
    // 16 x 64 keeps its own size because of its height. A size of 0 x 0 also gives 48 x 48.
    const struct {
        int w, h, cx, cy;
    } cases[] = {{32, 32, 48, 48}, {48, 48, 48, 48}, {64, 48, 64, 48}, {16, 64, 16, 64}, {0, 0, 48, 48}};
    for (const auto& c : cases) {
        const CSize size = CNoAdapterView::IconDrawSize(c.w, c.h);
        EXPECT_EQ(c.cx, size.cx) << c.w << "x" << c.h;
        EXPECT_EQ(c.cy, size.cy) << c.w << "x" << c.h;
    }
}

} // namespace
