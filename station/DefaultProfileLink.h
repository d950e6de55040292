#pragma once
#include <windows.h>

#include "station/LinkStop.h"
#include "station/LinkThread.h"

// What to link: the decisions above the link thread. Each runs on the interface thread or
// a frame worker and hands the actual link to the link thread (station/LinkThread.h).

// Set while UILinkDefaultProfile runs (and while an 802.1X relink's thread runs): further
// default-link requests only write a trace line.
extern BYTE g_bDefaultLinkBusy;

// Links what the current mode calls for: the soft-AP profile (UI type 1, or the adapter in
// access-point mode), in the XP edition the mesh role's profile, the stored default profile
// unless it is linked already, or any open network when no profile is stored.
void UILinkDefaultProfile();

// Joins any open network ("ANY" record, linked directly) or, with Link_ANY_ENABLE "0",
// drops the current infrastructure link. Starts no link thread.
void LinkANY();

// Links the link buffer again (after the MAC filter list changed); an empty buffer: any open
// network (main edition) or the default link (XP edition).
void RelinkCurrentProfile();

// True when the adapter is connected to `ssid` at `bssid` (all six bytes; a zero BSSID never
// matches) with media up, and, unless kind is -1, with that encryption kind (0 none/WEP,
// 4 TKIP, 6 AES, 7 other).
bool IsLinkedToNetwork(const char* ssid, const BYTE bssid[6], int kind);
