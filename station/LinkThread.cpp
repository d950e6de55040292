#include "station/LinkThread.h"

#include <cstring>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CHandle.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "classlib/Sync.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkEngine.h"
#include "station/LinkStop.h"
#include "station/ProfileList.h"

namespace {

bool IsApState() { return IsAccessPointMode(g_nOpMode); }

constexpr int kStopWaitRounds = 5;
constexpr DWORD kStopWaitMs = 500;
constexpr DWORD kRadioWaitMs = 1000;
constexpr DWORD kTcpIpSettleMs = 2000;
constexpr int kRelinkSeconds = 60;

// Guards LinkProfileBuffer and the counter of its writes, so that a thread never links a
// half-written record and writes back only into the record it linked.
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

ProfileRecord CopyBuffer(unsigned* generation)
{
    CSingleLock lock(&BufferLock(), TRUE);
    *generation = g_bufferGeneration;
    return LinkProfileBuffer;
}

// LinkProfile may rename the record it linked (default placeholder, survey connect
// profile): the buffer takes the names over unless a newer record replaced it meanwhile.
void WriteBackNames(const ProfileRecord& linked, unsigned generation)
{
    CSingleLock lock(&BufferLock(), TRUE);
    if (generation != g_bufferGeneration) return;
    std::memcpy(LinkProfileBuffer.szProfileName, linked.szProfileName, sizeof linked.szProfileName);
    std::memcpy(LinkProfileBuffer.szSsid, linked.szSsid, sizeof linked.szSsid);
}

void LinkBufferCopy()
{
    unsigned generation = 0;
    ProfileRecord record = CopyBuffer(&generation);
    char name[sizeof record.szProfileName + 1] = {};
    std::memcpy(name, record.szProfileName, sizeof record.szProfileName);
    LinkProfile(&record, 1, name);
    WriteBackNames(record, generation);
}

bool RadioIsOff() { return ZX_GetIsRadioOff() || ZX_GetStatusHardwareRadioOff() || g_bRadioOffRequested; }

void ApplyStaticTcpIp()
{
    ZX_SetNicTcpipAddr(g_StaticTcpIp.adapterName, g_StaticTcpIp.dhcp, g_StaticTcpIp.address, g_StaticTcpIp.mask,
                       g_StaticTcpIp.gateway, g_StaticTcpIp.dnsServer);
}

// The wizard's fixed addresses, once the adapter has had time to connect. False on a stop
// (the request then stays for the next link).
bool ReapplyStaticTcpIpAfterLink()
{
    if (!g_bTcpIpReapply || !bProtocolDriverInitialized) return true;
    g_bTcpIpReapply = 0;
    if (SleepUnlessLinkStopped(kTcpIpSettleMs)) {
        g_bTcpIpReapply = 1;
        return false;
    }
    if (bProtocolDriverInitialized && g_bConnected)
        ApplyStaticTcpIp();
    else
        g_bTcpIpReapply = 1;
    return true;
}

bool BufferStaysStationInfrastructure()
{
    const ProfileRecord buffer = ReadLinkBuffer();
    return (buffer.dwFlags & ProfileFlags::Infrastructure) && !IsApState();
}

bool RelinkLoopApplies()
{
    const ProfileRecord buffer = ReadLinkBuffer();
    return !LinkStopRequested() && !IsApState() && bProtocolDriverInitialized &&
           std::strncmp(buffer.szSsid, "ANY", sizeof buffer.szSsid) != 0 && !ZX_AP_GetIsAPMode() &&
           (buffer.dwFlags & ProfileFlags::Infrastructure) && !(buffer.dwFlags & ProfileFlags::Ieee8021x);
}

// Re-links an infrastructure station profile every 60 s while the adapter is not connected.
void RelinkWhileUnconnected()
{
    while (RelinkLoopApplies()) {
        for (int second = 0; second < kRelinkSeconds; ++second) {
            if (SleepUnlessLinkStopped(kRadioWaitMs) || !BufferStaysStationInfrastructure()) return;
        }
        if (!g_bProfileEditorOpen && !RadioIsOff() && !g_bConnected) {
            g_bLinkThreadBusy = 1;
            if (!g_bDoing_WPS) LinkBufferCopy();
            g_bLinkThreadBusy = 0;
            if (g_bTcpIpReapply) {
                g_bTcpIpReapply = 0;
                if (bProtocolDriverInitialized) ApplyStaticTcpIp();
            }
        }
        if (LinkStopRequested() || !BufferStaysStationInfrastructure()) return;
    }
}

// The thread's work between the idle event's reset and its signal.
void RunLink()
{
    while (RadioIsOff()) {
        if (SleepUnlessLinkStopped(kRadioWaitMs)) return;
    }
    while (bDOSiteSurveyThread) {
        if (SleepUnlessLinkStopped(kRadioWaitMs)) return;
    }
    if (LinkStopRequested()) return;

    g_bLinkThreadBusy = 1;
    LinkBufferCopy();
    g_bLinkThreadBusy = 0;
    if (LinkStopRequested()) return;

    if (!ReapplyStaticTcpIpAfterLink()) return;
    RelinkWhileUnconnected();
}

// Last acts of every link thread: forget the object (it is deleted right after) and hand
// the default link back when this thread held it.
void EndLinkThread(void* parameter)
{
    CWinThread* self = AfxGetThread();
    ::InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&g_pLinkThread), nullptr, self);
    if (parameter != nullptr) g_bDefaultLinkBusy = 0;
}

