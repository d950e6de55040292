// Entry point of the thin library DLLs (ZxlLib, DevListLib, NetAddrLib, ZxlICS). Their
// exports are forwarders to SimAir.dll, which holds the one shared simulation.

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
