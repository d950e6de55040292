#pragma once
// A small worker-thread base: an open hook runs once, a serve hook in a loop until a stop is
// asked for, then a close hook. The thread starts suspended; Resume lets it run. Thread exit
// codes: 1 the open hook failed, 2 the serve hook failed, 3 the close hook failed, 0 a clean end.
// A worker whose routine has ended can be started again.
#include <windows.h>

#include <atomic>

#include "classlib/CHandle.h"
#include "classlib/Sync.h"

class IWorkerThread {
public:
    enum ExitCode : DWORD { kEndedCleanly = 0, kOpenFailed = 1, kServeFailed = 2, kCloseFailed = 3 };

    IWorkerThread();
    // A worker still running here is asked to stop and waited for briefly; one that does not
    // end is left to the process's end (trace line), never terminated.
    virtual ~IWorkerThread();
    IWorkerThread(const IWorkerThread&) = delete;
    IWorkerThread& operator=(const IWorkerThread&) = delete;

    // Records the owner; FALSE when a thread exists (nothing else changes). Otherwise creates
    // the thread suspended: TRUE when it was created.
    BOOL Start(void* owner);
    // FALSE without a thread; else resumes it.
    BOOL Resume();
    // FALSE without a thread. Asks the thread to stop, wakes it (resumed, and OnStopRequested
    // for a worker blocked in a wait) and waits for it up to `timeoutMs` (program time): FALSE
    // when it still runs then, TRUE once it has ended (its handle closed).
    virtual BOOL Stop(DWORD timeoutMs);

    BOOL IsStopRequested();
    void SetStopRequested(BOOL requested);
    // Whether the worker's routine is running (or created and not yet resumed).
    bool IsRunning() const { return m_running; }
    void* Owner() const { return m_owner; }

protected:
    virtual BOOL OnOpen() { return TRUE; }
    virtual BOOL OnServe() = 0;
    virtual BOOL OnClose() { return TRUE; }
    // Called by Stop after the stop flag is set, from Stop's thread: wake a blocked wait here.
    virtual void OnStopRequested() {}
    // For destructors of derived workers: stop within `timeoutMs` while the derived object's
    // hooks still exist.
    void StopBeforeDestruction(DWORD timeoutMs);

private:
    static DWORD WINAPI ThreadProc(LPVOID worker);

    CHandle m_thread;
    std::atomic<bool> m_running{false};
    CMutex m_stopLock;
    BOOL m_bStopRequested = FALSE;
    void* m_owner = nullptr;
};
