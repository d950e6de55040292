// The frame's mode commands (Mode menu and the skin window), the dialog-bar boxes that are
// not workers of their own, the starters of the mode-switch workers and the frame's size.
#include "MainFrame.h"

#include <cstdlib>

#include "ModeSwitchThreads.h"
#include "ProgressDlg.h"
#include "SharingSteps.h"
#include "ShellResources.h"
#include "WorkerStop.h"
#include "ZxWLanView.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/OwnWindow.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CCmdUI.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlLib.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinLibrary.h"
#include "station/DefaultProfileLink.h"

namespace {

constexpr int kWdsProgressSteps = 4;
constexpr DWORD kSharingOffSettleMs = 1000;
// The Close button of the dialog bar: this far from the right edge, this big.
constexpr int kCloseButtonRightOffset = 90;
constexpr int kCloseButtonTop = 4;
constexpr int kCloseButtonWidth = 75;
constexpr int kCloseButtonHeight = 25;

// A menu item that is there and checked (a missing item is not checked).
bool IsItemChecked(HMENU menu, UINT id)
{
    const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void WriteModeValues(const char* apType, const char* meshType)
{
    if (apType) WriteAppRegString(kAppRegKey, "nAPtype", apType);
    WriteAppRegString(kAppRegKey, "nMeshtype", meshType);
}

} // namespace

BOOL CMainFrame::StartStationSwitch()
{
    if (!IsIdle(SWtoStationIdleEvent)) return FALSE;
    // The XP edition makes no WLAN-service profiles.
    if constexpr (!kXpEdition) ZX_ACM_Delete_AllProfiles();
    ShowView(kNoAdapterView);
    return StartModeSwitchWorker(SWtoStationThread, this);
}

BOOL CMainFrame::StartApSwitch()
{
    if (!IsIdle(SWtoAPIdleEvent)) return FALSE;
    ShowView(kNoAdapterView);
    // Before Vista the adapter is taken from Zero Config for the access point.
    if (g_nOSVersion < kOsVistaX86 && g_bXPOrLater && bProtocolDriverInitialized) {
        if (!IsZxTrue(ZX_ZeroConfigService())) {
            ForgetZeroConfigWithoutService();
        } else {
            bWZCSVCRunning = m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG) == BST_CHECKED ? 1 : 0;
            if (bWZCSVCRunning || IsZxTrue(ZX_IsXPConfig())) {
                ZX_EnableZeroConfig(0);
                ShowZeroConfigMode(false);
            }
        }
    }
    return StartModeSwitchWorker(SWtoAPThread, this);
}

BOOL CMainFrame::StartMeshSwitch()
{
    if (!IsIdle(SWtoMeshIdleEvent)) return FALSE;
    if constexpr (!kXpEdition) ZX_ACM_Delete_AllProfiles();
    ShowView(kNoAdapterView);
    return StartModeSwitchWorker(SWtoMeshThread, this);
}

void CMainFrame::OnStation()
{
    SetOpMode(kOpModeStation);
    HMENU menu = ::GetMenu(m_hWnd);
    if (!IsIdle(SetPublicNicIdleEvent)) {
        StopWorker(g_bSetPublicNicStop, SetPublicNicIdleEvent, "EzSetupNicSetPublicThread");
        HideProgress();
    }
    if (!bProtocolDriverInitialized || !menu || g_bUIBusy) return;
    g_nMeshType = 0;
    g_bAdapterApMode = 0;
    StartStationSwitch();
    WriteModeValues("0", "0");
}

void CMainFrame::OnAccessPoint()
{
    SetOpMode(kOpModeAccessPoint);
    HMENU menu = ::GetMenu(m_hWnd);
    if (!bProtocolDriverInitialized || !menu || g_bUIBusy) return;
    g_nMeshType = 0;
    if (IsZxTrue(ZX_GetIsWDS_MODE())) ZX_SetIsWDS_MODE(0);
    g_nAPType = kApTypePlain;
    g_bAdapterApMode = 1;
    StartApSwitch();
    WriteModeValues("1", "0");
    g_bIcsApplied = 0;
}

