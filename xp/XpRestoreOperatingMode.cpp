// The XP edition's restore of the last operating mode after an adapter start: a stored mesh
// role comes first, and an adapter that already is an access point is kept as it is.
#include <cstdlib>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "shell/ModeSwitchThreads.h"
#include "shell/ZxWLanView.h"
#include "sim/include/ZxlLib.h"

void CZxWLanView::RestoreOperatingMode()
{
    g_bUIBusy = 1;
    g_bMeshActive = 0;
    const CString meshType = ReadAppRegText("nMeshtype", 100);
    if (!meshType.IsEmpty()) {
        g_nMeshType = std::atoi(meshType);
        if (g_nMeshType > 0) g_bMeshActive = 1;
    }
    const bool macOdd = RestoreOperatingState();
    g_bStationSwitchDone = 0;
    g_bApSwitchDone = 0;
    g_bMeshSwitchDone = 0;

    // With a worker started, the worker clears g_bUIBusy.
    if (g_bMeshActive) {
        if (!StartModeSwitchWorker(SWtoMeshThread, this)) g_bUIBusy = 0;
    } else if (g_nUIType != kUiTypeHiddenCompanion && !macOdd && !IsAccessPointMode(g_nOpMode)) {
        if (IsZxTrue(ZX_AP_GetIsAPMode())) {
            if (!StartModeSwitchWorker(SWtoStationThread, this)) g_bUIBusy = 0;
        } else {
            g_bStationSwitchDone = 1;
            RefreshPages(TRUE);
            g_bUIBusy = 0;
        }
    } else if (IsZxTrue(ZX_AP_GetIsAPMode())) {
        // Already an access point: only the pages are built for it.
        g_bApSwitchDone = 1;
        RefreshPages(TRUE);
        g_bUIBusy = 0;
    } else if (!StartModeSwitchWorker(SWtoAPThread, this)) {
        g_bUIBusy = 0;
    }
}
