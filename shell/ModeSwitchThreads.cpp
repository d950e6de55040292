/*
 * Starts the mode-switch workers, one at a time for each kind, and runs the mesh switch itself.
 * The mesh worker leaves the old role, turns sharing off, lets the driver settle and only then
 * sets the new role and links the default profile. It touches no view: g_bMeshSwitchDone tells the
 * frame's refresh to rebuild the mesh tabs on the main thread.
 */
#include "ModeSwitchThreads.h"

#include "DhcpServerTool.h"
#include "ProgressDlg.h"
#include "SharingSteps.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"

namespace {

constexpr int kMeshProgressSteps = 8;
// The driver needs this long between leaving the old role and taking the mesh role.
constexpr DWORD kMeshSettleMs = 8000;
constexpr DWORD kMeshSettleStepMs = 100;

CEvent& IdleEventOf(UINT (*worker)(LPVOID))
{
    if (worker == SWtoAPThread) return SWtoAPIdleEvent;
    if (worker == SWtoMeshThread) return SWtoMeshIdleEvent;
    return SWtoStationIdleEvent;
}

} // namespace

CString ModeSwitchWaitTitle() { return ReadStringIni("MessageBox", "Msg10_Title", "Waiting Setup Up..."); }

UINT SWtoMeshThread(LPVOID)
{
    g_bUIBusy = 1;
    DbgLogText(">>**SWtoMeshThread**");
    ZX_Disassociate();
    ZX_AP_SwitchToStationMode();
    ZX_SetMeshMode(0);
    if (g_bXPOrLater) {
        // The XP edition's own DHCP server tool serves no mesh.
        if constexpr (kXpEdition) StopDhcpServerTool();
        QuerySharingPair();
        SwitchSharingOffForPair();
        ZX_SetNicTcpipAddr(g_szAdapterName, 1, "", "", "", "");
    }
    if (!g_bFrameHidden) {
        const CString text = ReadStringIni("MessageBox", "Msg33_Value", "Switching to Mesh mode...");
        ShowProgress(ModeSwitchWaitTitle(), MeshSwitchText(text, g_nMeshType), kMeshProgressSteps);
    }

    // Taken before the calls below, so the time they need counts towards the settle time.
    const DWORD start = ::GetTickCount();
    if (g_nMeshType == 2) ZX_AP_SwitchToAPMode(); // MAP serves clients
    if (bWZCSVCRunning) {
        ZX_EnableZeroConfig(0);
        bWZCSVCRunning = 0;
    }
    g_bMeshActive = 1;
    // Program time: the tick difference is scaled like every other wait.
    while ((::GetTickCount() - start) < kva::ClockMs(kMeshSettleMs)) kva::ClockSleep(kMeshSettleStepMs);

    ZX_SetMeshMode(g_nMeshType);
    UILinkDefaultProfile();

    SWtoMeshIdleEvent.SetEvent();
    DbgLogText("<<**SWtoMeshThread**");
    // Cleared before the done flag is set, so that the tab rebuild which that flag sets off does
    // not wait on this worker.
    g_bUIBusy = 0;
    g_bReloadUIConfig = 1;
    g_bMeshSwitchDone = 1;
    return 0;
}

BOOL StartModeSwitchWorker(UINT (*worker)(LPVOID), LPVOID param)
{
    CEvent& idle = IdleEventOf(worker);
    if (!IsIdle(idle)) return FALSE;
    idle.ResetEvent();
    if (AfxBeginThread(worker, param)) return TRUE;
    // No worker will signal the event now, so it is set again here; otherwise later starts of this
    // kind would be refused.
    idle.SetEvent();
    return FALSE;
}

// For role 2, "Switching to Mesh mode..." becomes "Switching to Mesh mode(MAP)..".
CString MeshSwitchText(const CString& text, int meshType)
{
    static const char* const kRoles[] = {"(MP)..", "(MAP)..", "(MPP)..", "(MSTA).."};
    if (meshType < 1 || meshType > 4) return text;
    CString result = text;
    result.Replace("...", kRoles[meshType - 1]);
    return result;
}
