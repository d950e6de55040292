#pragma once
#include <windows.h>

#include "sim/include/ProfileRecord.h"

class CWinThread;

// State of the mode, link and radio workers that the frame prepares when it is built.
// The link thread started last, null once it has ended. Its object deletes itself when the
// thread ends: never dereference it; ask IsLinkThreadRunning (station/LinkThread.h).
extern CWinThread* g_pLinkThread;
extern CWinThread* g_pRfOffThread;
extern ProfileRecord* g_pLinkStagingRecord; // the link engine's work record
extern ProfileRecord LinkProfileBuffer; // the record the link thread links next
extern BYTE g_bIcsApplied;
extern BYTE g_bIcsSetupPending;
extern BYTE g_bShowTrayIcon;
enum { kProfileNameTextSize = 64 };
extern char g_szSoftApProfileName[kProfileNameTextSize];
extern char g_szHostedNetworkProfileName[kProfileNameTextSize];

// Flags through which the workers, the frame and the adapter view hand state to each other.
extern BYTE g_bReloadUIConfig; // the next mode-state refresh re-reads the switches and menus
extern BYTE g_bCompanionNotify; // the view's timer is to notify the companion window
extern BYTE g_bDisablePending; // an adapter disable or enable is under way
extern BYTE g_bDisableAdapterRunning; // the disable worker (or the IP renewal) is restarting the adapter
extern BYTE g_bAdapterLostByStatus; // a status read found the adapter gone
extern BYTE g_bSoftApStopping; // the hosted network is being stopped
extern BYTE g_bMeshActive; // a mesh role is applied to the adapter
extern BYTE g_bStationSwitchDone, g_bApSwitchDone, g_bMeshSwitchDone; // left by the mode workers
extern BYTE g_bProfileTabShown; // the station view has its Profile tab

// Connection sharing of the access point: the pair the sharing library reported last, the
// public adapter the sharing worker is to share, and what it tells the soft-AP sharing page.
enum { kIcsPrivateNameSize = 50, kIcsPublicNameSize = 128 };
extern int g_nIcsEnabled;
extern char g_szIcsPrivateName[kIcsPrivateNameSize];
extern char g_szIcsPublicName[kIcsPublicNameSize];
extern char g_szPublicNicName[kIcsPublicNameSize];
extern BYTE g_bIcsListStale; // the sharing page is to read its connection list again
// The soft-AP page shares the virtual Wi-Fi (registry VWiFi_ICS_Enable "1"): sharing is
// switched off before the hosted network stops.
extern BYTE g_bVWiFiIcsEnabled;
// Reads g_bVWiFiIcsEnabled from the registry.
void LoadVWiFiIcsEnabled();
extern int g_nSoftApStatus; // last ZX_ACM_SoftAP_GetStatus
extern BYTE g_bDisableRequested; // the disable worker is to disable (1) or enable (0) the adapter
// Tab index that the Virtual WiFi tab has, or would have, in the station view.
extern int g_nVWiFiTabIndex;
