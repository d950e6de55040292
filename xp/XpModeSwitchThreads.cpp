// The XP edition's station and access-point workers. The XP edition has no hosted network:
// it runs its own DHCP server tool for a shared access point, gives the adapter the fixed
// address 192.168.100.1 while it shares, and on the way back to station mode flushes the ARP
// cache and renews the address. No progress dialog is shown.
#include <windows.h>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "shell/DhcpServerTool.h"
#include "shell/ModeSwitchThreads.h"
#include "shell/SharingSteps.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "xp/XpSystemTools.h"

namespace {

constexpr int kAddressPolls = 10;
constexpr DWORD kAddressPollMs = 1000;

// The adapter still carries an access point's address right after the switch.
bool HasAccessPointAddress(const CString& address)
{
    return address.CompareNoCase(kOldApAddress) == 0 || address.CompareNoCase(kSoftApAddress) == 0;
}

void ReturnAdapterToDhcp() { ZX_SetNicTcpipAddr(g_szAdapterName, 1, "", "", "", ""); }

// Sharing off for whatever pair the library reports (also after a failed query) and the
// remembered public connection forgotten.
void EndSharing()
{
    QuerySharingPair();
    SwitchSharingOffForPair();
    ZxlIcs_RememberPublicConnection("");
}

} // namespace

UINT SWtoStationThread(LPVOID)
{
    g_bUIBusy = 1;
    DbgLogText(">>**SWtoStationThread**");
    ZX_Set_HW_PBCStatus();
    if (g_bXPOrLater) {
        StopDhcpServerTool();
        EndSharing();
        ZX_Disassociate();
    }
    // Zero Config in charge: the adapter keeps its mode and its address.
    if (!bWZCSVCRunning) {
        if (ZX_GetMeshMode() > 0) ZX_SetMeshMode(0);
        ZX_AP_SwitchToStationMode();
        g_bMeshActive = 0;
        ReturnAdapterToDhcp();
        FlushArpCache();
        for (int poll = 0; poll < kAddressPolls; ++poll) {
            if (!HasAccessPointAddress(ReadAdapterAddress())) break;
            kva::ClockSleep(kAddressPollMs);
        }
        ReturnAdapterToDhcp();
        ZX_ReNewIPAddress();
    }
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
    if (IsAccessPointMode(g_nOpMode) || ZX_GetMeshMode() != 0) {
        g_bUIBusy = 1;
        if (ZX_GetMeshMode() > 0) ZX_SetMeshMode(0);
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
