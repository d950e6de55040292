// The XP edition's link thread and its starter: the thread disconnects, waits out a site
// survey and radio-off, links its own copy of the link buffer with DoLinkProfile, applies the
// set-up wizard's addresses, and then watches an infrastructure station profile, linking it
// again (at most every 30 s) while the station is not on its SSID.
//
// Several threads may live for a moment: a thread whose link (a credential prompt, say)
// outlasts the starter's stop wait goes on until that link is done. Each thread serves the
// request that started it (the link buffer's generation at the start); once a newer request
// replaced it, it ends at its next check. A newer thread that finds a link in progress waits
// for it and then links, so the newest request is never dropped.
#include "station/LinkThread.h"

#include <cstdint>
#include <cstring>

#include "base/BenchTiming.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "classlib/Sync.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkStatusText.h"
#include "station/LinkSteps.h"
#include "station/LinkStop.h"
#include "station/ProfileList.h"
#include "xp/XpLinkEngine.h"
#include "xp/XpLinkThread.h"

namespace {

constexpr int kSurveyWaitRounds = 50;
constexpr DWORD kSurveyWaitMs = 100;
constexpr DWORD kRelinkRequestWaitMs = 2000;
constexpr DWORD kRadioWaitMs = 500;
constexpr DWORD kAddressSettleMs = 2000;
constexpr DWORD kZeroConfigWaitMs = 2000;
constexpr DWORD kRescanSettleMs = 2000;
constexpr int kWatchSeconds = 30;
constexpr DWORD kSecondMs = 1000;
constexpr int kAdapterSelectRounds = 50;
constexpr DWORD kAdapterSelectWaitMs = 50;
// The longest single sleep: a stop is seen at most this long (program time) after it came.
constexpr DWORD kStopCheckMs = 250;
// How long a new thread waits for an earlier thread's link (its credential prompt may be
// open); past that the earlier link is taken as hung and the new request is given up.
constexpr DWORD kEarlierLinkWaitMs = 180000;
constexpr DWORD kEarlierLinkPollMs = 100;

// The link threads alive: LinkIdleEvent is set when the last of them ends, so that a starter
// that waits for it waits for all of them.
CCriticalSection& LiveLock()
{
    static CCriticalSection lock;
    return lock;
}
int g_liveThreads = 0;

void ThreadStarting()
{
    CSingleLock lock(&LiveLock(), TRUE);
    ++g_liveThreads;
    LinkIdleEvent.ResetEvent();
}

void ThreadEnded()
{
    CSingleLock lock(&LiveLock(), TRUE);
    if (--g_liveThreads <= 0) {
        g_liveThreads = 0;
        LinkIdleEvent.SetEvent();
    }
}

bool ZeroConfigManagesAdapter() { return bWZCSVCRunning && g_bXPOrLater; }

bool DriverReady() { return bProtocolDriverInitialized != 0; }

bool RadioIsOff() { return ZX_GetIsRadioOff() || ZX_GetStatusHardwareRadioOff() || g_bRadioOffRequested; }

bool ApMode() { return ZX_AP_GetIsAPMode() != 0; }

bool BufferIsInfrastructure() { return (ReadLinkBuffer().dwFlags & ProfileFlags::Infrastructure) != 0; }

void ApplyStaticTcpIp()
{
    ZX_SetNicTcpipAddr(g_StaticTcpIp.adapterName, g_StaticTcpIp.dhcp, g_StaticTcpIp.address, g_StaticTcpIp.mask,
                       g_StaticTcpIp.gateway, g_StaticTcpIp.dnsServer);
}

bool StationConnected()
{
    char status[64], netType[32], ssid[52];
    BYTE bssid[6];
    return GetLinkStatusText(status, netType, ssid, bssid);
}

// The SSID the driver is on, as it gives it (the status text doubles ampersands for display).
void CurrentSsid(char (&ssid)[64])
{
    std::memset(ssid, 0, sizeof ssid);
    int state = 0, type = 0;
    BYTE bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    ssid[sizeof ssid - 1] = '\0';
}

class XpLinkRun {
public:
    explicit XpLinkRun(unsigned generation) : m_generation(generation) {}

    // Step 1: whether the thread is to do anything at all; waits for an earlier link.
    bool MayStart() const
    {
        if (StopLinkRequest || ZeroConfigManagesAdapter() || !DriverReady() || Superseded()) return false;
        return WaitForEarlierLink();
    }

