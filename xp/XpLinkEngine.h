#pragma once
#include "sim/include/ProfileRecord.h"

// The XP edition's link engine: programs the adapter directly through the driver-access
// library, one setting after the other, for the record of the given name; the SSID (or the
// mesh ID) comes last. Runs on the link thread only; no driver result is checked.

// The 802.1X bit of the profile linked last (read by the general page).
extern unsigned char g_b8021xProfileLinked;

// Links the record called `name` among `count` records (the callers pass the link buffer).
void DoLinkProfile(const ProfileRecord* records, const char* name, int count = 1);
// The path for systems before Windows 2000: no filters, credentials or mesh ID.
void DoLinkProfileLegacy(const ProfileRecord* records, const char* name, int count = 1);

// A mesh role is on (g_nMeshType names it).
bool MeshModeOn();

// Fills the record's three Windows-logon texts from the driver library.
void FetchLoginInfo(ProfileRecord& record);

// Waits (at most 5 s) while a site survey runs, then sets the SSID, the mesh ID or both by
// the mesh role.
void SetSsidOrMeshId(const char* ssid, const char* meshId);

// Sizes of the 802.1X text buffers handed to the driver.
enum { kLinkIdentitySize = 150, kLinkPasswordSize = 100, kLinkUserNameSize = 100 };

// The 802.1X identity: "domain\user" when the domain is not empty and differs from the
// computer name, else the user alone; cut to the buffer (true when it had to be cut).
bool FormatLinkIdentity(char (&identity)[kLinkIdentitySize], const char* domain, const char* user,
                        const char* computerName);
