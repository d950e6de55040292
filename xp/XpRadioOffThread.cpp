// The XP edition's radio worker: one pass for the box's state when it started. It leaves a
// running link thread alone (radio off stops the link by itself); radio on re-applies a mesh
// role or links the current profile again.
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "shell/ModeSwitchThreads.h"
#include "shell/RadioOffWorker.h"
#include "shell/WorkerStop.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"

namespace {

// The driver needs this long after the radio went off.
constexpr DWORD kRadioOffSettleMs = 2000;

} // namespace

UINT RfOffThread(LPVOID frame)
{
    RfOffIdleEvent.ResetEvent();
    DbgLogText("RfOffThread Start");
    if (g_bRadioOffRequested) {
        WriteAppRegString(kAppRegKey, "RadioOff", "1");
        g_bRadioOff = 1;
        if (g_bMeshActive) ZX_SetMeshMode(0);
        ZX_SetRadioOff(1);
        SleepUnlessStopped(g_bRfOffStop, kRadioOffSettleMs);
    } else {
        WriteAppRegString(kAppRegKey, "RadioOff", "0");
        g_bRadioOff = 0;
        ZX_SetRadioOff(0);
        if (bProtocolDriverInitialized && !bWZCSVCRunning && !g_bHwRadioOff && !g_bRadioOff) {
            if (g_bMeshActive)
                StartModeSwitchWorker(SWtoMeshThread, frame);
            else
                RelinkCurrentProfile();
        }
    }
    if (g_bRfOffStop) DbgLogText("RfOffThread stopped");
    RfOffIdleEvent.SetEvent();
    DbgLogText("RfOffThread End");
    return 0;
}
