#pragma once
#include <windows.h>

#include "ProfileRecord.h"

class CWinThread;

// State of the mode, link and radio workers that the frame prepares when it is built.
extern CWinThread* g_pLinkThread;
extern CWinThread* g_pRfOffThread;
extern ProfileRecord* g_pLinkStagingRecord;   // the link engine's work record
extern ProfileRecord LinkProfileBuffer;       // the record the link thread links next
extern BYTE g_bIcsApplied;
extern BYTE g_bIcsSetupPending;
extern BYTE g_bShowTrayIcon;
enum { kProfileNameTextSize = 64 };
extern char g_szSoftApProfileName[kProfileNameTextSize];
extern char g_szHostedNetworkProfileName[kProfileNameTextSize];
