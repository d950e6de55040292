/*
 * Starts and runs the worker that switches connection sharing on or off for the access point.
 * StartSetPublicNicThread claims the run before the thread exists: it sets the busy flag, copies
 * the connection name and resets the idle event and the stop flag. EzSetupNicSetPublicThread then
 * picks its work from the operating mode and that name, and gives up the flag and the event at its
 * end. For the hidden companion a fixed adapter address takes the place of sharing.
 */
#include "SharingWorker.h"

#include <cstring>

#include "ProgressDlg.h"
#include "SharingSteps.h"
#include "WorkerStop.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"

namespace {

constexpr char kCompanionApAddress[] = "169.254.123.1";
constexpr char kCompanionApMask[] = "255.255.255.0";
constexpr DWORD kAddressSettleMs = 200;
constexpr int kSharingProgressSteps = 80;

bool Stopped() { return g_bSetPublicNicStop != 0; }

// Sleeps unless the worker is asked to stop; false on a stop.
bool PauseUnlessStopped(DWORD ms) { return !SleepUnlessStopped(g_bSetPublicNicStop, ms); }

} // namespace

void SetAccessPointAddressForCompanion()
{
    IpInformationBlock block;
    if (!ReadAdapterAddressBlock(&block)) return;
    const CString address(block.adapter[0].address, static_cast<int>(strnlen(block.adapter[0].address, 20)));
    // The address is written only when it differs, so an adapter already set up is left alone.
    if (address.CompareNoCase(kCompanionApAddress) != 0)
        ZX_SetNicTcpipAddr(g_szAdapterName, 0, kCompanionApAddress, kCompanionApMask, "", "");
}

void StartSetPublicNicThread(const char* publicName)
{
    if (g_nAPType != kApTypePlain) return;
    if (g_nUIType == kUiTypeHiddenCompanion && IsZxTrue(ZX_AP_GetIsAPMode())) {
        if (!IsZxTrue(ZX_AP_GetIsAPMode())) {
            ZX_AP_SwitchToAPMode();
            UILinkDefaultProfile();
        }
        SetAccessPointAddressForCompanion();
        kva::ClockSleep(kAddressSettleMs);
        return;
    }
    if (g_nUIType == kUiTypeHiddenCompanion || !IsIdle(SetPublicNicIdleEvent)) return;
    // One soft-AP or sharing run at a time: the soft-AP worker changes the same sharing.
    if (g_bSoftApBusy) return;
    g_bSoftApBusy = 1;
    std::memset(g_szPublicNicName, 0, sizeof g_szPublicNicName);
    // The worker gets no parameter and reads this copy. The cleared buffer and the length one
    // short keep it terminated; a null name leaves it empty, which makes the worker switch sharing
    // off.
    if (publicName) std::strncpy(g_szPublicNicName, publicName, sizeof g_szPublicNicName - 1);
    // Reset here, not in the worker: a second start right after this one must find it reset.
    SetPublicNicIdleEvent.ResetEvent();
    g_bSetPublicNicStop = 0;
    if (!AfxBeginThread(EzSetupNicSetPublicThread, nullptr)) {
        // No worker will release the claim, so it is undone here; otherwise later starts would be
        // turned away.
        g_bSoftApBusy = 0;
        SetPublicNicIdleEvent.SetEvent();
    }
}

UINT EzSetupNicSetPublicThread(LPVOID)
{
    DbgLogText(">>**EzSetupNicSetPublicThread**");
    SetPublicNicIdleEvent.ResetEvent();
    g_bSoftApBusy = 1;
    // Sharing needs both access-point mode and a name; without either one the existing sharing is
    // taken down.
    if (g_nOpMode == kOpModeAccessPoint && g_szPublicNicName[0]) {
        if (g_nUIType == kUiTypeHiddenCompanion) {
            SetAccessPointAddressForCompanion();
            PauseUnlessStopped(kAddressSettleMs);
            g_bIcsSetupPending = 0;
        } else {
            // 80 gives 160 ticks of 500 ms, so the bar lasts about 80 s unless HideProgress
            // shortens it.
            if (!g_bFrameHidden)
                ShowProgress(ReadStringIni("MAIN", "SetICS", "Setting Internet Connection Sharing (ICS)"), "",
                             kSharingProgressSteps);
            g_bIcsApplied = 0;
            g_bIcsSetupPending = 1;
            // Applied only when sharing was really switched on.
            g_bIcsApplied = SetPublicNicSharing(g_szPublicNicName) ? 1 : 0;
            g_bIcsSetupPending = 0;
        }
    } else {
        ResetPublicNicSharing();
        g_bIcsSetupPending = 0;
        g_bIcsApplied = 0;
    }
    g_bIcsListStale = 1;
    // Called on each path, even when no window was shown: the request it leaves is cleared by the
    // next Start.
    HideProgress();
    if (Stopped()) DbgLogText("EzSetupNicSetPublicThread stopped");
    // Cleared before the idle signal: a starter tests the event first and the flag second, so in
    // the other order it could find the worker idle yet still be refused.
    g_bSoftApBusy = 0;
    SetPublicNicIdleEvent.SetEvent();
    DbgLogText("<<**EzSetupNicSetPublicThread**");
    return 0;
}
