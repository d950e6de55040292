#pragma once
#include <windows.h>

#include "wlanwrap/Pellum.h"

// The four exports of the Native Wi-Fi wrapper library (Pellum.dll) that the program binds by
// name at its first successful adapter start. A pointer stays null when the library or that
// export is missing; callers test it before every call, and the features behind it (802.1X
// profiles, the certificate list, the interface selection) are then unavailable.
extern PelInitCertListFn g_pfnPelInitCertList;
extern PelLink802_1xProfileFn g_pfnPelLink802_1xProfile;
extern PelSelectInterfaceFn g_pfnPelSelectInterface;
extern PelEnumInterfaceFn g_pfnPelEnumInterface;

// Loads Pellum.dll from the program folder by its full path (never by bare name, which would
// let a DLL of another folder on the search path be taken) and binds the four exports. The
// library stays loaded for the rest of the run. Returns the module, or null when it is not
// there; the pointers of missing exports stay null.
HMODULE BindPellumLibrary(const char* programFolder);

// Seam for tests: forgets the pointers (the module stays loaded).
void ForgetPellumExports();
