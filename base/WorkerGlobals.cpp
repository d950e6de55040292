/*
 * Defines the state that the workers, the frame and the adapter view hand to each other, and loads
 * one flag of it from the registry. The flags are plain bytes, neither atomic nor locked.
 */
#include "WorkerGlobals.h"

#include "AppConfig.h"

CWinThread* g_pLinkThread = nullptr;
CWinThread* g_pRfOffThread = nullptr;
ProfileRecord* g_pLinkStagingRecord = nullptr;
ProfileRecord LinkProfileBuffer = {};
BYTE g_bIcsApplied = 0;
BYTE g_bIcsSetupPending = 0;
// The one flag here that starts set.
BYTE g_bShowTrayIcon = 1;
char g_szSoftApProfileName[kProfileNameTextSize] = {};
char g_szHostedNetworkProfileName[kProfileNameTextSize] = {};

BYTE g_bReloadUIConfig = 0;
BYTE g_bCompanionNotify = 0;
BYTE g_bDisablePending = 0;
BYTE g_bDisableAdapterRunning = 0;
BYTE g_bAdapterLostByStatus = 0;
BYTE g_bSoftApStopping = 0;
BYTE g_bMeshActive = 0;
BYTE g_bStationSwitchDone = 0, g_bApSwitchDone = 0, g_bMeshSwitchDone = 0;
BYTE g_bProfileTabShown = 0;

int g_nIcsEnabled = 0;
char g_szIcsPrivateName[kIcsPrivateNameSize] = {};
char g_szIcsPublicName[kIcsPublicNameSize] = {};
char g_szPublicNicName[kIcsPublicNameSize] = {};
BYTE g_bIcsListStale = 0;
BYTE g_bVWiFiIcsEnabled = 0;
int g_nSoftApStatus = 0;
BYTE g_bDisableRequested = 0;
int g_nVWiFiTabIndex = 0;

// Just the text "1" sets the flag; "0" or a missing value, which reads as empty, clears it.
void LoadVWiFiIcsEnabled() { g_bVWiFiIcsEnabled = ReadAppRegText("VWiFi_ICS_Enable") == "1" ? 1 : 0; }
