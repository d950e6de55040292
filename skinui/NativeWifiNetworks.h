#pragma once
#include <windows.h>

#include <vector>

#include "skinui/ProfileSecurityMatch.h"

// The networks the Windows Native Wi-Fi service sees on the adapter's interface (the first
// interface whose description is like the adapter's), in the service's order. False when the
// service, such an interface or its network list cannot be had. The process's own wlanapi.dll
// is used when one is loaded, else the system folder's is loaded for the call; either is
// released after it. Any thread.
bool ReadVisibleNetworks(const char* adapterText, std::vector<VisibleNetwork>& networks);
