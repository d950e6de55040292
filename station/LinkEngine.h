#pragma once
#include <windows.h>

#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkSteps.h"

// The link engine: applies one profile record to the adapter through the driver-access
// library (station state: driver settings, then the Windows WLAN service's link call;
// access-point state: the registry's filter and rate lists, then the SSID or the hosted
// network). 802.1X records go through the wrapper library. Runs on the link thread only;
// driver results are not tested (the next link programs everything again).

enum { kLinkProfileNameSize = 50 };
// Name of the profile linked last (empty at program start) and of the one being linked.
extern char g_szLinkedProfileName[kLinkProfileNameSize];
extern char g_szCurrentProfileName[kLinkProfileNameSize];
// The open copy of the record that is linked first in access-point state; its Windows
// profile is deleted by name before a default link.
extern ProfileRecord g_ApDownProfile;

// Links the record named `name` of the array (nothing when there is none). May write into
// that record: the placeholder default profile gets the default name and a visible SSID,
// the site survey's connect profile gets its SSID as name. Returns early, leaving the
// adapter partly programmed, when a stop is asked for during one of its waits.
void LinkProfile(ProfileRecord* records, int count, const char* name);

// The Windows WLAN service's link call with the whole record: name and SSID in 33-byte
// buffers (cut to 32 characters), the Infrastructure bit, last flag 0.
void LinkProfileWithZxlProfile(ProfileRecord record);
// The same with the last flag 1: takes the access point down before it is reprogrammed.
void LinkApDownProfile(ProfileRecord record);

// The nine values that the wrapper library's 802.1X link takes for a record.
struct Link8021xArguments {
    int cipher = 0; // 2 WEP, 0 TKIP, 1 AES, 4 none
    int outerEap = 0; // 1 PEAP, 0 EAP-TLS
    int innerEap = 0; // 0 TLS, 1 MSCHAP-V2
    int auth = 0; // 0 WPA, 1 WPA2, 2 other
    char identity[128] = {};
    char password[128] = {}; // empty where a certificate replaces it
    unsigned certIndex = 0;
};
Link8021xArguments Build8021xArguments(const ProfileRecord& record);
