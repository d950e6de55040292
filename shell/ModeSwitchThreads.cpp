#include "ModeSwitchThreads.h"

#include "ProgressDlg.h"
#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinThread.h"
#include "sim/include/ZxlLib.h"

namespace {

CEvent& IdleEventOf(UINT (*worker)(LPVOID)) { return worker == SWtoAPThread ? SWtoAPIdleEvent : SWtoStationIdleEvent; }

} // namespace

UINT SWtoAPThread(LPVOID)
{
    DbgLogText(">>**SWtoAPThread**");
    if (g_nOSVersion >= kOsWin7X86) ZX_ACM_SoftAP_Enable(0);
    if (IsAccessPointMode(g_nOpMode) || ZX_GetMeshMode() != 0) {
        if (!g_bFrameHidden)
            ShowProgress(ReadStringIni("MessageBox", "Msg10_Title", "Waiting Setup Up..."),
                         ReadStringIni("MessageBox", "Msg11_Value", "Switching from Station mode to AP mode..."), 6);
        g_bUIBusy = 1;
        ZX_AP_SwitchToAPMode();
        g_bMeshActive = 0;
    }
    SWtoAPIdleEvent.SetEvent();
    DbgLogText("<<**SWtoAPThread**");
    g_bUIBusy = 0;
    g_bReloadUIConfig = 1;
    g_bApSwitchDone = 1;
    return 0;
}

UINT SWtoStationThread(LPVOID)
{
    g_bUIBusy = 1;
    DbgLogText(">>**SWtoStationThread**");
    ZX_Set_HW_PBCStatus();
    if (g_nOSVersion >= kOsWin7X86 && g_bShowVWiFi) {
        if (bProtocolDriverInitialized) {
            g_bSoftApEnabled = (ZX_ACM_SoftAP_IsEnable() & 0xFF) ? 1 : 0;
            if (!g_bSoftApEnabled)
                g_bSoftApRunning = 0;
            else
                g_bSoftApRunning = ZX_ACM_SoftAP_GetStatus() == ZxSoftApStatus::Running ? 1 : 0;
        } else {
            g_bSoftApEnabled = 0;
            g_bSoftApRunning = 0;
        }
    }
    if (!g_bSoftApRunning) ZX_AP_SwitchToStationMode();
    g_bMeshActive = 0;
    g_bReloadUIConfig = 1;
    g_bUIBusy = 0;
    DbgLogText("<<**SWtoStationThread**");
    SWtoStationIdleEvent.SetEvent();
    g_bStationSwitchDone = 1;
    return 0;
}

BOOL StartModeSwitchWorker(UINT (*worker)(LPVOID), LPVOID param)
{
    CEvent& idle = IdleEventOf(worker);
    if (!IsIdle(idle)) return FALSE;
    idle.ResetEvent();
    if (AfxBeginThread(worker, param)) return TRUE;
    idle.SetEvent();
    return FALSE;
}
