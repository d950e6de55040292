/*
 * Defines the shared worker state with its start values: no threads, no staging record, empty
 * names, tray icon on.
 */
#include "WorkerGlobals.h"

CWinThread* g_pLinkThread = nullptr;
CWinThread* g_pRfOffThread = nullptr;
ProfileRecord* g_pLinkStagingRecord = nullptr;
ProfileRecord LinkProfileBuffer = {};
BYTE g_bIcsApplied = 0;
BYTE g_bIcsSetupPending = 0;
BYTE g_bShowTrayIcon = 1;
char g_szSoftApProfileName[kProfileNameTextSize] = {};
char g_szHostedNetworkProfileName[kProfileNameTextSize] = {};
