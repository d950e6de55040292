#pragma once
#include <windows.h>

#include <vector>

#include "sim/include/ProfileRecord.h"
#include "skinui/ProfileSecurityMatch.h"

// The skin's search for a network for the placeholder default profile: the first network the
// Native Wi-Fi service sees on the adapter's interface whose security is the record's. Found:
// its SSID replaces the record's and the answer is 1. Otherwise 0 and the record is as it was.
// Runs on the link thread.
int FindNetworkForProfileSecurity(ProfileRecord* record);

// Where the search gets the visible networks (ReadVisibleNetworks unless a test swapped in
// another). Returns the reader it replaced; null puts ReadVisibleNetworks back.
using VisibleNetworkReader = bool (*)(const char* adapterText, std::vector<VisibleNetwork>& networks);
VisibleNetworkReader SetVisibleNetworkReader(VisibleNetworkReader reader);

// Fills the base layer's slots of the skin (this search, the access-point configuration
// page's record); the shell calls it at start-up.
void InstallSkinShellServices();
