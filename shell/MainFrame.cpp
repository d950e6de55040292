/*
 * Runs the classic main frame: a dialog bar at the bottom, a splitter with a tree on the left and
 * interchangeable views on the right, and a menu cut down to the enabled features and the current
 * mode. The constructor prepares globals and the progress dialog before any frame window exists;
 * OnCreate then fills the dialog bar and calls LoadUIConfig, which builds a new menu and swaps it
 * in. The frame starts hidden, ShowFrame brings it up, and closing it only hides it again.
 */
#include "MainFrame.h"

#include <dbt.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClassicFrameSize.h"
#include "NoAdapterView.h"
#include "ProgressDlg.h"
#include "ShellResources.h"
#include "ShellServicesInstall.h"
#include "TrayNotify.h"
#include "WLanAPSetView.h"
#include "WLanMeshSetView.h"
#include "WLanSetView.h"
#include "ZeroConfigKey.h"
#include "ZxWLanView.h"
#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/PropertyView.h"
#include "base/ShutdownHooks.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/CDC.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "wizards/EasySetupWizard.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(IDC_SHOW_TRAY_ICON, OnShowTrayIcon)
    ON_COMMAND(IDC_RADIO_OFF, OnRadioOff)
    ON_COMMAND(IDC_ZERO_CONFIG, OnZeroConfig)
    ON_COMMAND(IDC_CLOSE_FRAME, OnCloseFrame)
    ON_WM_SIZE()
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
    ON_MESSAGE(WM_MY_CLOSE, OnMyClose)
    ON_COMMAND(ID_STATION_MODE, OnStation)
    ON_COMMAND(ID_AP_MODE, OnAccessPoint)
    ON_UPDATE_COMMAND_UI(ID_AP_MODE, OnUpdateAccessPoint)
    ON_COMMAND(ID_VIZED, OnZxSet)
    ON_MESSAGE(WM_UPDATE_AP_VIEW, OnUpdateApView)
    ON_MESSAGE(WM_UPDATE_MESH_VIEW, OnUpdateMeshView)
    ON_MESSAGE(WM_UPDATE_STATION_VIEW, OnUpdateStationView)
    ON_COMMAND(IDC_DISABLE_ADAPTER, OnDisableAdapter)
    ON_COMMAND(ID_AP_WDS_MODE, OnAccessPointWds)
    ON_COMMAND(ID_MESH_MP, OnMeshMP)
    ON_COMMAND(ID_MESH_MAP, OnMeshMAP)
    ON_MESSAGE(WM_SHOW_MAIN_WINDOW, OnShowMainWindow)
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    ON_MESSAGE(WM_DRIVER_EVENT, OnDriverMessage)
#endif
    ON_MESSAGE(WM_DEVICECHANGE, OnDeviceChangeMessage)
    ON_MESSAGE(WM_POWERBROADCAST, OnPowerBroadcastMessage)
    ON_MESSAGE(WM_LINK_DEFAULT_PROFILE, OnLinkDefaultProfile)
    ON_MESSAGE(WM_UNCHECK_TRAY_ICON, OnUncheckTrayIcon)
    ON_COMMAND(ID_MESH_MPP, OnMeshMPP)
    ON_REGISTERED_MESSAGE(g_uTaskbarCreatedMessage, OnTaskbarCreated)
    ON_WM_PAINT()
END_MESSAGE_MAP()

int g_nFrameLeft = 0, g_nFrameTop = 0, g_nFrameWidth = 730, g_nFrameHeight = 570;

