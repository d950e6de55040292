/*
 * Runs one thread at a time: Start launches it, and Stop signals the event, waits for the thread's
 * end and frees it so that Start can be used again.
 */
#include "EzConfigWorker.h"

#include "classlib/Clock.h"

CEzWorker::CEzWorker() : m_stop(EventReset::Manual, EventState::Unset) {}

CEzWorker::~CEzWorker() { Stop(); }

BOOL CEzWorker::Start(AFX_THREADPROC proc, LPVOID param)
{
    if (m_pThread) return FALSE;
    // The event is manual-reset and stays set after Stop, so a new worker would otherwise see a
    // stop request at once.
    m_stop.ResetEvent();
    // Created suspended so that m_bAutoDelete is changed before the thread can run and end.
    CWinThread* thread = AfxBeginThread(proc, param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) return FALSE;
    // Kept after the thread ends, so that Stop can wait on its handle.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    m_pThread = thread;
    return TRUE;
}

void CEzWorker::Stop()
{
    if (!m_pThread) return;
    m_stop.SetEvent();
    kva::ClockWait(m_pThread->m_hThread, INFINITE);
    delete m_pThread;
    m_pThread = nullptr;
}

bool CEzWorker::WaitForStop(DWORD ms) { return kva::ClockWait(m_stop, ms) == WAIT_OBJECT_0; }
