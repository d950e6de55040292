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
