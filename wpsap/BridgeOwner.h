#pragma once
#include <windows.h>

// The value that the bridge tool's BIND command line carries as its last field (the skin main
// window gives its own address); 0 until set.
void SetBridgeOwnerValue(DWORD value);
DWORD GetBridgeOwnerValue();
