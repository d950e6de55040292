/*
 * Runs a derived worker's hooks on a thread of its own and ends that thread on request. Start
 * creates it suspended, Resume lets it go, and Stop raises a lock-guarded flag that ThreadProc
 * looks at after each successful OnServe. A routine that ends by itself clears m_running but
 * leaves the handle, which Stop or the next Start closes.
 */
#include "xp/WorkerThread.h"

#include "base/TraceLog.h"
#include "classlib/Clock.h"

namespace {
const DWORD kDestructionStopMs = 2000;
}

IWorkerThread::IWorkerThread() { SetStopRequested(FALSE); }

IWorkerThread::~IWorkerThread() { StopBeforeDestruction(kDestructionStopMs); }

void IWorkerThread::StopBeforeDestruction(DWORD timeoutMs)
{
    if (!m_thread.IsValid()) return;
    if (Stop(timeoutMs)) return;
    DbgLogText("Worker: the thread did not end in time and is left to the end of the process\r\n");
    m_thread.Detach();
}

BOOL IWorkerThread::Start(void* owner)
{
    m_owner = owner;
    if (m_running) return FALSE;
    // A routine that ended by itself left its handle for Stop; a new run replaces it.
    m_thread.Close();
    // A flag left over from an earlier Stop would end the new run after a single OnServe.
    SetStopRequested(FALSE);
    m_running = true;
    HANDLE thread = ::CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) {
        m_running = false;
        return FALSE;
    }
    m_thread.Attach(thread);
    return TRUE;
}

BOOL IWorkerThread::Resume()
{
    if (!m_thread.IsValid()) return FALSE;
    return ::ResumeThread(m_thread) != static_cast<DWORD>(-1);
}

BOOL IWorkerThread::Stop(DWORD timeoutMs)
{
    if (!m_thread.IsValid()) return FALSE;
    // The flag goes up before the hook, so a wait that OnStopRequested breaks finds it set. A
    // thread never resumed still runs OnOpen and, if that succeeds, one OnServe.
    SetStopRequested(TRUE);
    OnStopRequested();
    Resume();
    if (kva::ClockWait(m_thread, timeoutMs) != WAIT_OBJECT_0) return FALSE;
    m_thread.Close();
    return TRUE;
}

BOOL IWorkerThread::IsStopRequested()
{
    CSingleLock lock(&m_stopLock, TRUE);
    return m_bStopRequested;
}

void IWorkerThread::SetStopRequested(BOOL requested)
{
    CSingleLock lock(&m_stopLock, TRUE);
    m_bStopRequested = requested;
}

DWORD WINAPI IWorkerThread::ThreadProc(LPVOID parameter)
{
    auto* worker = static_cast<IWorkerThread*>(parameter);
    DWORD code = kEndedCleanly;
    if (!worker->OnOpen()) {
        code = kOpenFailed;
    } else {
        for (;;) {
            if (!worker->OnServe()) {
                code = kServeFailed;
                break;
            }
            if (worker->IsStopRequested()) {
                // OnClose is skipped after a failed OnOpen or OnServe, so cleanup for those cases
                // cannot rely on it.
                code = worker->OnClose() ? kEndedCleanly : kCloseFailed;
                break;
            }
        }
    }
    // The handle stays with the worker (Stop waits on it and closes it); only the mark goes.
    worker->m_running = false;
    return code;
}