void CMainFrame::OnAccessPointWds()
{
    SetOpMode(kOpModeAccessPointWds);
    HMENU menu = ::GetMenu(m_hWnd);
    if (!bProtocolDriverInitialized || !menu || g_bUIBusy) return;
    g_nMeshType = 0;
    if (IsItemChecked(menu, ID_AP_WDS_MODE)) return;
    if (!IsZxTrue(ZX_AP_GetIsAPMode()))
        ShowProgress(ReadStringIni("MessageBox", "Msg10_Title", "Waiting Setup Up..."),
                     ReadStringIni("MessageBox", "Msg11_Value", "Switching from Station mode to AP mode..."),
                     kWdsProgressSteps);
    g_nAPType = kApTypeWds;
    StartApSwitch();
    WriteModeValues("2", "0");
}

void CMainFrame::SwitchToMeshRole(int meshType, UINT item, bool refuseWhileBusy)
{
    SetOpMode(kOpModeMesh);
    HMENU menu = ::GetMenu(m_hWnd);
    if (!bProtocolDriverInitialized || !menu) return;
    if (refuseWhileBusy && g_bUIBusy) return;
    g_nMeshType = meshType;
    if (IsItemChecked(menu, item)) return;
    StartMeshSwitch();
    char text[8] = {};
    wsprintfA(text, "%d", meshType);
    WriteModeValues(nullptr, text);
}

// Only MP refuses while a switch runs; MAP and MPP do not ask.
void CMainFrame::OnMeshMP() { SwitchToMeshRole(1, ID_MESH_MP, true); }
void CMainFrame::OnMeshMAP() { SwitchToMeshRole(2, ID_MESH_MAP, false); }
void CMainFrame::OnMeshMPP() { SwitchToMeshRole(3, ID_MESH_MPP, false); }

void CMainFrame::OnUpdateAccessPoint(CCmdUI* ui)
{
    if (bProtocolDriverInitialized && !IsZxTrue(ZX_AP_IsSupported())) ui->Enable(FALSE);
}

void CMainFrame::OnShowTrayIcon()
{
    const bool show = m_wndDlgBar.IsDlgButtonChecked(IDC_SHOW_TRAY_ICON) == BST_CHECKED;
    g_bShowTrayIcon = show ? 1 : 0;
    WriteAppRegString(kAppRegKey, "ShowIcon", show ? "1" : "0");
}

void CMainFrame::OnZeroConfig()
{
    const bool checked = m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG) == BST_CHECKED;
    HWND box = ::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_ZERO_CONFIG);
    // The XP edition's box is always Zero Config, whatever the Windows version says.
    if (!kXpEdition && g_nOSVersion >= kOsWin7X86) {
        // The box switches the hosted network.
        g_bSoftApEnabled = checked ? 1 : 0;
        if (!checked) {
            ::EnableWindow(box, FALSE);
            g_bSoftApStopping = 1;
            if (g_bVWiFiIcsEnabled && QuerySharingPair()) {
                SwitchSharingOffForPair();
                kva::ClockSleep(kSharingOffSettleMs);
            }
            ZX_ACM_SoftAP_Stop();
            g_bSoftApStopping = 0;
            ::EnableWindow(box, TRUE);
        }
        ZX_ACM_SoftAP_Enable(checked ? 1 : 0);
        LoadUIConfig();
        return;
    }
    if (!kXpEdition && g_nOSVersion >= kOsVistaX86) return; // the Native Wi-Fi service has no Zero Config
    SwitchZeroConfig(checked, true);
}

