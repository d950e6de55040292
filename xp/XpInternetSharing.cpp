// The XP edition's sharing steps of the sharing worker (shell/SharingWorker.h): the adapter
// shares the public connection with the fixed address 192.168.100.1 and the program's own
// DHCP server tool; the reset returns it to DHCP and stops the tool.
#include <cstring>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "shell/DhcpServerTool.h"
#include "shell/SharingSteps.h"
#include "shell/SharingWorker.h"
#include "shell/WorkerStop.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "wpsap/SoftApWorker.h"

namespace {

constexpr char kSharedMask[] = "255.255.255.0";
constexpr int kAddressTries = 15;
constexpr DWORD kAddressWaitMs = 1000;
constexpr DWORD kSharingOffSettleMs = 1000;
constexpr DWORD kServiceReadySettleMs = 500;
constexpr DWORD kServiceWaitStepMs = 300;
constexpr DWORD kStaticAddressSettleMs = 3000;
constexpr DWORD kSharedAddressWaitStepMs = 1000;
// Neither the sharing service nor the fixed address is waited for without end: after this
// long (program time) the worker gives up as it does when the mode changes.
constexpr DWORD kSharingWaitLimitMs = 30000;

// Sleeps unless the worker is asked to stop; false on a stop.
bool PauseUnlessStopped(DWORD ms) { return !SleepUnlessStopped(g_bSetPublicNicStop, ms); }

// The address library gives "0.0.0.0" for an adapter without an address.
bool NoAddress(const CString& address) { return address.IsEmpty() || address == "0.0.0.0"; }

bool IsSharedAddress(const CString& address) { return address.CompareNoCase(kSoftApAddress) == 0; }

// The sharing service is ready: a short settle when it already is, else polled (bounded).
bool WaitForSharingService()
{
    if (IsZxTrue(CheckICS()) && !PauseUnlessStopped(kServiceReadySettleMs)) return false;
    for (DWORD waited = 0; !IsZxTrue(CheckICS()); waited += kServiceWaitStepMs) {
        if (waited >= kSharingWaitLimitMs) {
            DbgLogText("Sharing service not ready in time, sharing set-up ends");
            return false;
        }
        if (!PauseUnlessStopped(kServiceWaitStepMs)) return false;
    }
    return true;
}

// The adapter reaches the fixed address while the access point stays (bounded).
bool WaitForSharedAddress(CString address)
{
    for (DWORD waited = 0; !IsSharedAddress(address); waited += kSharedAddressWaitStepMs) {
        if (g_nOpMode != kOpModeAccessPoint) return false;
        if (waited >= kSharingWaitLimitMs) {
            DbgLogText("Adapter did not take 192.168.100.1 in time, sharing set-up ends");
            return false;
        }
        if (!PauseUnlessStopped(kSharedAddressWaitStepMs)) return false;
        address = ReadAdapterAddress();
    }
    return true;
}

} // namespace

bool SetPublicNicSharing(const char* publicName)
{
    if (g_nOSVersion <= kOsWin2000 || !bProtocolDriverInitialized) return false;

    CString address = ReadAdapterAddress();
    for (int retry = 0; NoAddress(address) && retry < kAddressTries; ++retry) {
        if (!PauseUnlessStopped(kAddressWaitMs) || !bProtocolDriverInitialized) return false;
        address = ReadAdapterAddress();
    }
    bool sharing = false;
    if (!NoAddress(address) && QuerySharingPair()) {
        // A pair that was set goes first.
        if (g_szIcsPrivateName[0] || g_szIcsPublicName[0]) ZxlIcs_RefreshSharing();
        sharing = IsZxTrue(ZxlIcs_SetSharing(1, g_szAdapterName, publicName));
        if (sharing)
            ZxlIcs_RememberPublicConnection(publicName);
        else
            DbgLogValue("Sharing not switched on", publicName);
    }
    if (!WaitForSharingService()) return sharing;

    address = ReadAdapterAddress();
    if (!IsSharedAddress(address) && bProtocolDriverInitialized) {
        ZX_SetNicTcpipAddr(g_szAdapterName, 0, kSoftApAddress, kSharedMask, "", "");
        if (!PauseUnlessStopped(kStaticAddressSettleMs)) return sharing;
    }
    if (!WaitForSharedAddress(address)) return sharing;
    if (g_nOpMode == kOpModeAccessPoint) StartDhcpServerTool();
    return sharing;
}

void ResetPublicNicSharing()
{
    // The tool stops before the sharing goes; DoICS records it at the end.
    RunDhcpTool("-q");
    g_bIcsApplied = 0;
    if (g_nOSVersion > kOsWin2000) {
        if (QuerySharingPair()) {
            SwitchSharingOffForPair();
            ZxlIcs_RefreshSharing();
        }
        ZxlIcs_RememberPublicConnection("");
        PauseUnlessStopped(kSharingOffSettleMs);
    }
    const CString address = ReadAdapterAddress();
    if (address.CompareNoCase(kOldApAddress) == 0 || IsSharedAddress(address))
        ZX_SetNicTcpipAddr(g_szAdapterName, 1, "", "", "", "");
    WriteAppRegString(kAppRegKey, "DoICS", "0");
}