namespace {

// Checks or unchecks a dialog-bar box from a "0"/"1" registry value that counts as on when
// missing or not zero, and writes the value back as it is shown. TRUE when the box is on.
BOOL SyncBoxWithRegistry(CDialogBar& bar, int boxId, const char* valueName)
{
    const CString text = ReadAppRegText(valueName);
    // atoi gives 0 for text that is not a number, so such text switches the box off; "2" switches
    // it on and is written back as "1".
    const BOOL on = !(!text.IsEmpty() && std::atoi(text) == 0);
    bar.CheckDlgButton(boxId, on ? BST_CHECKED : BST_UNCHECKED);
    WriteAppRegString(kAppRegKey, valueName, on ? "1" : "0");
    return on;
}

CString MenuText(const char* key, const char* defaultText) { return ReadStringIni("MAINMEMU", key, defaultText); }

// A state of 0 means no flag at all. A greyed entry is therefore not "unchecked", and neither is a
// deleted one, for which Windows reports 0xFFFFFFFF.
bool IsUnchecked(CMenu& menu, UINT id) { return menu.GetMenuState(id, MF_BYCOMMAND) == 0; }

} // namespace

CMainFrame::CMainFrame()
{
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    ResetDriverEventState();
#endif
    InstallShellServices();
    SetWorkerIdleEvents();
    g_pLinkThread = nullptr;
    g_pRfOffThread = nullptr;
    g_pProgressDlg = nullptr;
    // Null when memory runs out, because of nothrow; deleting null in the destructor is harmless.
    g_pLinkStagingRecord = new (std::nothrow) ProfileRecord();
    // Starts signalled, so a wait on it succeeds until something resets it.
    AdapterSelectEvent.SetEvent();

    g_pProgressDlg = new CProgressDig(nullptr);
    // Creates the window only if the constructor has not already made one.
    if (!g_pProgressDlg->m_hWnd) g_pProgressDlg->Create(CProgressDig::IDD, nullptr);

    g_strStringIni = GetAppDirectory() + "String.ini";

    // Keeps a value that only the base key holds in the install-folder subkey as well.
    WriteAppRegString(kAppRegKey, "WZC", ReadAppRegText("WZC"));

    g_bIcsApplied = 0;
    g_bIcsSetupPending = 1;
    LoadVWiFiIcsEnabled();
    std::strcpy(g_szSoftApProfileName, "Access Point Mode");
    if (g_nOSVersion >= kOsWin7X86) std::strcpy(g_szHostedNetworkProfileName, "HOSTED_NETWORK_PROFILE");
    // Only the exact text "0" switches this off; a missing or different value leaves the flag as
    // it was.
    if (ReadUIConfig("Link_ANY_ENABLE") == "0") g_bLinkAnyEnabled = 0;
    std::memset(&LinkProfileBuffer, 0, sizeof LinkProfileBuffer);
}

// The VI-Zed command (menu, tray and the /E start).
void CMainFrame::OnZxSet()
{
    DbgLogText("CMainFrame::OnZxSet");
    RunEasySetupWizard();
    // The wizard's switches went through this frame: the skin window shows the mode they left.
    auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView));
    // The skin dialog can be missing or have no window yet, hence the chain of checks.
    if (view && view->m_pMainUIDlg && view->m_pMainUIDlg->IsWindow()) view->m_pMainUIDlg->FollowStoredMode();
}

CMainFrame::~CMainFrame()
{
    if (g_pProgressDlg) {
        // The dialog is ended while its object still exists, since its window must not outlive the
        // object.
        if (g_pProgressDlg->m_hWnd) g_pProgressDlg->EndDialog(IDCANCEL);
        delete g_pProgressDlg;
        g_pProgressDlg = nullptr;
    }
    delete g_pLinkStagingRecord;
    g_pLinkStagingRecord = nullptr;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    StopMessageLink();
    // Clears the global only if it still points here; another frame may have entered itself in
    // PreCreateWindow since.
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
#endif
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The hidden companion gets a frame of zero size with a bare dialog border, keeping just the
    // maximise bit of the requested style.
    if (g_nUIType == kUiTypeHiddenCompanion) {
        cs.style = static_cast<LONG>((cs.style & WS_MAXIMIZE) | WS_DLGFRAME);
        cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE | WS_THICKFRAME | FWS_SNAPTOBARS);
        cs.cx = 0;
        cs.cy = 0;
    } else {
        cs.cx = kFrameWidth;
        cs.cy = kFrameHeight;
        cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
        // The centred position goes only into the globals: a 730 wide frame on a 1920 wide screen
        // gives (1920 - 730) / 2 = 595. The window itself is created off the screen below.
        g_nFrameLeft = (::GetSystemMetrics(SM_CXSCREEN) - kFrameWidth) / 2;
        g_nFrameTop = (::GetSystemMetrics(SM_CYSCREEN) - kFrameHeight) / 2;
        g_nFrameWidth = kFrameWidth;
        g_nFrameHeight = kFrameHeight;
    }
    cs.x = -1000;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // Set before the window is created, so a reader of the global can meet a frame that has no
    // window handle yet.
    g_pMainFrame = this;
