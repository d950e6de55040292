// The main edition's radio worker (the XP edition has its own, xp/XpRadioOffThread.cpp).
#include "RadioOffWorker.h"

#include "ModeSwitchThreads.h"
#include "WorkerStop.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkThread.h"

namespace {

// The driver needs this long after the radio went off before the next pass.
constexpr DWORD kRadioOffSettleMs = 2000;

// Ends the link thread by request; it signals LinkIdleEvent and clears its busy flag itself.
// The radio goes off only once the thread has ended (a bounded wait gave up on a thread still
// in its link step and left it running, the request withdrawn); only the worker's own stop
// ends the wait early.
void StopRunningLinkThread()
{
    if (!IsLinkThreadRunning()) return;
    DbgLogText(">> Stop LinkProfileThread");
    if (!EndLinkThreadByRequest(g_bRfOffStop)) DbgLogText("LinkProfileThread still runs: the radio worker was stopped");
    DbgLogText("<< Stop LinkProfileThread");
}

} // namespace

UINT RfOffThread(LPVOID frame)
{
    RfOffIdleEvent.ResetEvent();
    DbgLogText("RfOffThread Start");
    for (;;) {
        StopRunningLinkThread();
        const BYTE want = g_bRadioOffRequested;
        if (want) {
            WriteAppRegString(kAppRegKey, "RadioOff", "1");
            g_bRadioOff = 1;
            if (g_bMeshActive) ZX_SetMeshMode(0);
            ZX_SetRadioOff(1);
            SleepUnlessStopped(g_bRfOffStop, kRadioOffSettleMs); // a stop ends the loop below
        } else {
            WriteAppRegString(kAppRegKey, "RadioOff", "0");
            g_bRadioOff = 0;
            ZX_SetRadioOff(0);
            if (bProtocolDriverInitialized) {
                // A mesh role is applied again rather than a profile linked.
                if (g_bMeshActive)
                    StartModeSwitchWorker(SWtoMeshThread, frame);
                else if (!bWZCSVCRunning && !g_bHwRadioOff && !g_bRadioOff)
                    UILinkDefaultProfile();
            }
        }
        // Ends only with the radio as the box shows; a click between this check and the idle
        // signal would otherwise be lost (its handler saw the worker busy and left it the work).
        CSingleLock hold(&RadioRequestLock(), TRUE);
        if (want == g_bRadioOffRequested || g_bRfOffStop) {
            if (g_bRfOffStop) DbgLogText("RfOffThread stopped");
            RfOffIdleEvent.SetEvent();
            break;
        }
    }
    DbgLogText("RfOffThread End");
    return 0;
}
