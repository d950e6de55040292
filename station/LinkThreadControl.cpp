// The parts of the link thread that both editions share: the link buffer under its lock, the
// handle of the thread started last, and the waits and stops the rest of the program uses.
#include "station/LinkThread.h"

#include <cstring>

#include "base/Globals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CHandle.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "classlib/Sync.h"
#include "station/LinkStop.h"

namespace {

constexpr int kStopWaitRounds = 5;
constexpr DWORD kStopWaitMs = 500;

// Guards LinkProfileBuffer and the counter of its writes, so that a thread never links a
// half-written record and knows whether a newer request replaced the one it serves.
CCriticalSection& BufferLock()
{
    static CCriticalSection lock;
    return lock;
}
unsigned g_bufferGeneration = 0;

// The handle of the last started link thread, kept apart from its self-deleting object.
CCriticalSection& HandleLock()
{
    static CCriticalSection lock;
    return lock;
}
CHandle g_linkThreadHandle;

HANDLE DuplicateLinkThreadHandle()
{
    CSingleLock lock(&HandleLock(), TRUE);
    if (!g_linkThreadHandle.IsValid()) return nullptr;
    HANDLE copy = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), g_linkThreadHandle, ::GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE, 0);
    return copy;
}

} // namespace

ProfileRecord ReadLinkBuffer()
{
    CSingleLock lock(&BufferLock(), TRUE);
    return LinkProfileBuffer;
}

unsigned WriteLinkBuffer(const ProfileRecord& record)
{
    unsigned generation = 0;
    {
        CSingleLock lock(&BufferLock(), TRUE);
        LinkProfileBuffer = record;
        generation = ++g_bufferGeneration;
    }
    // A link thread between two re-links looks at the new record now.
    SignalSharedStateChange();
    return generation;
}

ProfileRecord CopyLinkBuffer(unsigned* generation)
{
    CSingleLock lock(&BufferLock(), TRUE);
    *generation = g_bufferGeneration;
    return LinkProfileBuffer;
}

unsigned LinkBufferGeneration()
{
    CSingleLock lock(&BufferLock(), TRUE);
    return g_bufferGeneration;
}

void WriteBackLinkNames(const ProfileRecord& linked, unsigned generation)
{
    CSingleLock lock(&BufferLock(), TRUE);
    if (generation != g_bufferGeneration) return;
    std::memcpy(LinkProfileBuffer.szProfileName, linked.szProfileName, sizeof linked.szProfileName);
    std::memcpy(LinkProfileBuffer.szSsid, linked.szSsid, sizeof linked.szSsid);
}

CWinThread* StartLinkProfileAt(const ProfileRecord* records, int count, int index)
{
    if (records == nullptr || index < 0 || index >= count) return nullptr;
    // A list of that record alone: the starter's search by name can find no other.
    char name[sizeof records[index].szProfileName + 1] = {};
    std::memcpy(name, records[index].szProfileName, sizeof records[index].szProfileName);
    return StartLinkProfile(&records[index], 1, name);
}

CWinThread* BeginLinkThread(AFX_THREADPROC procedure, void* parameter)
{
    // Suspended, so that the pointer and the handle are kept before the thread can end.
    CWinThread* thread = AfxBeginThread(procedure, parameter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr) return nullptr;
    HANDLE handle = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &handle, SYNCHRONIZE, FALSE, 0);
    {
        CSingleLock lock(&HandleLock(), TRUE);
        g_linkThreadHandle.Attach(handle);
    }
    g_pLinkThread = thread;
    thread->ResumeThread();
    return thread;
}

void ForgetLinkThreadObject()
{
    CWinThread* self = AfxGetThread();
    ::InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&g_pLinkThread), nullptr, self);
}

bool IsLinkThreadRunning()
{
    CSingleLock lock(&HandleLock(), TRUE);
    return g_linkThreadHandle.IsValid() && kva::ClockWait(g_linkThreadHandle, 0) == WAIT_TIMEOUT;
}

bool WaitForLinkThreadEnd(DWORD ms)
{
    CHandle handle(DuplicateLinkThreadHandle());
    return !handle.IsValid() || kva::ClockWait(handle, ms) != WAIT_TIMEOUT;
}

void StopLinkThreadUntilIdle()
{
    RequestLinkStop();
    // Each round ends as soon as the thread is idle.
    for (int i = 0; i < kStopWaitRounds && !IsIdle(LinkIdleEvent); ++i) kva::ClockWait(LinkIdleEvent, kStopWaitMs);
    ClearLinkStopRequest();
}

bool StopLinkThread()
{
    if (!IsLinkThreadRunning()) return true;
    RequestLinkStop();
    for (int i = 0; i < kStopWaitRounds && IsLinkThreadRunning(); ++i) WaitForLinkThreadEnd(kStopWaitMs);
    ClearLinkStopRequest();
    return !IsLinkThreadRunning();
}

bool EndLinkThreadByRequest(const BYTE& giveUp)
{
    const volatile BYTE& stop = giveUp;
    while (IsLinkThreadRunning() && !stop) {
        // Asked again each round: a link start meanwhile withdraws the request it made itself.
        // The request also wakes the thread from its minute between re-links.
        RequestLinkStop();
        WaitForLinkThreadEnd(kStopWaitMs);
    }
    ClearLinkStopRequest();
    return !IsLinkThreadRunning();
}