#endif
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 from here makes Windows abandon the creation of the frame.
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!m_wndDlgBar.Create(this, IDD_COMMAND_BAR, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                            IDD_COMMAND_BAR))
        return -1;

    g_bShowTrayIcon = static_cast<BYTE>(SyncBoxWithRegistry(m_wndDlgBar, IDC_SHOW_TRAY_ICON, "ShowIcon"));
    // Only shows and normalises the stored value; the result is not used, unlike that of the tray
    // box above.
    SyncBoxWithRegistry(m_wndDlgBar, IDC_RADIO_OFF, "RadioOff");

    SetCommandBarTexts();

    if (g_bFrameHidden) {
        MoveWindow(-1000, -1000, g_nFrameWidth, g_nFrameHeight);
        ShowWindow(SW_HIDE);
    }
    LoadUIConfig();
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // Started only now, when the frame has its window, dialog bar and menu.
    StartMessageLink();
#endif
    RegisterAdapterNotification(m_hWnd);
    return 0;
}

// The zero-config label serves two purposes: in the XP edition and on systems before Windows 7 it
// names Windows Zero Config, on later ones the SoftAP switch.
void CMainFrame::SetCommandBarTexts()
{
    const struct {
        int id;
        const char* key;
        const char* defaultText;
    } texts[] = {
        {IDC_TEXT_SHOW_TRAY_ICON, "SHOW_TRAY_ICON", "Show Tray Icon"},
        {IDC_TEXT_ZERO_CONFIG, kXpEdition || g_nOSVersion < kOsWin7X86 ? "ZERO_CONFIG" : "SoftAP_Enable",
         kXpEdition || g_nOSVersion < kOsWin7X86 ? "Windows Zero Config" : "SoftAP Enable"},
        {IDC_TEXT_RADIO_OFF, "RADIO_OFF", "Radio Off"},
        {IDC_TEXT_DISABLE_ADAPTER, "Disable_device", "Disable Adapter"},
        {IDC_TEXT_RADIO_HW_OFF, "RADIO_OFF", "Radio Off"},
        {IDC_CLOSE_FRAME, "CLOSE", "Close"},
    };
    for (const auto& text : texts)
        m_wndDlgBar.SetDlgItemText(text.id, ReadStringIni("COMMAND_DIALOG", text.key, text.defaultText));
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    m_nViewIds[kTreeView] = m_wndSplitter.AddView(0, 0, context ? context->m_pNewViewClass : nullptr, context);
    // This view and the three after it share cell (0, 1), so they take turns in the right pane.
    // The returned ids are stored under the view constants, which GetView and ShowView use as
    // indexes.
    m_nViewIds[kNoAdapterView] = m_wndSplitter.AddView(0, 1, RUNTIME_CLASS(CNoAdapterView), context);
    m_nViewIds[kStationView] = m_wndSplitter.AddView(0, 1, RUNTIME_CLASS(CWLanSetView), context);
    m_nViewIds[kApView] = m_wndSplitter.AddView(0, 1, RUNTIME_CLASS(CWLanAPSetView), context);
    m_nViewIds[kMeshView] = m_wndSplitter.AddView(0, 1, RUNTIME_CLASS(CWLanMeshSetView), context);
    ShowView(kNoAdapterView);
    // The tree column opens 140 wide and may be dragged down to 0.
    m_wndSplitter.SetColumnInfo(0, 140, 0);
    return TRUE;
}

