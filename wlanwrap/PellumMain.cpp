#include <windows.h>

#include "wlanwrap/Pellum.h"

// The wrapper library keeps no per-process state of its own beyond its session.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
