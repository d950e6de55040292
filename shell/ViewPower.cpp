// The adapter view's own window procedure: the busy cursor, the console session events and
// the power events.
#include "ZxWLanView.h"

#include <wtsapi32.h>

#include "MainFrame.h"
#include "WLanSetView.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfileEditorClose.h"

namespace {

// A replacement logon component (before Vista) that the view stays out of the way of.
bool HasReplacementLogon()
{
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", KEY_READ) !=
        ERROR_SUCCESS)
        return false;
    char value[100] = {};
    ULONG size = sizeof value;
    DWORD type = 0;
    const LONG result = key.QueryValue("GinaDLL", &type, value, &size);
    return result == ERROR_SUCCESS && type == REG_SZ;
}

bool IsSuspendEvent(UINT event)
{
    return event == PBT_APMQUERYSUSPEND || event == PBT_APMQUERYSTANDBY || event == PBT_APMSUSPEND ||
           event == PBT_APMSTANDBY;
}

bool IsResumeEvent(UINT event)
{
    return event == PBT_APMRESUMECRITICAL || event == PBT_APMRESUMESUSPEND || event == PBT_APMRESUMESTANDBY ||
           event == PBT_APMRESUMEAUTOMATIC;
}

} // namespace

LRESULT CZxWLanView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_bSoftApStopping && g_pStationSetView && g_pStationSetView->m_hWnd && g_pStationSetView->IsWindowVisible())
        ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    if (g_nOSVersion < kOsVistaX86 && HasReplacementLogon()) return m_hWnd ? DefWindowProc(message, wParam, lParam) : 0;

    if (message == WM_POWERBROADCAST) OnPowerBroadcast(static_cast<UINT>(wParam), lParam);
    if (message == WM_WTSSESSION_CHANGE) HandleSessionChange(wParam);
    // (The session notifications are unregistered by OnDestroy.)
    return m_hWnd ? CTreeView::WindowProc(message, wParam, lParam) : 0;
}

void CZxWLanView::HandleSessionChange(WPARAM code)
{
    g_nCurrentSessionId = GetProcessSessionId();
    g_bOwnSessionActive = 0;
    WTS_SESSION_INFOA* sessions = nullptr;
    DWORD count = 0;
    if (::WTSEnumerateSessionsA(WTS_CURRENT_SERVER_HANDLE, 0, 1, &sessions, &count)) {
        for (DWORD i = 0; i < count; ++i) {
            if (sessions[i].SessionId == g_nStartSessionId && sessions[i].SessionId == g_nCurrentSessionId)
                g_bOwnSessionActive = sessions[i].State == WTSActive ? 1 : 0;
        }
        ::WTSFreeMemory(sessions);
    }

    if (code == WTS_CONSOLE_CONNECT) {
        DbgLogNumber("[WTS_CONSOLE_CONNECT] m_nSessionID", static_cast<long>(g_nCurrentSessionId));
        if (g_bOwnSessionActive) {
            // The adapter is started again by the timer's device checks.
            DbgLogText("[WTS_CONSOLE_CONNECT] SetTimer()");
            kva::ClockSleep(1000);
        }
    } else if (code == WTS_CONSOLE_DISCONNECT) {
        DbgLogNumber("[WTS_CONSOLE_DISCONNECT] m_nSessionID", static_cast<long>(g_nCurrentSessionId));
        if (bProtocolDriverInitialized) {
            bProtocolDriverInitialized = 0;
            kva::ClockSleep(1000);
            DbgLogText("[WTS_CONSOLE_DISCONNECT] ZX_Stop");
            ZX_Stop();
            g_bForceRelink = 1;
            WaitForShutdownWaitSet();
        }
    }
}

BOOL CZxWLanView::OnPowerBroadcast(UINT eventType, LPARAM)
{
    DbgLogKeyNumber("<<CZxWLanView::OnPowerBroadcast>>", "nEventType", static_cast<long>(eventType));
    if (IsSuspendEvent(eventType)) {
        g_bForceRelink = 1;
        if (g_bSuspended) return TRUE;
        DbgLogText(">>**CZxWLanView::OnPowerBroadcast** (SUSPEND or STANDBY)");
        ::OutputDebugStringA("(SUSPEND or STANDBY)\n");
        CloseOpenProfileEditor();
        g_bRestoreFrame = (bProtocolDriverInitialized && IsAccessPointMode(g_nOpMode)) ? 1 : 0;
        bIsUnplug = 1;
        CMainFrame* frame = MainFrame();
        if (frame) frame->OnAdapterRemoved();
        g_bUIBusy = 1;
        g_bSuspended = 1;
        if (g_bShowTrayIcon) {
            g_bTrayIconWasShown = 1;
            g_bShowTrayIcon = 0; // the next tick removes the icon
        } else {
            g_bTrayIconWasShown = 0;
        }
        if (!g_bRestoreFrame && frame) {
            g_bRestoreFrame = frame->IsWindowVisible() ? 1 : 0;
            frame->ShowWindow(SW_HIDE);
        }
    } else if (IsResumeEvent(eventType)) {
        DbgLogText("<<**CZxWLanView::OnPowerBroadcast** (Wakeuped1)");
        char text[64];
        wsprintfA(text, "OnPowerBroadcast EventType=%d \n", static_cast<int>(eventType));
        ::OutputDebugStringA(text);
        g_bUIBusy = 1;
        if (g_bSuspended) {
            DbgLogText("(Wake UP) \n");
            g_bSuspended = 0;
            DbgLogText("<<**CZxWLanView::OnPowerBroadcast** (Wakeuped2)");
            g_bResumePending = 1;
            if (g_bTrayIconWasShown) {
                g_bShowTrayIcon = 1;
                UpdateTrayIcon();
            }
            g_nStartAttempts = 60;
            g_bForceRelink = 1;
            g_bDeviceChanged = 1;
            g_bAwaitingPlug = 1;
        }
        g_bUIBusy = 0;
    }
    return TRUE;
}