CView* CMainFrame::GetView(int index) const
{
    // Keeps the index inside m_nViewIds. Callers must also expect null from the cast when the pane
    // holds something other than a view.
    if (index < kTreeView || index > kMeshView) return nullptr;
    return dynamic_cast<CView*>(m_wndSplitter.GetView(m_nViewIds[index]));
}

void CMainFrame::ShowView(int index)
{
    if (index < kTreeView || index > kMeshView) return;
    m_wndSplitter.ShowView(m_nViewIds[index]);
}

// Expects a menu fresh from the resource, because the top-level entries are recognised by their
// original texts and a translated one would no longer match. Entries are removed for good; only
// loading the menu again brings them back.
void CMainFrame::BuildMenu(CMenu& menu)
{
    // Top level, by position: the item count is taken once; a removed item's successor
    // moves into its place and is looked at next.
    const int count = menu.GetMenuItemCount();
    for (int step = 0, position = 0; step < count; ++step) {
        const CString text = menu.GetMenuString(static_cast<UINT>(position), MF_BYPOSITION);
        if (text.CompareNoCase("Refresh") == 0) {
            menu.SetMenuItemText(static_cast<UINT>(position), MF_BYPOSITION, MenuText("Refresh", "Refresh(&R)"));
        } else if (text == "Mode(&M)") {
            if (!(g_bApModeEnabled && bProtocolDriverInitialized)) {
                menu.DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
                // Skips the increment below: if entry 1 of three is deleted, the old entry 2 is
                // now at 1 and is read there in the next step.
                continue;
            }
            menu.SetMenuItemText(static_cast<UINT>(position), MF_BYPOSITION, MenuText("Mode", "Mode(&M)"));
        }
        ++position;
    }

    // By command (the Mode items are found inside their popup).
    menu.SetMenuItemText(ID_VIEW_REFRESH, MF_BYCOMMAND, MenuText("Refresh", "Refresh"));
    menu.SetMenuItemText(ID_APP_ABOUT, MF_BYCOMMAND, MenuText("About", "About(&A)"));
    menu.SetMenuItemText(ID_STATION_MODE, MF_BYCOMMAND, MenuText("Station", "Station"));
    const CString accessPoint = MenuText("AccessPoint", "Access Point");
    menu.SetMenuItemText(ID_AP_MODE, MF_BYCOMMAND, accessPoint);
    if (!g_bApModeEnabled) menu.DeleteMenu(ID_AP_MODE, MF_BYCOMMAND);
    const UINT meshItems[] = {ID_MESH_MP, ID_MESH_MAP, ID_MESH_MPP};
    const char* const meshRoles[] = {"(MP)", "(MAP)", "(MPP)"};
    // The two arrays run in parallel, so the entry at index 1 gets the mesh text followed by
    // "(MAP)".
    for (int i = 0; i < 3; ++i) {
        if (g_bMeshModeEnabled)
            menu.SetMenuItemText(meshItems[i], MF_BYCOMMAND, MenuText("Mesh_Mode", "Mesh Mode") + meshRoles[i]);
        else
            menu.DeleteMenu(meshItems[i], MF_BYCOMMAND);
    }
    menu.SetMenuItemText(ID_AP_WDS_MODE, MF_BYCOMMAND, accessPoint + "(WDS)");
    if (!g_bWdsApModeEnabled) menu.DeleteMenu(ID_AP_WDS_MODE, MF_BYCOMMAND);
    menu.SetMenuItemText(ID_VIZED, MF_BYCOMMAND, MenuText("VI-Zed", "VI-Zed"));
    if (!(g_bZxSetEnabled && bProtocolDriverInitialized)) menu.DeleteMenu(ID_VIZED, MF_BYCOMMAND);
}

