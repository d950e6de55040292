// The main edition's station and access-point workers (the XP edition has its own,
// xp/XpModeSwitchThreads.cpp).
#include "ModeSwitchThreads.h"

#include "ProgressDlg.h"
#include "SharingSteps.h"
#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"

namespace {

constexpr int kStationProgressSteps = 36;
constexpr int kApProgressSteps = 6;


// The hosted network's state as the driver reports it (Windows 7 with the Virtual WiFi switch).
void ReadHostedNetworkState()
{
    if (!bProtocolDriverInitialized) {
        g_bSoftApEnabled = 0;
        g_bSoftApRunning = 0;
        return;
    }
    g_bSoftApEnabled = (ZX_ACM_SoftAP_IsEnable() & 0xFF) ? 1 : 0;
    if (!g_bSoftApEnabled) {
        g_bSoftApRunning = 0;
        return;
    }
    g_nSoftApStatus = ZX_ACM_SoftAP_GetStatus();
    g_bSoftApRunning = g_nSoftApStatus == ZxSoftApStatus::Running ? 1 : 0;
}

} // namespace

UINT SWtoStationThread(LPVOID)
{
    g_bUIBusy = 1;
    DbgLogText(">>**SWtoStationThread**");
    const CString title = ModeSwitchWaitTitle();
    const CString text = ReadStringIni("MessageBox", "Msg10_Value", "Switching from AP mode to Station mode...");
    ZX_Set_HW_PBCStatus();
    if (g_nOSVersion >= kOsWin7X86 && g_bShowVWiFi) ReadHostedNetworkState();

    // Sharing goes off for whatever pair the library reports, even after a failed query.
    QuerySharingPair();
    if (!g_bFrameHidden) ShowProgress(title, text, kStationProgressSteps);
    SwitchSharingOffForPair();

    ReturnToDhcpFromSoftApAddress(nullptr);

    // With the hosted network running the adapter stays in its present mode.
    if (!g_bSoftApRunning) ZX_AP_SwitchToStationMode();

    g_bMeshActive = 0;
    g_bReloadUIConfig = 1;
    g_bUIBusy = 0;
    DbgLogText("<<**SWtoStationThread**");
    SWtoStationIdleEvent.SetEvent();
    g_bStationSwitchDone = 1;
    return 0;
}

UINT SWtoAPThread(LPVOID)
{
    DbgLogText(">>**SWtoAPThread**");
    if (g_nOSVersion >= kOsWin7X86) ZX_ACM_SoftAP_Enable(0);
    if (IsAccessPointMode(g_nOpMode) || ZX_GetMeshMode() != 0) {
        if (!g_bFrameHidden)
            ShowProgress(ModeSwitchWaitTitle(),
                         ReadStringIni("MessageBox", "Msg11_Value", "Switching from Station mode to AP mode..."),
                         kApProgressSteps);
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
