// The frame's dialog-bar state and the finishing of mode switches on the main thread: the
// radio, disable and Zero Config / Virtual WiFi boxes, the hardware radio switch and the
// visible end of a station, access-point or mesh switch.
#include "MainFrame.h"

#include <unordered_map>

#include "ProgressDlg.h"
#include "ShellResources.h"
#include "WorkerStop.h"
#include "ZeroConfigKey.h"
#include "ZxWLanView.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkStop.h"
#include "station/LinkThread.h"
#include "station/SoftApProfiles.h"

namespace {

// The driver's BOOL answers count by their low byte.

// The bar's items, looked up once: each GetDlgItem asks the window server for the bar's
// children, and the refresh asks for a dozen items every fourth tick. An entry is used only
// while it is still that item of that bar.
HWND Item(CDialogBar& bar, int id)
{
    static std::unordered_map<int, HWND> items;
    static HWND itemsOf = nullptr;
    if (itemsOf != bar.m_hWnd) {
        items.clear();
        itemsOf = bar.m_hWnd;
    }
    const auto found = items.find(id);
    if (found != items.end() && ::IsWindow(found->second) && ::GetParent(found->second) == bar.m_hWnd &&
        ::GetDlgCtrlID(found->second) == id)
        return found->second;
    HWND item = ::GetDlgItem(bar.m_hWnd, id);
    if (item) items[id] = item;
    return item;
}

// Shown or hidden only when it is not so already, checked only when it is not so already: the
// refresh states the same every fourth tick.
void ShowItem(CDialogBar& bar, int id, bool show)
{
    HWND item = Item(bar, id);
    const bool shown = item && (::GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) != 0;
    if (item && shown != show) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void CheckItem(CDialogBar& bar, int id, bool checked)
{
    HWND item = Item(bar, id);
    const WPARAM state = checked ? BST_CHECKED : BST_UNCHECKED;
    if (item && static_cast<WPARAM>(::SendMessageA(item, BM_GETCHECK, 0, 0)) != state)
        ::SendMessageA(item, BM_SETCHECK, state, 0);
}

// Given its text only when it shows another: the refresh states the same text every fourth tick.
void SetItemText(CDialogBar& bar, int id, const CString& text)
{
    HWND item = Item(bar, id);
    if (item && !KvaWindowShowsText(item, text)) ::SetWindowTextA(item, text);
}

// The link of the access-point finish may wait on a link that never ends: bounded so that
// the interface thread cannot hang for good.
constexpr DWORD kApLinkWaitStepMs = 500;
constexpr DWORD kApLinkWaitLimitMs = 30000;
constexpr DWORD kSwitchSettleMs = 2000;

// Box 176 stands for the hosted network (Windows 7 on) when the adapter is in none of the
// states in which its other boxes are busy.
bool VirtualWifiBoxApplies()
{
    return g_nOSVersion >= kOsWin7X86 && !g_bDisablePending && !g_bHwRadioOff && !g_bAdapterDisabled;
}

bool ZeroConfigBoxApplies()
{
    return g_bXPOrLater && bProtocolDriverInitialized && !IsWzcKeyMissing() && IsZxTrue(ZX_ZeroConfigService()) &&
           g_bShowZeroConfig;
}

bool ApLinkStillComing()
{
    return !IsIdle(LinkIdleEvent) && bProtocolDriverInitialized && !IsZxTrue(ZX_GetIsRadioOff()) &&
           !IsZxTrue(ZX_GetStatusHardwareRadioOff()) && g_nOpMode == kOpModeAccessPoint && !bIsUnplug;
}

} // namespace

void CMainFrame::UpdateCommandBar(BOOL show)
{
    if (show && HasCompanionWindow(g_nUIType) && show != m_bLastCommandBarShow) g_bCompanionNotify = 1;
    if (m_wndDlgBar.m_hWnd) {
        CDialogBar& bar = m_wndDlgBar;
        if (bProtocolDriverInitialized && g_bHwRadioOff) {
            ShowItem(bar, IDC_RADIO_OFF, false);
            ShowItem(bar, IDC_TEXT_RADIO_OFF, false);
            ShowItem(bar, IDC_RADIO_HW_OFF, show != FALSE);
            ShowItem(bar, IDC_TEXT_RADIO_HW_OFF, show != FALSE);
            if (show) {
                CheckItem(bar, IDC_RADIO_HW_OFF, true);
                ::EnableWindow(Item(bar, IDC_RADIO_HW_OFF), FALSE);
            }
            g_bForceRelink = 1;
        } else if (bProtocolDriverInitialized) {
            ShowItem(bar, IDC_RADIO_HW_OFF, false);
            ShowItem(bar, IDC_TEXT_RADIO_HW_OFF, false);
            ShowItem(bar, IDC_RADIO_OFF, show != FALSE);
            ShowItem(bar, IDC_TEXT_RADIO_OFF, show != FALSE);
        } else {
            for (int id : {IDC_RADIO_OFF, IDC_TEXT_RADIO_OFF, IDC_RADIO_HW_OFF, IDC_TEXT_RADIO_HW_OFF})
                ShowItem(bar, id, false);
        }

        HWND disable = Item(bar, IDC_DISABLE_ADAPTER);
        if (g_bDisablePending) {
            ::EnableWindow(disable, FALSE);
        } else {
            ::EnableWindow(disable, TRUE);
            CheckItem(bar, IDC_DISABLE_ADAPTER, g_bAdapterDisabled != 0);
        }

        bool boxShown = VirtualWifiBoxApplies() ? (g_bShowVWiFi && !g_bAdapterApMode) : ZeroConfigBoxApplies();
        // Before Windows 7 an adapter in AP mode has no Zero Config to offer.
        if (bProtocolDriverInitialized && g_nOSVersion < kOsWin7X86 && IsZxTrue(ZX_AP_GetIsAPMode())) boxShown = false;
        ShowItem(bar, IDC_ZERO_CONFIG, boxShown);
        ShowItem(bar, IDC_TEXT_ZERO_CONFIG, boxShown);

        if (g_nOSVersion < kOsVistaX86 && g_bXPOrLater && bProtocolDriverInitialized) {
            if (!IsZxTrue(ZX_ZeroConfigService())) {
                TakeAdapterBackWithoutService();
            } else {
                KeepAdapterFromReturningService();
                // The main edition takes the mode from the driver library; the XP edition keeps the
                // one its switch set, so that the box always offers the way back from it.
                if constexpr (!kXpEdition) bWZCSVCRunning = IsZxTrue(ZX_IsXPConfig()) ? 1 : 0;
                if (IsZxTrue(ZX_AP_GetIsAPMode()) && bWZCSVCRunning) {
                    // Zero Config would take the adapter out of AP mode: turned off without a word,
                    // as a refresh never opens a message box.
                    SwitchZeroConfig(false, false);
                } else {
                    CheckItem(bar, IDC_ZERO_CONFIG, bWZCSVCRunning != 0);
                }
            }
        }
    }
    m_bLastCommandBarShow = show;
}

void CMainFrame::RefreshVirtualWifiBox(BOOL force)
{
    CDialogBar& bar = m_wndDlgBar;
    if (!bProtocolDriverInitialized) {
        g_bSoftApEnabled = 0;
        g_bSoftApRunning = 0;
        CheckItem(bar, IDC_ZERO_CONFIG, false);
    } else {
        ::EnableWindow(Item(bar, IDC_ZERO_CONFIG), g_bSoftApStopping ? FALSE : TRUE);
        if (!g_bLinkStateFour) {
            g_bSoftApEnabled = IsZxTrue(ZX_ACM_SoftAP_IsEnable()) ? 1 : 0;
            if (!g_bSoftApEnabled) g_bSoftApRunning = 0;
            DbgLogNumber("bVwifi", g_bSoftApEnabled);
            if (g_bSoftApEnabled) {
                g_nSoftApStatus = ZX_ACM_SoftAP_GetStatus();
                DbgLogNumber("VWifi_SoftAP_Status", g_nSoftApStatus);
                g_bSoftApRunning = g_nSoftApStatus == ZxSoftApStatus::Running ? 1 : 0;
            }
        }
        CheckItem(bar, IDC_ZERO_CONFIG, g_bSoftApEnabled != 0);
        if (!g_bSoftApEnabled) g_bSoftApRunning = 0;
        if (g_bSoftApEnabled != m_bLastSoftApEnabled || force) {
            UpdateVirtualWifiTab();
            m_bLastSoftApEnabled = g_bSoftApEnabled;
        }
    }
    const CString caption = ReadStringIni("PageName", "VWiFiPage", "Virtual WiFi");
    CString text;
    text.Format((g_bSoftApEnabled || g_bSoftApRunning) ? "%s allowed" : "%s disallowed", (const char*)caption);
    SetItemText(bar, IDC_TEXT_ZERO_CONFIG, text);
}

void CMainFrame::ReshowAfterSwitch()
{
    if (g_bFrameHidden) return;
    SetWindowPos(nullptr, g_nFrameLeft, g_nFrameTop, g_nFrameWidth, g_nFrameHeight,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

bool CMainFrame::FinishModeSwitch()
{
    // The XP edition finishes a station or access-point switch only while no mesh role runs.
    const bool meshHolds = kXpEdition && g_bMeshActive;
    if (g_bStationSwitchDone && !meshHolds) {
        if (!bProtocolDriverInitialized) return false;
        g_bStationSwitchDone = 0;
        UILinkDefaultProfile();
        kva::ClockSleep(kSwitchSettleMs);
        OnUpdateStationView(0, 0);
        LoadUIConfig();
        UpdateCommandBar(TRUE);
        HideProgress();
        ReshowAfterSwitch();
    } else if (g_bApSwitchDone && !meshHolds) {
        if (!bProtocolDriverInitialized) return false;
        g_bIcsApplied = 0;
        g_bApSwitchDone = 0;
        ProfileRecord apProfile;
        GetDefaultApProfile(&apProfile);
        const bool hosted = g_bShowVWiFi && g_bSoftApEnabled && !g_bAdapterApMode;
        StartLinkProfile(&apProfile, 1, hosted ? g_szHostedNetworkProfileName : g_szSoftApProfileName);
        kva::ClockSleep(kSwitchSettleMs);
        // The XP edition rebuilds the access-point view without waiting for the link.
        if constexpr (!kXpEdition) {
            DWORD waited = 0;
            while (ApLinkStillComing() && waited < kApLinkWaitLimitMs) {
                kva::ClockSleep(kApLinkWaitStepMs);
                waited += kApLinkWaitStepMs;
            }
            if (ApLinkStillComing()) DbgLogText("AP link still running, AP view updated without waiting longer\n");
        }
        UpdateCommandBar(TRUE);
        OnUpdateApView(0, 0);
        LoadUIConfig();
        HideProgress();
        ReshowAfterSwitch();
        if (g_nAPType != kApTypeWds && (!kXpEdition || g_bXPOrLater)) {
            g_bIcsApplied = 0;
            g_bIcsSetupPending = 1;
        }
    } else if (g_bMeshActive && g_bMeshSwitchDone) {
        if (!bProtocolDriverInitialized) return false;
        g_bMeshSwitchDone = 0;
        OnUpdateMeshView(0, 0);
        LoadUIConfig();
        UpdateCommandBar(TRUE);
        HideProgress();
        ReshowAfterSwitch();
    }
    return true;
}

void CMainFrame::FollowHardwareRadio(bool hwOff, BOOL force)
{
    CDialogBar& bar = m_wndDlgBar;
    HWND radioOff = Item(bar, IDC_RADIO_OFF);
    HWND radioHwOff = Item(bar, IDC_RADIO_HW_OFF);
    if (hwOff) {
        // Only the edge stops the link: the switch staying off must not stop each new link.
        if (!g_bHwRadioOff && !IsZxTrue(ZX_AP_GetIsAPMode()) && IsLinkThreadRunning() && !IsIdle(LinkIdleEvent))
            StopLinkThreadUntilIdle();
        g_bHwRadioOff = 1;
        if (::IsWindowEnabled(radioOff)) {
            ::ShowWindow(radioOff, SW_HIDE);
            ::ShowWindow(radioHwOff, SW_SHOW);
            CheckItem(bar, IDC_RADIO_HW_OFF, true);
            ::EnableWindow(radioHwOff, FALSE);
        }
        return;
    }
    if (force || !::IsWindowVisible(radioOff) || ::IsWindowEnabled(radioOff)) {
        ::ShowWindow(radioHwOff, SW_HIDE);
        ::ShowWindow(radioOff, SW_SHOW);
        if (bProtocolDriverInitialized) {
            g_bRadioOff = IsZxTrue(ZX_GetIsRadioOff()) ? 1 : 0;
            CheckItem(bar, IDC_RADIO_OFF, g_bRadioOff != 0);
        }
        ::EnableWindow(radioOff, TRUE);
    }
    if (g_bHwRadioOff && !g_bLinkStateFour) {
        g_bHwRadioOff = 0;
        g_bForceRelink = 1;
        UILinkDefaultProfile();
    }
}

void CMainFrame::RefreshModeState(BOOL force)
{
    if (bIsUnplug) return;
    if (g_bReloadUIConfig) {
        LoadUIConfig();
        g_bReloadUIConfig = 0;
    }
    const bool hwOff = IsZxTrue(ZX_GetStatusHardwareRadioOff());
    if (!g_bFrameHidden) RememberFrameRect();
    if (!m_wndDlgBar.m_hWnd) return;
    CDialogBar& bar = m_wndDlgBar;

    // The XP edition's box is Zero Config on every Windows from XP on.
    if ((kXpEdition || g_nOSVersion < kOsVistaX86) && g_bXPOrLater) {
        CheckItem(bar, IDC_ZERO_CONFIG, bWZCSVCRunning != 0);
    } else if (!kXpEdition && g_nOSVersion >= kOsWin7X86 && g_bShowVWiFi) {
        RefreshVirtualWifiBox(force);
    } else {
        g_bSoftApEnabled = 0;
        g_bSoftApRunning = 0;
    }

    const bool disableShown = g_bAdapterPresent && !IsWzcKeyMissing();
    ShowItem(bar, IDC_TEXT_DISABLE_ADAPTER, disableShown);
    ShowItem(bar, IDC_DISABLE_ADAPTER, disableShown);

    ::EnableWindow(Item(bar, IDC_RADIO_OFF), IsIdle(RfOffIdleEvent) ? TRUE : FALSE);

    if (!bProtocolDriverInitialized) {
        // A radio worker has nothing left to switch: asked to end, never killed, so that it
        // never dies holding the driver or the trace log.
        if (!IsIdle(RfOffIdleEvent)) StopWorker(g_bRfOffStop, RfOffIdleEvent, "RfOffThread");
        ShowItem(bar, IDC_RADIO_OFF, false);
        ShowItem(bar, IDC_RADIO_HW_OFF, false);
        return;
    }

    // A switch ends on its mode's view also while the radio is off: the view stands for the
    // adapter, which is there; the links it asks for wait for the radio themselves.
    if (!FinishModeSwitch()) return;

    FollowHardwareRadio(hwOff, force);
}
