#pragma once
#include <windows.h>

// Switches of the XP edition's 802.1X and CCX client. The application sets them at start-up
// (registry values ERRORMESSAGE, DisableSso, ShowAutoProvisionMessage, ShowAidErrorMessage,
// AutoProvisionWoPac, and the /LogOff command line); the frame, the CCX page and the
// authentication monitor read them. The main edition leaves them at these start values.
extern BOOL g_bShowErrorMessage;         // TRUE at start
extern BOOL g_bDisableSso;               // FALSE at start
extern BOOL g_bShowAutoProvisionMessage; // TRUE at start
extern BOOL g_bShowAidErrorMessage;      // TRUE at start
extern BOOL g_bAutoProvisionWoPac;       // TRUE at start
// Started with /LogOff: no balloons, the client's callbacks and messages stay quiet.
extern BOOL g_bUserLoggedOff;
// X432.ini [UI Config] CCXSetPage_SHOW; also the switch of all driver-event handling.
extern BOOL g_bShowCCXPage;
