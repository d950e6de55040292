#include "station/LinkThread.h"

#include <cstring>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkEngine.h"
#include "station/LinkStop.h"
#include "station/ProfileList.h"
#include "station/RadioState.h"

namespace {

bool IsApState() { return IsAccessPointMode(g_nOpMode); }

constexpr DWORD kRadioWaitMs = 1000;
constexpr DWORD kTcpIpSettleMs = 2000;
constexpr int kRelinkSeconds = 60;

void LinkBufferCopy()
{
    unsigned generation = 0;
    ProfileRecord record = CopyLinkBuffer(&generation);
    char name[sizeof record.szProfileName + 1] = {};
    std::memcpy(name, record.szProfileName, sizeof record.szProfileName);
    LinkProfile(&record, 1, name);
    WriteBackLinkNames(record, generation);
}

bool RadioIsOff() { return IsRadioOff() || g_bRadioOffRequested; }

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

// The minute between two re-links. False, at once, on a stop or an unplug, or when the buffer
// no longer holds a station infrastructure record or the mode became an access-point one. It
// sleeps until the minute is over or one of those changes is reported, rather than looking
// every second: an idle program's link thread would otherwise wake every second all day.
bool WaitOutRelinkMinute()
{
    const ULONGLONG end = kva::ClockNow() + static_cast<ULONGLONG>(kRelinkSeconds) * 1000;
    for (;;) {
        ::ResetEvent(SharedStateChangeEvent());
        if (LinkStopRequested() || !BufferStaysStationInfrastructure()) return false;
        const ULONGLONG now = kva::ClockNow();
        if (now >= end) return true;
        SleepUnlessLinkStoppedOrChanged(SharedStateChangeEvent(), static_cast<DWORD>(end - now));
    }
}

// Re-links an infrastructure station profile every 60 s while the adapter is not connected.
void RelinkWhileUnconnected()
{
    while (RelinkLoopApplies()) {
        if (!WaitOutRelinkMinute()) return;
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
    ForgetLinkThreadObject();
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
    CWinThread* thread = BeginLinkThread(LinkProfileThread, parameter);
    if (thread == nullptr && releaseDefaultLink) g_bDefaultLinkBusy = 0;
    return thread;
}

} // namespace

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