// Runs after BuildMenu on the same new menu, as entries deleted here for one mode are not put back
// when the mode changes. It can also change the program's mode through SetMeshRoleChecks.
void CMainFrame::SetModeChecks(CMenu& menu)
{
    // Deletes from the back so that the positions still to visit do not shift: with five entries
    // 3, 2 and 1 go, with two or fewer none.
    if (!bProtocolDriverInitialized || bIsUnplug) {
        // Without a started adapter only the first ("Refresh") and the last ("About") stay.
        for (int position = menu.GetMenuItemCount() - 2; position >= 1; --position)
            menu.DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
        return;
    }
    // An active mesh flag is enough by itself. Without it the driver's role counts only outside
    // access point mode, and the driver is asked only in that case.
    if constexpr (kXpEdition) {
        // The XP edition restores a mesh role the adapter holds (also one it took before the start).
        if (!(IsAccessPointMode(g_nOpMode) && !g_bMeshActive) && (g_bMeshActive || ZX_GetMeshMode() != 0)) {
            SetMeshRoleChecks(menu);
            return;
        }
    }
    if (IsAccessPointMode(g_nOpMode)) {
        if (g_nAPType == kApTypeWds) {
            // False as well when BuildMenu has deleted the WDS entry, and then the plain access
            // point entry keeps its state.
            if (IsUnchecked(menu, ID_AP_WDS_MODE)) {
                menu.CheckMenuItem(ID_AP_MODE, MF_BYCOMMAND | MF_UNCHECKED);
                menu.CheckMenuItem(ID_AP_WDS_MODE, MF_BYCOMMAND | MF_CHECKED);
            }
        } else if (IsUnchecked(menu, ID_AP_MODE)) {
            menu.CheckMenuItem(ID_AP_MODE, MF_BYCOMMAND | MF_CHECKED);
            menu.CheckMenuItem(ID_AP_WDS_MODE, MF_BYCOMMAND | MF_UNCHECKED);
        }
        // In this UI type the user cannot switch by menu, so the station entry is removed rather
        // than unchecked.
        if (g_nUIType == kUiTypeModeByMacAddress) {
            menu.DeleteMenu(ID_STATION_MODE, MF_BYCOMMAND);
        } else {
            for (UINT id : {ID_STATION_MODE, ID_MESH_MP, ID_MESH_MAP, ID_MESH_MPP})
                menu.CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
        }
    } else if (IsUnchecked(menu, ID_STATION_MODE)) {
        // Reached only while the station entry is unchecked; an entry already checked leaves the
        // whole menu as it is.
        menu.CheckMenuItem(ID_STATION_MODE, MF_BYCOMMAND | MF_CHECKED);
        if (g_nUIType == kUiTypeModeByMacAddress) {
            menu.DeleteMenu(ID_AP_MODE, MF_BYCOMMAND);
            menu.DeleteMenu(ID_AP_WDS_MODE, MF_BYCOMMAND);
        } else {
            for (UINT id : {ID_AP_MODE, ID_AP_WDS_MODE, ID_MESH_MP, ID_MESH_MAP, ID_MESH_MPP})
                menu.CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
        }
    }
}

// Does more than set check marks: it also records mesh as the active mode. From then on
// SetModeChecks comes here without asking the driver, for as long as g_bMeshActive stays set.
void CMainFrame::SetMeshRoleChecks(CMenu& menu)
{
    if (g_nUIType == kUiTypeModeByMacAddress) {
        menu.DeleteMenu(ID_AP_MODE, MF_BYCOMMAND);
        menu.DeleteMenu(ID_AP_WDS_MODE, MF_BYCOMMAND);
    } else {
        for (UINT id : {ID_STATION_MODE, ID_AP_MODE, ID_AP_WDS_MODE})
            menu.CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    }
    int role = ZX_GetMeshMode();
    // The flag can be set while the driver reports no role; the first one, MP, is then shown.
    if (role == 0) role = 1;
    const UINT items[] = {ID_MESH_MP, ID_MESH_MAP, ID_MESH_MPP};
    for (UINT id : items) menu.CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    // Roles count from 1 and the array from 0, so role 2 checks items[1], the MAP entry. A role
    // above 3 checks nothing, yet the mode still becomes mesh.
    if (role >= 1 && role <= 3) menu.CheckMenuItem(items[role - 1], MF_BYCOMMAND | MF_CHECKED);
    g_bMeshActive = 1;
    SetOpMode(kOpModeMesh);
}