    void Run()
    {
        DbgLogText(">> Start LinkProfileThread");
        char disconnectSsid[kDisconnectSsidSize];
        FillDisconnectSsid(disconnectSsid);

        WaitForSurvey(false);
        if (StoppedOrUnplugged()) return;
        if (g_bForceRelink) {
            BenchMark("connect: fixed pause begins");
            Nap(kRelinkRequestWaitMs);
            BenchMark("connect: fixed pause ends");
            g_bForceRelink = 0;
            if (StoppedOrUnplugged()) return;
        }
        Disconnect(disconnectSsid);

        if (Stopped()) return;
        while (DriverReady() && RadioIsOff()) {
            if (Nap(kRadioWaitMs)) return;
            DbgLogText("bProtocolDriverInitialized && (ZX_GetIsRadioOff() || ZX_GetStatusHardwareRadioOff())");
        }
        if (StoppedOrUnplugged()) return;
        WaitForSurvey(true);
        if (StoppedOrUnplugged()) return;

        if (DriverReady()) {
            if (!LinkOwnCopy("DoLinkProfile ->", "<- DoLinkProfile")) return;
        } else {
            DbgLogText("bIsUnplug || !bProtocolDriverInitialized");
        }

        if (StoppedOrUnplugged()) return;
        if (g_bTcpIpReapply) {
            if (!DriverReady()) {
                DbgLogText("<< End LinkProfileThread");
                return;
            }
            g_bTcpIpReapply = 0;
            if (Nap(kAddressSettleMs)) {
                g_bTcpIpReapply = 1; // kept for the next link
                return;
            }
            if (!bIsUnplug) {
                if (DriverReady() && StationConnected())
                    ApplyStaticTcpIp();
                else
                    g_bTcpIpReapply = 1;
            }
        }

        if (WatchApplies()) Watch();
        DbgLogText("<< End LinkProfileThread");
    }

private:
    bool Superseded() const { return LinkBufferGeneration() != m_generation; }
    // "Stop": asked for, or a newer request took over.
    bool Stopped() const { return StopLinkRequest != 0 || Superseded(); }
    bool StoppedOrUnplugged() const { return Stopped() || bIsUnplug != 0; }

    // Sleeps `ms` of program time in short steps; true as soon as a stop or an unplug comes.
    bool Nap(DWORD ms) const
    {
        while (ms > 0) {
            if (StoppedOrUnplugged()) return true;
            const DWORD step = ms < kStopCheckMs ? ms : kStopCheckMs;
            kva::ClockSleep(step);
            ms -= step;
        }
        return StoppedOrUnplugged();
    }

    bool WaitForEarlierLink() const
    {
        DWORD waited = 0;
        while (g_bLinkThreadBusy) {
            if (Stopped()) return false;
            if (waited >= kEarlierLinkWaitMs) {
                DbgLogText("LinkProfileThread: the earlier link did not end");
                return false;
            }
            kva::ClockSleep(kEarlierLinkPollMs);
            waited += kEarlierLinkPollMs;
        }
        return !Stopped();
    }

    void WaitForSurvey(bool onlyWhileDriverReady) const
    {
        for (int i = 0; i < kSurveyWaitRounds && bDOSiteSurveyThread && !Stopped(); ++i) {
            if (onlyWhileDriverReady && !DriverReady()) return;
            DbgLogNumber("LinkProfileThread bDOSiteSurveyThread", bDOSiteSurveyThread);
            kva::ClockSleep(kSurveyWaitMs);
        }
    }

    // Step 6: the station leaves its network before the new settings come.
    void Disconnect(const char (&disconnectSsid)[kDisconnectSsidSize])
    {
        DbgLogText("ZX_AP_GetIsAPMode ->");
        if (ApMode()) {
            DbgLogText("<- ZX_AP_GetIsAPMode");
            return;
        }
        DbgLogText("<- ZX_AP_GetIsAPMode");
        DbgLogText("ZX_Disassociate ->");
        ZX_Disassociate();
        DbgLogText("<- ZX_Disassociate");
        ZX_SetPowerSaveMode(ZX_GetPowerSaveMode());
        ZX_SetPrivacy(0, 64);
        ZX_SetAuthenticaionMode(0);
        m_anySsid = g_bLinkAnyEnabled != 0;
        DbgLogText("ZX_SetSSID ->");
        ZX_SetSSID(m_anySsid ? "ANY" : disconnectSsid);
        DbgLogText("<- ZX_SetSSID");
    }

