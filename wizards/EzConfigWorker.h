#pragma once
// A worker thread of the VureDerodu pages that can be asked to stop: it waits on the stop
// event between driver calls, reports to its page only by posted messages, and the page waits
// for it to end before it reads its results again or goes away. No worker is ever terminated:
// that could kill it inside the driver library.
#include <windows.h>

#include "classlib/CWinThread.h"
#include "classlib/Sync.h"

class CEzWorker {
public:
    CEzWorker();
    ~CEzWorker();
    CEzWorker(const CEzWorker&) = delete;
    CEzWorker& operator=(const CEzWorker&) = delete;

    // Starts `proc(param)`; FALSE when one runs or none could be started.
    BOOL Start(AFX_THREADPROC proc, LPVOID param);
    // Asks the worker to stop and waits until it has ended (nothing when none runs).
    void Stop();
    bool IsRunning() const { return m_pThread != nullptr; }

    // For the worker: waits up to `ms` (program time) for a stop request; true when asked to stop.
    bool WaitForStop(DWORD ms);
    bool StopRequested() { return WaitForStop(0); }

private:
    CWinThread* m_pThread = nullptr;
    CEvent m_stop;
};
