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
void StopRunningLinkThread()
{
    if (!IsLinkThreadRunning()) return;
    DbgLogText(">> Stop LinkProfileThread");
    if (!StopLinkThread()) DbgLogText("LinkProfileThread did not stop in time");
    DbgLogText("<< Stop LinkProfileThread");
}

} // namespace

UINT RfOffThread(LPVOID frame)
{
    RfOffIdleEvent.ResetEvent();
    DbgLogText("RfOffThread Start");
    BYTE want = 0;
    do {
        StopRunningLinkThread();
        want = g_bRadioOffRequested;
        if (want) {
            WriteAppRegString(kAppRegKey, "RadioOff", "1");
            g_bRadioOff = 1;
            if (g_bMeshActive) ZX_SetMeshMode(0);
            ZX_SetRadioOff(1);
            if (SleepUnlessStopped(g_bRfOffStop, kRadioOffSettleMs)) break;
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
    } while (want != g_bRadioOffRequested && !g_bRfOffStop);
    if (g_bRfOffStop) DbgLogText("RfOffThread stopped");
    RfOffIdleEvent.SetEvent();
    DbgLogText("RfOffThread End");
    return 0;
}
