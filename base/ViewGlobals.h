#pragma once
#include <windows.h>

#include <commctrl.h>

class CWinThread;

// State of the adapter tree view: the adapter start, the 800 ms timer, the tray icon and the
// power and session handling. Main thread only, except where a worker is named.

// --- Adapter tree and start ---------------------------------------------------------------
extern int nAdapterCount; // adapters put into the tree by the last UpdateTree
extern HTREEITEM g_hSelectedAdapterItem; // the item drawn as selected
extern BYTE g_bAdapterDisabled; // no usable adapter is selected
extern BYTE g_bUsbChip; // the started adapter's chip is a USB chip
extern BYTE g_bSelectingAdapter; // OnDblclk runs
extern BYTE g_bAwaitingPlug; // the next device check waits for a plug-in
extern BYTE g_bDeviceChanged; // the device check found adapters
extern BYTE g_bCheckingDevice; // CheckDeviceChange runs
extern BYTE g_bStartedOnce; // the view's one-time start has run
extern BYTE g_bAdvancedSettingsLoaded; // the advanced pages have loaded their settings
extern CWinThread* g_pSiteSurveyThread; // the running site survey, which a start may end

// Pictures of the adapter tree's image list, in the order they are added. The disabled
// picture is also overlay kTreeOverlayDisabled, which the device library puts on adapters
// that are removed or disabled.
enum AdapterTreeImage {
    kTreeImageComputer = 0,
    kTreeImageAdapter = 1,
    kTreeImageAdapterDisabled = 2,
    kTreeImageAdapterSelected = 3,
};
enum { kTreeOverlayDisabled = 2 };

// --- Timer 789 ------------------------------------------------------------------------------
extern int g_nTickCounter; // 4, 3, 2, 1, 4, ...: the fourth-tick work runs on 3
extern BYTE g_bTimerBusy; // the slow part of a tick runs
extern BYTE g_bResumePending; // a resume from standby waits for the timer
extern int g_nStartRetryCount; // consecutive fourth ticks that could not start
extern BYTE g_bChangeIpRequest; // the WDS page asks for an adapter restart
extern BYTE g_bPageRefreshPhase; // the active page is refreshed every second call

// --- Tray icon and link-state snapshot --------------------------------------------------------
extern BYTE g_bTrayIconShown; // the icon is added in the notification area
extern BYTE g_bTrayUpdating, g_bTrayMenuOpen; // re-entry guards
extern BYTE g_bWepKeyMismatch; // last ZX_GetStatusWEPKeyMisMatch
extern char* g_pszHostedSsid; // the hosted network's SSID while it runs, else null
enum { kLinkStatusTextSize = 64, kLinkNetTypeSize = 32, kLinkSsidSize = 52 };
// The link state as the tray's status read last saw it (GetLinkStatusText): the pages and
// the skin show these; ampersands are doubled for display.
extern BYTE g_bConnected;
extern char g_szLinkStatusText[kLinkStatusTextSize];
extern char g_szLinkNetType[kLinkNetTypeSize];
extern char g_szLinkSsid[kLinkSsidSize];
extern BYTE g_abLinkBssid[6];

// --- Power and session ------------------------------------------------------------------------
extern DWORD g_nStartSessionId; // session of the process when the view started
extern DWORD g_nCurrentSessionId; // session of the process at the last session event
extern BYTE g_bOwnSessionActive; // the own session was active at the last event
extern BYTE g_bSuspended; // a suspend was handled, no resume yet
extern BYTE g_bTrayIconWasShown; // the icon was wanted when suspending
extern BYTE g_bRestoreFrame; // the classic frame is shown again after resume

// Slots of g_strPageNames (String.ini [PageName]).
enum PageNameIndex {
    kPageGeneral,
    kPageProfile,
    kPageAvailableNetwork,
    kPageAdvanced,
    kPageStatus,
    kPageStatistics,
    kPageEzConfig,
    kPageSoftAp,
    kPageIcs,
    kPageWds,
    kPageFilter,
    kPageSimpleConfig,
    kPageNormalSC,
    kPageDbgWnd,
    kPageVWiFi,
    kPageCcx, // XP edition: the CCX page
    kPageNameCount
};