bool CMainFrame::SwitchZeroConfig(bool on, bool byClick)
{
    const CString title = ReadStringIni("MessageBox", "Msg23_Title", "Windows Zero Config");
    // Without its service Zero Config has no adapter to give back: off takes no switch.
    const bool nothingToLeave = !on && !IsZxTrue(ZX_ZeroConfigService());
    if (!nothingToLeave && !IsZxTrue(ZX_EnableZeroConfig(on ? 1 : 0))) {
        // Nothing changed hands (no Zero Config service, for one): the box, the stored choice and
        // the mode stay as they were, so that the user is not left in a mode that never began.
        DbgLogText(on ? "ZX_EnableZeroConfig(true) failed" : "ZX_EnableZeroConfig(false) failed");
        m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, on ? BST_UNCHECKED : BST_CHECKED);
        if (byClick)
            KvaMessageBox(m_hWnd,
                          ReadStringIni("MessageBox", "Msg23_Failed",
                                        "Windows Zero Config could not be switched, so nothing was changed. Check "
                                        "that the Wireless Zero Configuration service is running."),
                          title, MB_ICONWARNING | MB_TOPMOST);
        return false;
    }
    // Everything follows the new mode before a message box holds the user's eye.
    ShowZeroConfigMode(on);
    if (bProtocolDriverInitialized) {
        if (auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView))) view->RefreshPages(TRUE);
        // The XP edition hands the adapter to Zero Config unlinked.
        if (kXpEdition && on)
            ZX_Disassociate();
        else
            UILinkDefaultProfile();
    }
    const CString text = ReadStringIni("MessageBox", "Msg23_Value", "You are in Windows Zero Config mode !!");
    if (byClick && on && !FindOwnTopLevelWindow(title) && bProtocolDriverInitialized)
        KvaMessageBox(m_hWnd, text, title, MB_ICONINFORMATION | MB_TOPMOST);
    return true;
}

void CMainFrame::ShowZeroConfigMode(bool on)
{
    bWZCSVCRunning = on ? 1 : 0;
    m_bZeroConfigToRelease = false;
    WriteAppRegString(kAppRegKey, "WZC", on ? "1" : "0");
    m_wndDlgBar.CheckDlgButton(IDC_ZERO_CONFIG, on ? BST_CHECKED : BST_UNCHECKED);
    // The skin's configuration controls are Zero Config's while it has the adapter (and stay
    // disabled for a user who may not change the adapter at all).
    auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView));
    if (view && view->m_pMainUIDlg && view->m_pMainUIDlg->IsWindow())
        view->m_pMainUIDlg->EnableConfigControls(on || !g_bIsAdministrator ? FALSE : TRUE);
}

bool CMainFrame::ForgetZeroConfigWithoutService()
{
    // Asked only while something still shows it on: the refresh comes every fourth tick.
    if (!bWZCSVCRunning && m_wndDlgBar.IsDlgButtonChecked(IDC_ZERO_CONFIG) != BST_CHECKED &&
        std::atoi(ReadAppRegText("WZC")) != 1)
        return false;
    ShowZeroConfigMode(false);
    m_bZeroConfigToRelease = true;
    return true;
}

void CMainFrame::TakeAdapterBackWithoutService()
{
    // An access point never was Zero Config's (the switch to it takes the adapter first): its
    // link is left as it runs.
    if (ForgetZeroConfigWithoutService() && bProtocolDriverInitialized && !IsZxTrue(ZX_AP_GetIsAPMode()))
        UILinkDefaultProfile();
}

void CMainFrame::KeepAdapterFromReturningService()
{
    if (m_bZeroConfigToRelease && IsZxTrue(ZX_EnableZeroConfig(0))) m_bZeroConfigToRelease = false;
}

LRESULT CMainFrame::OnLinkDefaultProfile(WPARAM, LPARAM)
{
    if (bProtocolDriverInitialized) UILinkDefaultProfile();
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    if (!g_bFrameHidden) RememberFrameRect();
    if (HWND close = m_wndDlgBar.m_hWnd ? ::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_CLOSE_FRAME) : nullptr)
        ::MoveWindow(close, cx - kCloseButtonRightOffset, kCloseButtonTop, kCloseButtonWidth, kCloseButtonHeight, TRUE);
}
