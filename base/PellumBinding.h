#pragma once
#include <windows.h>

// The four exports of the Native Wi-Fi wrapper library (Pellum.dll) that the program binds by
// name at its first successful adapter start. A pointer stays null when the library or that
// export is missing; callers test it before every call, and the features behind it (802.1X
// profiles, the certificate list, the interface selection) are then unavailable.
using PelEnumInterfaceFn = int (*)(char* descriptions);                     // 4096-byte buffer
using PelSelectInterfaceFn = int (*)(const char* description, HWND window);
using PelInitCertListFn = int (*)(char (*table)[128]);                      // 64 lines of 128 bytes
using PelLink802_1xProfileFn = int (*)(int cipher, int outerEap, int innerEap, int auth, const char* identity,
                                       const char* password, int certIndex, const char* profileName,
                                       const char* ssid);

extern PelInitCertListFn g_pfnPelInitCertList;
extern PelLink802_1xProfileFn g_pfnPelLink802_1xProfile;
extern PelSelectInterfaceFn g_pfnPelSelectInterface;
extern PelEnumInterfaceFn g_pfnPelEnumInterface;

enum { kPelInterfaceListSize = 4096 };

// Loads Pellum.dll from the program folder by its full path (never by bare name, which would
// let a DLL of another folder on the search path be taken) and binds the four exports. The
// library stays loaded for the rest of the run. Returns the module, or null when it is not
// there; the pointers of missing exports stay null.
HMODULE BindPellumLibrary(const char* programFolder);

// Seam for tests: forgets the pointers (the module stays loaded).
void ForgetPellumExports();
