#pragma once
// The library's exports with C linkage (Pellum.def gives their ordinals), and the work blocks
// that later exports read.

#include <windows.h>

extern "C" {
int PelEnumInterface(char* out);
int PelSelectInterface(const char* description, HWND window);
int PelIsAutoConfigRunning();
int PelRegisterMessage(HWND window, UINT message);
int PelUnRegisterMessage(HWND window, UINT message);
}

// The 64 KiB blocks of the current enumeration (null before the first).
void* PelBssidImageBlock();
void* PelNetworkListBlock();
