#include "SharingWorker.h"

#include <cstring>

#include "ProgressDlg.h"
#include "SharingSteps.h"
#include "WorkerStop.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"

namespace {

constexpr char kCompanionApAddress[] = "169.254.123.1";
constexpr char kCompanionApMask[] = "255.255.255.0";
constexpr DWORD kAddressSettleMs = 200;
constexpr int kAddressTries = 15;
constexpr DWORD kAddressWaitMs = 1000;
constexpr DWORD kSharingOffSettleMs = 3000;
constexpr DWORD kServiceReadySettleMs = 500;
constexpr DWORD kServiceWaitStepMs = 300;
constexpr int kSharingProgressSteps = 80;

bool Stopped() { return g_bSetPublicNicStop != 0; }

// Sleeps unless the worker is asked to stop; false on a stop.
bool PauseUnlessStopped(DWORD ms) { return !SleepUnlessStopped(g_bSetPublicNicStop, ms); }

CString FirstAddress()
{
    IpInformationBlock block;
    if (!ReadAdapterAddressBlock(&block)) return CString();
    return CString(block.adapter[0].address, static_cast<int>(strnlen(block.adapter[0].address, 20)));
}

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

void SetAccessPointAddressForCompanion()
{
    IpInformationBlock block;
    if (!ReadAdapterAddressBlock(&block)) return;
    const CString address(block.adapter[0].address, static_cast<int>(strnlen(block.adapter[0].address, 20)));
    if (address.CompareNoCase(kCompanionApAddress) != 0)
        ZX_SetNicTcpipAddr(g_szAdapterName, 0, kCompanionApAddress, kCompanionApMask, "", "");
}

void StartSetPublicNicThread(const char* publicName)
{
    if (g_nAPType != kApTypePlain) return;
    if (g_nUIType == kUiTypeHiddenCompanion && IsZxTrue(ZX_AP_GetIsAPMode())) {
        if (!IsZxTrue(ZX_AP_GetIsAPMode())) {
            ZX_AP_SwitchToAPMode();
            UILinkDefaultProfile();
        }
        SetAccessPointAddressForCompanion();
        kva::ClockSleep(kAddressSettleMs);
        return;
    }
    if (g_nUIType == kUiTypeHiddenCompanion || !IsIdle(SetPublicNicIdleEvent)) return;
    // One soft-AP or sharing run at a time: the soft-AP worker changes the same sharing.
    if (g_bSoftApBusy) return;
    g_bSoftApBusy = 1;
    std::memset(g_szPublicNicName, 0, sizeof g_szPublicNicName);
    if (publicName) std::strncpy(g_szPublicNicName, publicName, sizeof g_szPublicNicName - 1);
    // Reset here, not in the worker: a second start right after this one must find it reset.
    SetPublicNicIdleEvent.ResetEvent();
    g_bSetPublicNicStop = 0;
    if (!AfxBeginThread(EzSetupNicSetPublicThread, nullptr)) {
        g_bSoftApBusy = 0;
        SetPublicNicIdleEvent.SetEvent();
    }
}

UINT EzSetupNicSetPublicThread(LPVOID)
{
    DbgLogText(">>**EzSetupNicSetPublicThread**");
    SetPublicNicIdleEvent.ResetEvent();
    g_bSoftApBusy = 1;
    if (g_nOpMode == kOpModeAccessPoint && g_szPublicNicName[0]) {
        if (g_nUIType == kUiTypeHiddenCompanion) {
            SetAccessPointAddressForCompanion();
            PauseUnlessStopped(kAddressSettleMs);
            g_bIcsSetupPending = 0;
        } else {
            if (!g_bFrameHidden)
                ShowProgress(ReadStringIni("MAIN", "SetICS", "Setting Internet Connection Sharing (ICS)"), "",
                             kSharingProgressSteps);
            g_bIcsApplied = 0;
            g_bIcsSetupPending = 1;
            // Applied only when sharing was really switched on.
            g_bIcsApplied = SetPublicNicSharing(g_szPublicNicName) ? 1 : 0;
            g_bIcsSetupPending = 0;
        }
    } else {
        ResetPublicNicSharing();
        g_bIcsSetupPending = 0;
        g_bIcsApplied = 0;
    }
    g_bIcsListStale = 1;
    HideProgress();
    if (Stopped()) DbgLogText("EzSetupNicSetPublicThread stopped");
    g_bSoftApBusy = 0;
    SetPublicNicIdleEvent.SetEvent();
    DbgLogText("<<**EzSetupNicSetPublicThread**");
    return 0;
}

bool SetPublicNicSharing(const char* publicName)
{
    if (g_nOSVersion <= kOsWin2000 || !bProtocolDriverInitialized) return false;

    CString address = FirstAddress();
    for (int retry = 0; NoAddress(address) && retry < kAddressTries; ++retry) {
        if (!PauseUnlessStopped(kAddressWaitMs) || !bProtocolDriverInitialized) return false;
        address = FirstAddress();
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