void CMainFrame::LoadUIConfig()
{
    std::memset(g_szHideWindowName, 0, sizeof g_szHideWindowName);
    std::strcpy(g_szHideWindowName, kHideWindowName);
    SetWindowText(g_szHideWindowName);
    WriteAppRegString(kAppRegKey, "ZxWLanTitle", g_szHideWindowName);

    // Comes before BuildMenu, which leaves out entries according to the feature flags.
    ReadFeatureSwitches();

    CMenu menu;
    // If the resource cannot be loaded the frame keeps its present menu, but the remaining
    // settings are still read in the other branch.
    if (menu.LoadMenu(IDR_MAINFRAME)) {
        BuildMenu(menu);
        ReadEnableAsterisked();
        g_strUtilityTitle = g_LangTable.IDS_KVA4410_NUSB_UTILITY;
        SetModeChecks(menu);
        // The new menu becomes the frame's menu; the old one goes.
        HMENU old = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, menu.m_hMenu);
        // SetMenu does not free the menu it replaces, so that happens here, once the window no
        // longer uses it. The previous menu is normally m_hMenuDefault itself, and the comparison
        // below keeps it from being destroyed twice.
        if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
        if (old && old != m_hMenuDefault && ::IsMenu(old)) ::DestroyMenu(old);
        // Takes the handle away from the local object, whose destructor would otherwise destroy
        // the menu now in use.
        m_hMenuDefault = menu.Detach();
    } else {
        ReadEnableAsterisked();
        g_strUtilityTitle = g_LangTable.IDS_KVA4410_NUSB_UTILITY;
    }

    // The Disable Adapter box and its label appear only with an adapter present and the WZC key in
    // place.
    const int show = (g_bAdapterPresent && !IsWzcKeyMissing()) ? SW_SHOW : SW_HIDE;
    if (m_wndDlgBar.m_hWnd) {
        ::ShowWindow(::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_TEXT_DISABLE_ADAPTER), show);
        ::ShowWindow(::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_DISABLE_ADAPTER), show);
    }
    // The classic frame is mostly hidden: its menu bar is drawn when it is shown.
    if (IsWindowVisible()) DrawMenuBar();
}

void CMainFrame::OnPaint()
{
    // The classic frame stays hidden unless the skin's More button asked for it.
    {
        // Its constructor and destructor validate the window's update region; without them Windows
        // would keep sending WM_PAINT. The inner block ends the painting before the frame is
        // hidden.
        CPaintDC dc(this);
    }
    if (!m_bShowFrame) ShowWindow(SW_HIDE);
}

void CMainFrame::OnCloseFrame()
{
    // Saves the position and size the user left, before the window disappears.
    RememberFrameRect();
    ShowWindow(SW_HIDE);
}

void CMainFrame::RememberFrameRect()
{
    CRect rect;
    GetWindowRect(&rect);
    g_nFrameLeft = rect.left;
    g_nFrameTop = rect.top;
    g_nFrameWidth = rect.Width();
    g_nFrameHeight = rect.Height();
}

