// The frame's handling of adapter arrival and removal, power events, the tray box and the
// shell's taskbar restart.
#include "MainFrame.h"

#include "DhcpServerTool.h"
#include "ShellResources.h"
#include "ZxWLanView.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinApp.h"
#include "classlib/Clock.h"
#include "sim/include/DevListLib.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/ProfileEditorClose.h"

CMainFrame* GetMainFrame()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) return frame;
    if (!g_szHideWindowName[0]) return nullptr;
    // Another process's frame may carry the same title: only a frame of this one counts.
    for (HWND window = nullptr; (window = ::FindWindowExA(nullptr, window, nullptr, g_szHideWindowName)) != nullptr;) {
        if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(window))) return frame;
    }
    return nullptr;
}

LRESULT CMainFrame::OnDeviceChangeMessage(WPARAM wParam, LPARAM lParam)
{
    if constexpr (kXpEdition) DbgLogText("(DeviceChange) \n");
    BYTE changed = 0;
    if (!EnumDevicesChange(g_szAdapterName, wParam, lParam, &changed, &bIsUnplug)) return 0;
    if (changed) {
        g_nStartAttempts = 0;
        if (bIsUnplug) {
            SetAdapterUnplugged(); // the flag is already set: this tells the waiters
            DbgLogText("(IS Unplug) \n");
            OnAdapterRemoved();
        } else {
            DbgLogText("(IS plugin) \n");
            g_bAwaitingPlug = 0;
            g_bForceRelink = 1;
            g_nStartAttempts = 1; // the view's timer starts the adapter
        }
        g_bDisablePending = 0;
        if (m_wndDlgBar.m_hWnd) ::EnableWindow(::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_DISABLE_ADAPTER), TRUE);
        return 0;
    }
    DbgLogText("(not Selected Adapter Change) \n");
    auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView));
    if (!view) {
        DbgLogText("(AdapterListView = NULL) \n");
        return 0;
    }
    if (view->UpdateTree() > 0) {
        view->SelectAdapterItem();
        // The library answered for the adapter named last, which, while the started one was
        // away (or before any was started), may be a removed adapter that the start fell back
        // to: its "unplugged" says nothing of the adapter a start would take now. Only a start
        // clears the flag, and the polling timer that makes the XP edition's start (and every
        // retry) waits while it is set.
        if (!bProtocolDriverInitialized && !g_bSuspended && view->NextStartTakesUsableAdapter()) bIsUnplug = 0;
        if constexpr (kXpEdition) {
            // The XP edition leaves the start to the polling timer: one attempt, no wait here.
            if (!bProtocolDriverInitialized) g_nStartAttempts = 1;
        } else if (g_bAdapterLostByStatus || !bProtocolDriverInitialized) {
            g_bAdapterLostByStatus = 0;
            ::OutputDebugStringA("(IS plugin) NIC !=0\n");
            g_bForceRelink = 1;
            g_nStartAttempts = 10;
            g_bAwaitingPlug = 0;
            kva::ClockSleep(1000);
            g_bDeviceChanged = 1;
            view->CheckDeviceChange();
        }
    }
    return 0;
}

void CMainFrame::OnAdapterRemoved()
{
    // The XP edition's DHCP server tool has nothing left to serve.
    if constexpr (kXpEdition) StopDhcpServerTool();
    g_bAwaitingPlug = 1;
    if (bIsUnplug && bProtocolDriverInitialized) {
        bProtocolDriverInitialized = 0;
        g_nStartAttempts = 0;
        ShowWindow(SW_HIDE);
        if (auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView))) {
            if (HasCompanionWindow(g_nUIType)) {
                g_bCompanionNotify = 0;
                if (HWND companion = ::FindWindowA(nullptr, g_strCompanionTitle))
                    ::PostMessageA(companion, WM_COMPANION_UNPLUG, 0, 0);
            }
            CloseOpenProfileEditor();
            if (!(ZX_AP_GetIsAPMode() & 0xFF) && IsLinkThreadRunning()) StopLinkThreadUntilIdle();
            g_bDisableAdapterRunning = 0;
            g_bReloadUIConfig = 1;
            UpdateCommandBar(TRUE);
            view->SetCardSelected(FALSE, 0);
            if (view->UpdateTree() > 0) {
                ::OutputDebugStringA("(IS plugin) NIC !=0\n");
                view->SelectAdapterItem();
                g_bForceRelink = 1;
                g_bAdapterLostByStatus = 0;
                g_nStartAttempts = 10;
                g_bAwaitingPlug = 0;
                g_bDeviceChanged = 1;
                view->CheckDeviceChange();
            }
        }
    }
    LoadUIConfig();
}

BOOL CMainFrame::OnPowerBroadcast(UINT eventType, LPARAM eventData)
{
    if (auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView))) view->OnPowerBroadcast(eventType, eventData);
    return TRUE;
}

LRESULT CMainFrame::OnPowerBroadcastMessage(WPARAM wParam, LPARAM lParam)
{
    return OnPowerBroadcast(static_cast<UINT>(wParam), lParam);
}

LRESULT CMainFrame::OnUncheckTrayIcon(WPARAM, LPARAM)
{
    if (m_wndDlgBar.m_hWnd) m_wndDlgBar.CheckDlgButton(IDC_SHOW_TRAY_ICON, BST_UNCHECKED);
    return 0;
}

LRESULT CMainFrame::OnTaskbarCreated(WPARAM wParam, LPARAM lParam)
{
    if (auto* view = dynamic_cast<CZxWLanView*>(GetView(kTreeView))) view->OnTaskbarCreated(wParam, lParam);
    return 0;
}
