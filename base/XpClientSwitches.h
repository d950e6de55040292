#pragma once
#include <windows.h>

#include <atomic>

// Switches of the XP edition's 802.1X and CCX client. The application sets them at start-up
// (registry values ERRORMESSAGE, DisableSso, ShowAutoProvisionMessage, ShowAidErrorMessage,
// AutoProvisionWoPac, and the /LogOff command line); the frame, the CCX page and the
// authentication monitor read them, and the driver library's CCX callbacks read them on that
// library's own thread, hence atomics. The main edition leaves them at these start values.
extern std::atomic<BOOL> g_bShowErrorMessage;         // TRUE at start
extern std::atomic<BOOL> g_bDisableSso;               // FALSE at start
extern std::atomic<BOOL> g_bShowAutoProvisionMessage; // TRUE at start
extern std::atomic<BOOL> g_bShowAidErrorMessage;      // TRUE at start
extern std::atomic<BOOL> g_bAutoProvisionWoPac;       // TRUE at start
// Started with /LogOff: no balloons, the client's callbacks and messages stay quiet.
extern std::atomic<BOOL> g_bUserLoggedOff;
// X432.ini [UI Config] CCXSetPage_SHOW; also the switch of all driver-event handling.
extern BOOL g_bShowCCXPage;
