// The main edition's sharing steps of the sharing worker (the XP edition has its own,
// xp/XpInternetSharing.cpp).
#include "SharingWorker.h"

#include <cstring>

#include "SharingSteps.h"
#include "WorkerStop.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"

namespace {

constexpr int kAddressTries = 15;
constexpr DWORD kAddressWaitMs = 1000;
constexpr DWORD kSharingOffSettleMs = 3000;
constexpr DWORD kServiceReadySettleMs = 500;
constexpr DWORD kServiceWaitStepMs = 300;

// Sleeps unless the worker is asked to stop; false on a stop.
bool PauseUnlessStopped(DWORD ms) { return !SleepUnlessStopped(g_bSetPublicNicStop, ms); }

// The address library gives "0.0.0.0" for an adapter without an address.
bool NoAddress(const CString& address) { return address.IsEmpty() || address == "0.0.0.0"; }

// Waits for the sharing service: a short settle when it is ready, else up to the limit.
bool WaitForSharingService()
{
    if (IsZxTrue(CheckICS())) return PauseUnlessStopped(kServiceReadySettleMs);
    for (DWORD waited = 0; !IsZxTrue(CheckICS());) {
        if (waited >= kSharingServiceWaitMs) {
            DbgLogText("Sharing service not ready, sharing set-up given up");
            return false;
        }
        if (!PauseUnlessStopped(kServiceWaitStepMs)) return false;
        waited += kServiceWaitStepMs;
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
    if (NoAddress(address) || !QuerySharingPair() || !bProtocolDriverInitialized) return false;

    const bool samePair = std::strcmp(g_szIcsPrivateName, g_szAdapterName) == 0 &&
                          std::strcmp(g_szIcsPublicName, publicName) == 0 && g_nIcsEnabled;
    if (!samePair && (g_szIcsPrivateName[0] || g_szIcsPublicName[0])) {
        SwitchSharingOffForPair();
        if (!PauseUnlessStopped(kSharingOffSettleMs)) return false;
    }
    if (!bProtocolDriverInitialized || !WaitForSharingService() || !bProtocolDriverInitialized) return false;

    if (!IsZxTrue(ZxlIcs_SetSharing(1, g_szAdapterName, publicName))) {
        DbgLogValue("Sharing not switched on", publicName);
        return false;
    }
    ZxlIcs_RememberPublicConnection(publicName);
    return true;
}

void ResetPublicNicSharing()
{
    g_bIcsApplied = 0;
    if (g_nOSVersion <= kOsWin2000) return;
    if (QuerySharingPair()) SwitchSharingOffForPair();
    ZxlIcs_RememberPublicConnection("");
    ReturnToDhcpFromSoftApAddress(&g_bSetPublicNicStop);
}
