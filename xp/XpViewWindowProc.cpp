// The XP edition's window procedure of the adapter view: the power events, and the console
// session events, which let the adapter go when the console session is disconnected and take
// it up again when it is connected.
#include <windows.h>

#include <wtsapi32.h>

#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinApp.h"
#include "shell/ReplacementLogon.h"
#include "shell/ZxWLanView.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfileEditorClose.h"
#include "shell/ConsoleSession.h"

namespace {

// Start attempts a console connect gives the timer's device checks.
const int kStartAttemptsAfterConnect = 60;

void TraceSession(const char* event, DWORD sessionId)
{
    DbgLogNumber(CString(event) + " m_nSessionID", static_cast<long>(sessionId));
}

} // namespace

LRESULT CZxWLanView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_POWERBROADCAST) OnPowerBroadcast(static_cast<UINT>(wParam), lParam);
    // (The session notifications are unregistered by OnDestroy.)
    if (message == WM_WTSSESSION_CHANGE) HandleSessionChange(wParam);
    return m_hWnd ? CTreeView::WindowProc(message, wParam, lParam) : 0;
}

void CZxWLanView::HandleSessionChange(WPARAM code)
{
    // A replacement logon component handles the console itself. Looked up here only: no
    // other message needs it.
    const bool replacementLogon = HasReplacementLogon();
    const OwnSessionState session = QueryOwnSession(g_nStartSessionId);
    g_nCurrentSessionId = session.currentId;
    g_bOwnSessionActive = session.consoleActive ? 1 : 0;

    switch (code) {
    case WTS_CONSOLE_CONNECT:
        TraceSession("[WTS_CONSOLE_CONNECT]", session.currentId);
        if (session.consoleActive && !replacementLogon) {
            // The timer's device checks start the adapter again; the first comes a little later.
            DbgLogText("[WTS_CONSOLE_CONNECT] SetTimer()");
            g_bAwaitingPlug = 0;
            g_nStartAttempts = kStartAttemptsAfterConnect;
            ArmPollTimer(kConsoleConnectPollMs);
        }
        break;
    case WTS_CONSOLE_DISCONNECT:
        TraceSession("[WTS_CONSOLE_DISCONNECT]", session.currentId);
        if (replacementLogon) break;
        DisarmPollTimer();
        if (CWnd* mainWindow = AfxGetMainWnd()) mainWindow->ShowWindow(SW_HIDE);
        if (bProtocolDriverInitialized) {
            CloseOpenProfileEditor();
            bProtocolDriverInitialized = 0;
            // The radio-off, shut-down and scan workers finish with the adapter first.
            WaitForShutdownWaitSet();
        }
        DbgLogText("[WTS_CONSOLE_DISCONNECT] ZX_Stop");
        ZX_Stop();
        break;
    case WTS_SESSION_LOGON:
        TraceSession("[WTS_SESSION_LOGON]", session.currentId);
        break;
    case WTS_SESSION_LOGOFF:
        TraceSession("[WTS_SESSION_LOGOFF]", session.currentId);
        break;
    case WTS_SESSION_LOCK:
        TraceSession("[WTS_SESSION_LOCK]", session.currentId);
        break;
    case WTS_SESSION_UNLOCK:
        TraceSession("[WTS_SESSION_UNLOCK]", session.currentId);
        break;
    default:
        break;
    }
}
