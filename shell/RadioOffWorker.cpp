#include "RadioOffWorker.h"

#include "MainFrame.h"
#include "ShellResources.h"
#include "WorkerStop.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinThread.h"

CCriticalSection& RadioRequestLock()
{
    static CCriticalSection lock;
    return lock;
}

void CMainFrame::OnRadioOff()
{
    const BYTE boxChecked = m_wndDlgBar.IsDlgButtonChecked(IDC_RADIO_OFF) == BST_CHECKED ? 1 : 0;
    {
        CSingleLock hold(&RadioRequestLock(), TRUE);
        if (!IsIdle(RfOffIdleEvent)) {
            // The running worker passes again for the box's new state.
            g_bRadioOffRequested = boxChecked;
            DbgLogText("RfOffThread IsDoing");
            return;
        }
    }
    if (g_bDisableAdapterRunning) {
        DbgLogText("DisabledeviceNicThread IsDoing");
        return;
    }
    // The mode-state refresh enables the box again once the worker is idle.
    ::EnableWindow(::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_RADIO_OFF), FALSE);
    g_bRadioOffRequested = boxChecked;
    RfOffIdleEvent.ResetEvent();
    g_bRfOffStop = 0;
    if (!AfxBeginThread(RfOffThread, this)) RfOffIdleEvent.SetEvent();
}