CWinThread* StartLinkThread(const ProfileRecord* records, int count, const char* name, bool releaseDefaultLink)
{
    if (records == nullptr || count <= 0) {
        if (releaseDefaultLink) g_bDefaultLinkBusy = 0;
        return nullptr;
    }
    int index = FindProfile(records, count, name);
    if (index < 0) index = 0;
    WriteLinkBuffer(records[index]);
    // Every request, also one that a newer request supersedes before it links.
    char requested[sizeof records[index].szProfileName + 1] = {};
    std::memcpy(requested, records[index].szProfileName, sizeof records[index].szProfileName);
    DbgLogValue("Link request", requested);

    if (!IsIdle(LinkIdleEvent)) StopLinkThreadUntilIdle();

    void* parameter = releaseDefaultLink ? reinterpret_cast<void*>(1) : nullptr;
    // Suspended, so that the pointer and the handle are kept before the thread can end.
    CWinThread* thread = AfxBeginThread(LinkProfileThread, parameter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr) {
        if (releaseDefaultLink) g_bDefaultLinkBusy = 0;
        return nullptr;
    }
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

} // namespace

ProfileRecord ReadLinkBuffer()
{
    CSingleLock lock(&BufferLock(), TRUE);
    return LinkProfileBuffer;
}

void WriteLinkBuffer(const ProfileRecord& record)
{
    CSingleLock lock(&BufferLock(), TRUE);
    LinkProfileBuffer = record;
    ++g_bufferGeneration;
}

UINT LinkProfileThread(void* parameter)
{
    if (StopLinkRequest || g_bLinkThreadBusy || bIsUnplug || !bProtocolDriverInitialized) {
        EndLinkThread(parameter);
        return 0;
    }
    LinkIdleEvent.ResetEvent();
    RunLink();
    EndLinkThread(parameter);
    LinkIdleEvent.SetEvent();
    return 0;
}

CWinThread* StartLinkProfile(const ProfileRecord* records, int count, const char* name)
{
    return StartLinkThread(records, count, name, false);
}

CWinThread* StartLinkProfileReleasingDefaultLink(const ProfileRecord* records, int count, const char* name)
{
    return StartLinkThread(records, count, name, true);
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
    StopLinkRequest = 1;
    for (int i = 0; i < kStopWaitRounds && !IsIdle(LinkIdleEvent); ++i) kva::ClockSleep(kStopWaitMs);
    StopLinkRequest = 0;
}

bool StopLinkThread()
{
    if (!IsLinkThreadRunning()) return true;
    StopLinkRequest = 1;
    for (int i = 0; i < kStopWaitRounds && IsLinkThreadRunning(); ++i) WaitForLinkThreadEnd(kStopWaitMs);
    StopLinkRequest = 0;
    return !IsLinkThreadRunning();
}
