/*
 * Defines the start values of the state that the adapter tree, its timer, the tray icon and the
 * power and session handling share; the variables are plain globals without a lock.
 */
#include "ViewGlobals.h"

int nAdapterCount = 0;
HTREEITEM g_hSelectedAdapterItem = nullptr;
BYTE g_bAdapterDisabled = 0;
BYTE g_bUsbChip = 0;
BYTE g_bSelectingAdapter = 0;
BYTE g_bAwaitingPlug = 0;
BYTE g_bDeviceChanged = 0;
BYTE g_bCheckingDevice = 0;
BYTE g_bStartedOnce = 0;
BYTE g_bAdvancedSettingsLoaded = 0;
CWinThread* g_pSiteSurveyThread = nullptr;

// Start of the cycle 4, 3, 2, 1; the fourth-tick work belongs to the next value, 3.
int g_nTickCounter = 4;
BYTE g_bTimerBusy = 0;
BYTE g_bResumePending = 0;
int g_nStartRetryCount = 0;
BYTE g_bChangeIpRequest = 0;
BYTE g_bPageRefreshPhase = 0;

BYTE g_bTrayIconShown = 0;
BYTE g_bTrayUpdating = 0, g_bTrayMenuOpen = 0;
BYTE g_bWepKeyMismatch = 0;
char* g_pszHostedSsid = nullptr;
BYTE g_bConnected = 0;
char g_szLinkStatusText[kLinkStatusTextSize] = {};
char g_szLinkNetType[kLinkNetTypeSize] = {};
char g_szLinkSsid[kLinkSsidSize] = {};
// Raw address bytes, not text: no null ends them.
BYTE g_abLinkBssid[6] = {};

DWORD g_nStartSessionId = 0;
DWORD g_nCurrentSessionId = 0;
BYTE g_bOwnSessionActive = 0;
BYTE g_bSuspended = 0;
BYTE g_bTrayIconWasShown = 0;
BYTE g_bRestoreFrame = 0;
