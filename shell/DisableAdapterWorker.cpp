/*
 * Carries out a click on the Disable Adapter box. The frame's handler lets the radio worker
 * finish, stores the choice in globals and the registry, and starts a worker thread for the slow
 * adapter switching. g_bDisablePending is set from the click until the worker has finished
 * switching, while g_bDisableAdapterRunning covers the worker's own run.
 */
#include "DisableAdapterWorker.h"

#include <cstdio>
#include <cstring>

#include "BraceGuid.h"
#include "MainFrame.h"
#include "SharingSteps.h"
#include "ShellResources.h"
#include "WorkerStop.h"
#include "base/AppConfig.h"
#include "base/ExternalProgram.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"

namespace {

constexpr DWORD kAdapterSettleMs = 1000;
constexpr DWORD kSharingOffSettleMs = 1000;
constexpr int kRadioWorkerWaitRounds = 10;
constexpr DWORD kRadioWorkerWaitMs = 500;
// A stored adapter name this short is no name.
constexpr size_t kShortestAdapterName = 4;

bool Is64BitWindows() { return g_nOSVersion == kOsWinX64 || g_nOSVersion == kOsVistaX64 || g_nOSVersion == kOsWin7X64; }

// Switches the adapter off (0) or on (1) in Windows.
void ChangeAdapterState(int state, const char* adapterName)
{
    if (Is64BitWindows())
        RunAdapterSwitchTool(state, adapterName);
    else
        ZX_NicChangeState(adapterName, state);
}

// The hosted network's sharing goes off before the adapter does.
void StopHostedNetworkSharing()
{
    if (!g_bSoftApEnabled) return;
    g_bSoftApStopping = 1;
    // The pair is looked up only when sharing is enabled, and the settle time is spent only when a
    // pair was found.
    if (g_bVWiFiIcsEnabled && QuerySharingPair()) {
        SwitchSharingOffForPair();
        kva::ClockSleep(kSharingOffSettleMs);
    }
    g_bSoftApStopping = 0;
}

} // namespace

bool RunAdapterSwitchTool(int state, const char* adapterName)
{
    if (!IsBraceGuid(adapterName)) {
        DbgLogValue("x64drv not started, adapter name is not a GUID", adapterName ? adapterName : "");
        return false;
    }
    // The GUID check above fixes the name at 38 characters, so "0 " plus the name takes 40
    // characters and the terminator, well within 64.
    char arguments[64] = {};
    std::snprintf(arguments, sizeof arguments, "%d %s", state, adapterName);
    const CString path = GetAppDirectory() + "x64drv.exe";
    const ProgramStartResult result = StartExternalProgram(path, arguments, SW_SHOWMINNOACTIVE, kAdapterToolWaitMs);
    // After the time limit there is no exit code to judge, so this counts as failure.
    if (result.state == ProgramStart::StillRunning) {
        DbgLogText("x64drv did not end in time");
        return false;
    }
    if (result.state != ProgramStart::Finished) return false;
    if (result.exitCode != 0) DbgLogNumber("x64drv failed, exit code", static_cast<long>(result.exitCode));
    return result.exitCode == 0;
}

UINT DisabledeviceNicThread(LPVOID frame)
{
    g_bDisableAdapterRunning = 1;
    DbgLogText(">>DisabledeviceNicThread Start");
    g_nStartAttempts = 0;
    kva::ClockSleep(kAdapterSettleMs);

    // The adapter may be gone from the device list while it is disabled: its stored name.
    char name[sizeof g_szAdapterName] = {};
    DWORD size = sizeof name;
    ReadAppRegString(kAppRegKey, "NicGuid", name, &size);
    // Ends the buffer whatever the registry read left in it, so that strlen below stays inside.
    name[sizeof name - 1] = 0;
    std::memcpy(g_szAdapterName, name, sizeof g_szAdapterName);
    // The device notices of the switched adapter change g_szAdapterName meanwhile: both
    // steps use the stored name.
    const bool named = std::strlen(name) >= kShortestAdapterName;

    if (g_bDisableRequested && named) {
        StopHostedNetworkSharing();
        // The driver is told to drop its link while the adapter is still there, and only on
        // systems up to kOsVistaX64.
        if (bProtocolDriverInitialized && g_nOSVersion <= kOsVistaX64) ZX_Disassociate();
        ChangeAdapterState(0, name);
        kva::ClockSleep(kAdapterSettleMs);
    }
    if (named) {
        ChangeAdapterState(1, name);
        kva::ClockSleep(kAdapterSettleMs);
    }

    DbgLogText("<<DisabledeviceNicThread success");
    g_bDisablePending = 0;
    // The pending flag is already cleared here, the same order as in the handler's failure path. A
    // null frame skips the refresh.
    if (auto* mainFrame = static_cast<CMainFrame*>(frame)) mainFrame->UpdateCommandBar(TRUE);
    g_bForceRelink = 1;
    g_bDisableAdapterRunning = 0;
    return 0;
}

void CMainFrame::OnDisableAdapter()
{
    g_bDisablePending = 1;
    ::EnableWindow(::GetDlgItem(m_wndDlgBar.m_hWnd, IDC_DISABLE_ADAPTER), FALSE);

    // Gives the radio worker up to 10 x 500 ms = 5 seconds of program time to go idle by itself
    // before StopWorker is called.
    for (int i = 0; i < kRadioWorkerWaitRounds && !IsIdle(RfOffIdleEvent); ++i)
        kva::ClockWait(RfOffIdleEvent, kRadioWorkerWaitMs);
    StopWorker(g_bRfOffStop, RfOffIdleEvent, "RfOffThread");

    // The box was greyed out before the wait, so the user cannot change the choice between the
    // click and this read.
    const bool disable = m_wndDlgBar.IsDlgButtonChecked(IDC_DISABLE_ADAPTER) == BST_CHECKED;
    g_bAdapterDisabled = disable ? 1 : 0;
    g_bDisableRequested = disable ? 1 : 0;
    WriteAppRegString(kAppRegKey, "Disable", disable ? "1" : "0");
    if (!AfxBeginThread(DisabledeviceNicThread, this)) {
        DbgLogText("DisabledeviceNicThread not started");
        // Without a worker nobody else would clear the flag or refresh the bar, so both happen
        // here.
        g_bDisablePending = 0;
        UpdateCommandBar(TRUE);
    }
}
