#pragma once
// Private OIDs to the adapter's driver: the device path and the query and set exports.

#include <windows.h>

constexpr DWORD kPelOidSetMarker = 0xFF800000;

// "\\.\" + the adapter name; empty until PelDeviceName accepts a name.
const char* PelDevicePath();

extern "C" {
const char* PelDeviceName(const char* adapterName, const char* second);
int OidQueryInformation(DWORD oid, const char* devicePath, void* buffer, DWORD length, DWORD* returned);
int OidSetInformation(DWORD oid, const char* devicePath, void* buffer, DWORD length, DWORD* returned, int tries);
}