void CMainFrame::FitFrameToPages()
{
    // The view in the right pane now, whose client area the pages would get.
    CView* pane = nullptr;
    // Tests the view's own WS_VISIBLE style instead of IsWindowVisible, which would be false for
    // every view here while the frame around them is hidden.
    for (int index : {kNoAdapterView, kStationView, kApView, kMeshView})
        if (CView* view = GetView(index); view && view->m_hWnd && (view->GetStyle() & WS_VISIBLE)) pane = view;
    // Without a view to measure, the space the frame needs around its pane cannot be worked out,
    // so the size stays.
    if (!pane) return;
    ClassicFrameFacts facts = {};
    facts.minimum = {kFrameWidth, kFrameHeight};
    CRect frame, client;
    GetWindowRect(&frame);
    pane->GetClientRect(&client);
    facts.frame = {frame.Width(), frame.Height()};
    facts.pane = {client.Width(), client.Height()};
    for (int index : {kStationView, kApView, kMeshView})
        if (auto* view = dynamic_cast<CPropertyView*>(GetView(index))) {
            const CSize need = view->GetSizeForAllPages();
            // Width and height are maximised separately: needs of 400 x 300 and 350 x 380 give 400
            // x 380, which holds both.
            facts.pagesNeed.cx = std::max(facts.pagesNeed.cx, need.cx);
            facts.pagesNeed.cy = std::max(facts.pagesNeed.cy, need.cy);
        }
    RECT work = {};
    // On failure the work area stays zero, which ClassicFrameSize takes as no upper limit.
    if (::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        facts.workArea = {work.right - work.left, work.bottom - work.top};
    const SIZE size = ClassicFrameSize(facts);
    // The present size is one of the inputs, so the frame can only grow here, except where the
    // work area caps it.
    if (size.cx != facts.frame.cx || size.cy != facts.frame.cy)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainFrame::ShowFrame(bool show)
{
    // Must be set before the window is shown, because OnPaint hides the frame again while this is
    // 0.
    m_bShowFrame = show ? 1 : 0;
    if (show) {
        // Fits the size before the ShowWindow call, so a frame that was hidden appears at its
        // final size.
        FitFrameToPages();
        ShowWindow(SW_SHOWNORMAL);
        // Moves the frame to the top left corner of the screen, since it was created off the
        // screen at x = -1000.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else {
        OnCloseFrame();
    }
}

LRESULT CMainFrame::OnCloseMessage(WPARAM, LPARAM)
{
    // Closing only hides the frame; the program goes on running.
    OnCloseFrame();
    return 0;
}

LRESULT CMainFrame::OnShowMainWindow(WPARAM, LPARAM)
{
    DbgLogText("CMainFrame::OnShowMainWindow");
    // A stored handle can belong to a window already destroyed, so IsWindow is asked too; the
    // request is then dropped.
    if (!g_pMainUIDlg || !g_pMainUIDlg->m_hWnd || !::IsWindow(g_pMainUIDlg->m_hWnd)) return 0;
    // Whoever asks (the tray icon, a second start) wants to use the window: SW_SHOW alone would
    // leave a minimised one minimised, out of reach.
    g_pMainUIDlg->ShowWindow(g_pMainUIDlg->IsIconic() ? SW_RESTORE : SW_SHOW);
    g_pMainUIDlg->SetForegroundWindow();
    return 0;
}

void CMainFrame::RemoveAllViewPages()
{
    // Set before the wait, so that code which heeds the flag has a second of program time to let
    // go of the pages. The flag is still set on return.
    g_bUIBusy = 1;
    kva::ClockSleep(1000);
    for (int index : {kApView, kStationView, kMeshView}) {
        auto* view = dynamic_cast<CPropertyView*>(GetView(index));
        if (!view) continue;
        // Goes from the last page to the first, because removing a page would renumber those
        // behind it.
        for (int page = view->GetPageCount() - 1; page >= 0; --page) view->RemovePage(page);
    }
}

// Asks Windows to report network adapter interfaces coming and going to this window. The reports
// arrive as WM_DEVICECHANGE, which the frame's message map sends to OnDeviceChangeMessage. False
// means the registration failed.
BOOL RegisterAdapterNotification(HWND window)
{
    static const GUID kNdisLanClass = {0xad498944, 0x762f, 0x11d0, {0x8d, 0xcb, 0x00, 0xc0, 0x4f, 0xc3, 0x35, 0x8c}};
    DEV_BROADCAST_DEVICEINTERFACE_A filter = {};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    // Limits the notices to this one interface class.
    filter.dbcc_classguid = kNdisLanClass;
    return ::RegisterDeviceNotificationA(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE) != nullptr;
}
