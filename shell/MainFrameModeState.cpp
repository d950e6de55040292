// The frame's dialog-bar state and the finishing of mode switches on the main thread.
// Stand-in of the least the adapter view needs: the radio and disable boxes, the companion
// notice and the finishing of a switch (the tabs of the new mode are rebuilt); the Zero
// Config / Virtual WiFi box, the hardware radio switch and the soft-AP link are still to come.
#include "MainFrame.h"

#include "ProgressDlg.h"
#include "ShellResources.h"
#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "station/DefaultProfileLink.h"

namespace {

void ShowItem(CDialogBar& bar, int id, bool show)
{
    ::ShowWindow(::GetDlgItem(bar.m_hWnd, id), show ? SW_SHOW : SW_HIDE);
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
                bar.CheckDlgButton(IDC_RADIO_HW_OFF, BST_CHECKED);
                ::EnableWindow(::GetDlgItem(bar.m_hWnd, IDC_RADIO_HW_OFF), FALSE);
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
        HWND disable = ::GetDlgItem(bar.m_hWnd, IDC_DISABLE_ADAPTER);
        if (g_bDisablePending) {
            ::EnableWindow(disable, FALSE);
        } else {
            ::EnableWindow(disable, TRUE);
            const UINT check = g_bAdapterDisabled ? BST_CHECKED : BST_UNCHECKED;
            if (bar.IsDlgButtonChecked(IDC_DISABLE_ADAPTER) != check) bar.CheckDlgButton(IDC_DISABLE_ADAPTER, check);
        }
    }
    m_bLastCommandBarShow = show;
}

void CMainFrame::RefreshModeState(BOOL)
{
    if (bIsUnplug) return;
    if (g_bReloadUIConfig) {
        LoadUIConfig();
        g_bReloadUIConfig = 0;
    }
    if (g_bLinkStateFour) return;
    if (g_bStationSwitchDone) {
        if (!bProtocolDriverInitialized) return;
        g_bStationSwitchDone = 0;
        UILinkDefaultProfile();
        kva::ClockSleep(2000);
        UpdateStationView();
        LoadUIConfig();
        UpdateCommandBar(TRUE);
        HideProgress();
    } else if (g_bApSwitchDone) {
        if (!bProtocolDriverInitialized) return;
        g_bIcsApplied = 0;
        g_bApSwitchDone = 0;
        UpdateCommandBar(TRUE);
        UpdateApView();
        LoadUIConfig();
        HideProgress();
        if (g_nAPType != kApTypeWds) {
            g_bIcsApplied = 0;
            g_bIcsSetupPending = 1;
        }
    } else if (g_bMeshActive && g_bMeshSwitchDone) {
        if (!bProtocolDriverInitialized) return;
        g_bMeshSwitchDone = 0;
        UpdateMeshView();
        LoadUIConfig();
        UpdateCommandBar(TRUE);
        HideProgress();
    }
}
