// The main edition's restore of the last operating mode after an adapter start. (The XP
// edition's, which also restores a mesh role, is xp/XpRestoreOperatingMode.cpp.)
#include "ZxWLanView.h"

#include "ModeSwitchThreads.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "sim/include/ZxlLib.h"

void CZxWLanView::RestoreOperatingMode()
{
    g_bUIBusy = 1;
    g_bMeshActive = 0;
    const bool macOdd = RestoreOperatingState();
    g_bStationSwitchDone = 0;
    g_bApSwitchDone = 0;
    g_bMeshSwitchDone = 0;

    // With a worker started, the worker clears g_bUIBusy.
    if (g_nUIType == kUiTypeHiddenCompanion || macOdd || IsAccessPointMode(g_nOpMode)) {
        if (!StartModeSwitchWorker(SWtoAPThread, this)) g_bUIBusy = 0;
    } else if (IsZxTrue(ZX_AP_GetIsAPMode())) {
        if (!StartModeSwitchWorker(SWtoStationThread, this)) g_bUIBusy = 0;
    } else {
        g_bStationSwitchDone = 1;
        RefreshPages(TRUE);
        g_bUIBusy = 0;
    }
}