    // Links a copy of the buffer taken under its lock, unless a newer request replaced this
    // thread's. False when it did.
    bool LinkOwnCopy(const char* before, const char* after) const
    {
        g_bLinkThreadBusy = 1;
        unsigned generation = 0;
        ProfileRecord record = CopyLinkBuffer(&generation);
        const bool current = generation == m_generation;
        if (current) {
            char name[sizeof record.szProfileName + 1] = {};
            std::memcpy(name, record.szProfileName, sizeof record.szProfileName);
            DbgLogText(before);
            DoLinkProfile(&record, name);
            DbgLogText(after);
        }
        SecureZeroMemory(&record, sizeof record);
        g_bLinkThreadBusy = 0;
        return current;
    }

    bool WatchApplies() const
    {
        if (!DriverReady() || m_anySsid || bIsUnplug || Stopped() || ApMode()) return false;
        const ProfileRecord buffer = ReadLinkBuffer();
        return (buffer.dwFlags & ProfileFlags::Infrastructure) && !(buffer.dwFlags & ProfileFlags::Ieee8021x);
    }

    // The watch ends on a stop, an unplug, access-point mode, the driver's loss or a profile
    // that is no longer infrastructure.
    bool WatchEnds() const { return StoppedOrUnplugged() || ApMode() || !DriverReady() || !BufferIsInfrastructure(); }

    void Watch()
    {
        for (;;) {
            for (int second = 0; second < kWatchSeconds && !WatchEnds(); ++second) {
                if (Nap(kSecondMs)) break;
            }
            if (WatchEnds()) return;
            bool connected = StationConnected();
            char ssid[64];
            CurrentSsid(ssid);
            if (WatchEnds()) return;
            while (RadioIsOff()) {
                connected = false;
                if (Nap(kRadioWaitMs)) break;
            }
            if (WatchEnds()) return;
            if (ZeroConfigManagesAdapter()) {
                Nap(kZeroConfigWaitMs);
                continue;
            }
            if (g_bProfileEditorOpen) continue;
            const ProfileRecord buffer = ReadLinkBuffer();
            if (connected && std::strncmp(ssid, buffer.szSsid, sizeof buffer.szSsid) == 0) {
                if (g_bTcpIpReapply && !bIsUnplug) {
                    g_bTcpIpReapply = 0;
                    if (DriverReady()) ApplyStaticTcpIp();
                }
                continue;
            }
            ZX_Rescan();
            if (Nap(kRescanSettleMs) || !BufferIsInfrastructure()) return;
            if (g_bDoing_WPS) {
                DbgLogText("g_bDoing_WPS == true");
            } else if (!LinkOwnCopy("DoLinkProfile2 ->", "<- DoLinkProfile2")) {
                return;
            }
        }
    }

    unsigned m_generation;
    bool m_anySsid = false;
};

} // namespace

int LiveLinkThreadCount()
{
    CSingleLock lock(&LiveLock(), TRUE);
    return g_liveThreads;
}

UINT LinkProfileThread(void* parameter)
{
    XpLinkRun run(static_cast<unsigned>(reinterpret_cast<uintptr_t>(parameter)));
    if (run.MayStart()) run.Run();
    ForgetLinkThreadObject();
    ThreadEnded();
    return 0;
}

CWinThread* StartLinkProfile(const ProfileRecord* records, int count, const char* name)
{
    if (records == nullptr || count <= 0) return nullptr;
    int index = FindProfile(records, count, name);
    if (index < 0) index = 0;
    for (int i = 0; i < kAdapterSelectRounds && !IsIdle(AdapterSelectEvent); ++i) kva::ClockSleep(kAdapterSelectWaitMs);
    // Under the buffer's lock: a thread never links half of one record and half of another.
    const unsigned generation = WriteLinkBuffer(records[index]);

    if (!IsIdle(LinkIdleEvent)) StopLinkThreadUntilIdle();
    ThreadStarting();
    CWinThread* thread = BeginLinkThread(LinkProfileThread, reinterpret_cast<void*>(static_cast<uintptr_t>(generation)));
    if (thread == nullptr) ThreadEnded();
    return thread;
}
