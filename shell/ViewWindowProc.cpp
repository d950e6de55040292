// The main edition's window procedure of the adapter view: the busy cursor, the console
// session events and the power events. (The XP edition's is xp/XpViewWindowProc.cpp.)
#include "ZxWLanView.h"

#include <wtsapi32.h>

#include "ConsoleSession.h"
#include "MainFrame.h"
#include "ReplacementLogon.h"
#include "WLanSetView.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"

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
    const OwnSessionState session = QueryOwnSession(g_nStartSessionId);
    g_nCurrentSessionId = session.currentId;
    g_bOwnSessionActive = session.consoleActive ? 1 : 0;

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
