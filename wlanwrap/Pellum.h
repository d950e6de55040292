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

enum { kPelInterfaceListSize = 4096, kPelCertificateLines = 64, kPelCertificateLineSize = 128 };

// The export names the program binds.
#define PEL_ENUM_INTERFACE_NAME "PelEnumInterface"
#define PEL_SELECT_INTERFACE_NAME "PelSelectInterface"
#define PEL_INIT_CERT_LIST_NAME "PelInitCertList"
#define PEL_LINK_8021X_PROFILE_NAME "PelLink802_1xProfile"
