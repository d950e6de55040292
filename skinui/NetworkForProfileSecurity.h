#pragma once
#include <windows.h>

#include <vector>

#include "sim/include/ProfileRecord.h"
#include "skinui/ProfileSecurityMatch.h"

// The skin's search for a network for the placeholder default profile: the first network the
// Native Wi-Fi service sees on the adapter's interface whose security is the record's. Found:
// its SSID replaces the record's and the answer is 1. Otherwise 0 and the record is as it was.
// Runs on the link thread, with a Native Wi-Fi session and adapter text of its own: the link
// page's helper belongs to the user-interface thread, which may destroy it meanwhile.
int FindNetworkForProfileSecurity(ProfileRecord* record);

// 1 once the last search found a network for the placeholder default profile (0 at its start);
// the link information page then names that profile for the link.
extern BYTE g_bDefaultProfileMatched;

// Where the search gets the visible networks (ReadVisibleNetworks unless a test swapped in
// another). Returns the reader it replaced; null puts ReadVisibleNetworks back.
using VisibleNetworkReader = bool (*)(const char* adapterText, std::vector<VisibleNetwork>& networks);
VisibleNetworkReader SetVisibleNetworkReader(VisibleNetworkReader reader);

// Fills the base layer's slots of the skin (this search, the access-point configuration
// page's record); the shell calls it at start-up.
void InstallSkinShellServices();
