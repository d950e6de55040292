/*
 * Assigns start values to the program's global state in three groups, then resets the worker
 * events. Pointers are dropped without freeing what they point to, and nothing here waits for a
 * thread, so workers must have ended before the reset. A global added later needs its own line
 * here, or its value carries over into the next run.
 */
#include "base/SharedStateReset.h"

#include <cstring>

#include "base/Globals.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"

namespace {

// Takes the array by reference, so sizeof gives its full size in bytes; a plain pointer would not
// compile. It suits plain data, since memset runs no constructors.
template <typename T, size_t N>
void Clear(T (&array)[N])
{
    std::memset(array, 0, sizeof array);
}

void ResetGlobals()
{
    g_bFrameHidden = 0;
    g_bHideFramePending = 0;
    g_bLinkDefaultRequest = 0;
    g_bEasySetupOnly = 0;
    bProtocolDriverInitialized = 0;
    bIsUnplug = 0;
    bWZCSVCRunning = 0;
    g_nOpMode = kOpModeNone;
    g_nAPType = kApTypePlain;
    g_nMeshType = 0;
    g_nUIType = kUiTypeOwnWindows;
    g_bAdapterApMode = 0;
    g_bSoftApEnabled = g_bSoftApRunning = 0;
    g_bUIBusy = 0;
    g_bForceRelink = 1;
    g_bRadioOff = g_bHwRadioOff = 0;
    g_bRadioOffRequested = 0;
    g_bProfileEditorOpen = 0;
    Clear(g_szAdapterName);
    Clear(g_szDriverPath);
    g_nChipType = 0;
    g_nStartAttempts = 60;
    g_bLinkThreadBusy = 0;
    g_bLinkStateFour = 0;
    g_pNetworkProperty = nullptr;
    bDOSiteSurveyThread = 0;
    g_bDoing_WPS = 0;
    Clear(g_szSoftApGuid);
    g_bTcpIpReapply = 0;
    // A freshly built object brings back whatever defaults the type itself defines, which zeroing
    // the bytes would not guarantee.
    g_StaticTcpIp = StaticTcpIpSettings();
    g_bSoftApBusy = 0;
    g_strAdapterText.Empty();
    g_strSelectedAdapterText.Empty();
    g_strAdapterDescText.Empty();
}

void ResetViewGlobals()
{
    nAdapterCount = 0;
    g_hSelectedAdapterItem = nullptr;
    g_bAdapterDisabled = 0;
    g_bUsbChip = 0;
    g_bSelectingAdapter = 0;
    g_bAwaitingPlug = 0;
    g_bDeviceChanged = 0;
    g_bCheckingDevice = 0;
    g_bStartedOnce = 0;
    g_bAdvancedSettingsLoaded = 0;
    g_pSiteSurveyThread = nullptr;
    // Starts at 4, so zeroing this whole group would not restore the start state.
    g_nTickCounter = 4;
    g_bTimerBusy = 0;
    g_bResumePending = 0;
    g_nStartRetryCount = 0;
    g_bChangeIpRequest = 0;
    g_bPageRefreshPhase = 0;
    g_bTrayIconShown = 0;
    g_bTrayUpdating = g_bTrayMenuOpen = 0;
    g_bWepKeyMismatch = 0;
    // A pointer and not a buffer, so it is set to null where the arrays below are cleared byte by
    // byte.
    g_pszHostedSsid = nullptr;
    g_bConnected = 0;
    Clear(g_szLinkStatusText);
    Clear(g_szLinkNetType);
    Clear(g_szLinkSsid);
    Clear(g_abLinkBssid);
    g_nStartSessionId = 0;
    g_nCurrentSessionId = 0;
    g_bOwnSessionActive = 0;
    g_bSuspended = 0;
    g_bTrayIconWasShown = 0;
    g_bRestoreFrame = 0;
}

void ResetWorkerGlobals()
{
    g_pLinkThread = nullptr;
    g_pRfOffThread = nullptr;
    g_bIcsApplied = 0;
    g_bIcsSetupPending = 0;
    // Starts set, unlike the other flags of this group.
    g_bShowTrayIcon = 1;
    Clear(g_szSoftApProfileName);
    Clear(g_szHostedNetworkProfileName);
    g_bReloadUIConfig = 0;
    g_bCompanionNotify = 0;
    g_bDisablePending = 0;
    g_bDisableAdapterRunning = 0;
    g_bAdapterLostByStatus = 0;
    g_bSoftApStopping = 0;
    g_bMeshActive = 0;
    g_bStationSwitchDone = g_bApSwitchDone = g_bMeshSwitchDone = 0;
    g_bProfileTabShown = 0;
    g_nIcsEnabled = 0;
    Clear(g_szIcsPrivateName);
    Clear(g_szIcsPublicName);
    Clear(g_szPublicNicName);
    g_bIcsListStale = 0;
    g_bVWiFiIcsEnabled = 0;
    g_nSoftApStatus = 0;
    g_bDisableRequested = 0;
    g_nVWiFiTabIndex = 0;
}

// Resets the events in place: the objects stay usable, and a later wait on one blocks until it is
// set again.
void CloseIdleEvents()
{
    for (CEvent* event : {&SWtoStationIdleEvent, &SWtoAPIdleEvent, &SWtoMeshIdleEvent, &SetPublicNicIdleEvent,
                          &RfOffIdleEvent, &ShutdownWaitEvent, &ScanIdleEvent, &LinkIdleEvent, &AdapterSelectEvent})
        event->ResetEvent();
}

} // namespace

void ResetSharedStateToStart()
{
    ResetGlobals();
    ResetViewGlobals();
    ResetWorkerGlobals();
    CloseIdleEvents();
}
