#pragma once
// What every WPS window shares: method codes, timer ids and periods, the run flags and run
// data, and the status texts of the poll. The classic push-button, PIN and registrar
// dialogs, the simple-config page and the skin's WPS status page all use these.
// g_bDoing_WPS, which the link thread reads, is declared in base/Globals.h.
#include <windows.h>

#include "classlib/CString.h"
#include "sim/include/ZxlLib.h"

// The argument of ZX_Debug_Methodflag, announced before each run.
enum WpsMethodCode {
    WPS_METHOD_PIN = 1, // the adapter's own PIN, no access point chosen
    WPS_METHOD_PBC = 2,
    WPS_METHOD_PIN_SELECTED_AP = 3, // the adapter's own PIN against the access point of ZX_WS2_init
    WPS_METHOD_EXT_REG_CONFIG_AP = 4,
    WPS_METHOD_EXT_REG_ADD_DEVICE = 5,
    WPS_METHOD_PIN_FROM_AP = 6, // the access point's PIN typed by the user
};

// Window timers of the WPS windows, and their periods in program milliseconds.
enum : UINT_PTR {
    IDT_WPS_START = 10000,
    IDT_WPS_CONNECT_POLL = 98765,
    IDT_WPS_TIMEOUT = 14111,
    IDT_WPS_BUTTON_POLL = 14112,
    IDT_WPS_PROGRESS = 14123,
    IDT_WPS_PIN_TIMEOUT = 14003,
    IDT_WPS_REG_POLL = 13000,
    IDT_WPS_REG_PROGRESS = 13001,
    IDT_WPS_REG_TIMEOUT = 13002,
    IDT_WPS_HW_REARM = 10101,
    IDT_WPS_PBC_REENABLE = 10001,
    IDT_WPS_REGSELECT_WATCH = 18112,
    IDT_WPS_SECINPUT_WATCH = 18111,
    IDT_WPS_SELECTAP_WATCH = 18113,
};
constexpr UINT kWpsStartMs = 500;
constexpr UINT kWpsConnectPollMs = 300;
constexpr UINT kWpsPbcTimeoutTickMs = 1200;
constexpr UINT kWpsButtonPollMs = 1200;
constexpr UINT kWpsProgressMs = 300;
constexpr UINT kWpsPinTimeoutTickMs = 1000;
constexpr UINT kWpsRegPollMs = 300;
constexpr UINT kWpsRegProgressMs = 300;
constexpr UINT kWpsRegTimeoutTickMs = 1000;
constexpr UINT kWpsHwRearmMs = 200;
constexpr UINT kWpsPbcReenableMs = 1000;
constexpr UINT kWpsWatchMs = 500;

// A run times out on the first tick above its limit: push button after 101 ticks of 1.2 s
// (the library's 120 s walk time), PIN and registrar after 124 ticks of 1 s.
constexpr int kWpsPbcTickLimit = 100;
constexpr int kWpsPinTickLimit = 123;
constexpr int kWpsRegistrarTickLimit = 123;
// The running animation of the PIN and registrar progress bars.
constexpr int kWpsProgressStep = 3;
constexpr int kWpsProgressMax = 100;

// Run flags (one byte each, user-interface thread; other threads only read them).
extern BYTE g_bHwPbcActive; // a push-button run started by the adapter's button is running
extern BYTE g_bHwPbcRearm; // a push-button run ended in session overlap

// Run data. The PIN buffers hold 8 digits and always a NUL at byte 8.
constexpr int kWpsPinLength = 8;
constexpr int kWpsSsidMax = 32;
extern char g_szWpsPin[kWpsPinLength + 1];
extern BYTE g_bWpsPinFromAp;
extern char g_szWpsRegistrarPin[kWpsPinLength + 1];
extern char g_szWpsApSsid[kWpsSsidMax + 1];
extern BYTE g_WpsApBssid[6];
extern BYTE g_bWpsRegistrarConfig; // 1 configure the access point, 0 add a device; initially 1

// Puts the WPS run flags and data back to their start values (tests, adapter change).
void ResetWpsRunState();

// The [WPSStatus] texts of String.ini, with their English defaults.
CString WpsStatusText(int status);
CString WpsStatusTextByKey(const char* key, const char* defaultText);
constexpr char kWpsStatusSection[] = "WPSStatus";
