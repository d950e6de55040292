#pragma once
#include <windows.h>

// The exports of the Native Wi-Fi wrapper library (Pellum.dll) as both sides see them: the
// library defines them with these types, and the program binds them by name into pointers
// of the same types, so the two cannot drift apart. C linkage, default calling convention.

// Writes the description of every wireless interface into `descriptions` (the program passes
// kPelInterfaceListSize bytes); the number written, or -1 without an interface.
using PelEnumInterfaceFn = int (*)(char* descriptions);
// Selects the interface of that description for the later calls and sends its notices to `window`.
using PelSelectInterfaceFn = int (*)(const char* description, HWND window);
// Fills up to 64 lines of 128 bytes with the user certificates' names.
using PelInitCertListFn = int (*)(char (*table)[128]);
// Writes the WLAN and EAP profiles of an 802.1X network and connects to it.
using PelLink802_1xProfileFn = int (*)(int cipher, int outerEap, int innerEap, int auth, const char* identity,
                                       const char* password, int certIndex, const char* profileName, const char* ssid);

// The messages the library posts to the notification window (lParam 0) and to subscribers
// (wParam and lParam 0). WM_USER + 1 is also the adapter view's tray message.
enum : UINT {
    WM_PEL_CONNECTED = WM_USER + 1,
    WM_PEL_ROAMED = WM_USER + 2,
    WM_PEL_INTERFACE_ARRIVED = WM_USER + 3,
    WM_PEL_SCAN_COMPLETE = WM_USER + 4,
    WM_PEL_DISCONNECTED = WM_USER + 5,
    WM_PEL_SCAN_FAILED = WM_USER + 6,
    WM_PEL_RADIO_ON = WM_USER + 8,
    WM_PEL_RADIO_OFF = WM_USER + 9,
    WM_PEL_CONNECT_ERROR = WM_USER + 10,
    WM_PEL_CONNECT_ATTEMPT_FAILED = WM_USER + 11,
    WM_PEL_CONNECTING = WM_USER + 12,
};

enum { kPelInterfaceListSize = 4096, kPelCertificateLines = 64, kPelCertificateLineSize = 128 };

// The export names the program binds.
#define PEL_ENUM_INTERFACE_NAME "PelEnumInterface"
#define PEL_SELECT_INTERFACE_NAME "PelSelectInterface"
#define PEL_INIT_CERT_LIST_NAME "PelInitCertList"
#define PEL_LINK_8021X_PROFILE_NAME "PelLink802_1xProfile"
