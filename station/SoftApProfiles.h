#pragma once
#include <windows.h>

#include "sim/include/ProfileRecord.h"

// The one soft-AP profile and the profile of each mesh role, kept as single stored values
// next to the profile list. A missing value is replaced by a built default at once.

// The current soft-AP profile: the Windows hosted network's (read back every time), the
// active mesh role's, or the stored SPProfile (UI type 1) / APProfile value, built as an
// open access point named "Access Point Mode" when there is none. The XP edition has no
// hosted network and keeps the value "Access Point Mode" instead of APProfile
// (station/DefaultApProfile.cpp, xp/XpDefaultApProfile.cpp).
void GetDefaultApProfile(ProfileRecord* out);
// The name of the value SaveDefaultApProfile stores the current soft-AP profile under.
const char* DefaultApProfileValueName();
// Stores it: under the mesh role's value with a mesh role, else as SPProfile (UI type 1),
// VWiFiProfile (hosted network) or APProfile ("Access Point Mode" in the XP edition).
void SaveDefaultApProfile(ProfileRecord* record);

// The steps both editions' GetDefaultApProfile share: reads the stored value; a missing one
// is built (BuildDefaultApProfile); with UI type 1, or UI type 2 and a Big5 SSID, the SSID is
// rebuilt from the MAC text and stored again. The 802.1X bit of the result is always clear.
void LoadOrBuildApProfile(const char* valueName, ProfileRecord* out);
// The default soft-AP profile: an open infrastructure network named after
// g_szSoftApProfileName, "Trelvo_<MAC>_SP" on channel 99 in UI type 1, else "<host name>_AP"
// on channel 1; stored with SaveDefaultApProfile.
void BuildDefaultApProfile(ProfileRecord* out);
// The SSID "Trelvo_<MAC text>_SP", or empty when the adapter gives no MAC text.
void SetMacDerivedSsid(ProfileRecord& record);

// The active mesh role's profile (nothing while the driver is not initialised); a missing
// one is built from the computer name ("PC1_MAP") and stored.
void GetMeshProfile(ProfileRecord* out);
// Names the record after the role ("Mesh Mode (MAP)") and stores it under the role's value.
void SaveMeshProfile(ProfileRecord* record);

// Hands SSID and key text to the Windows hosted network (a 64-character key is hex).
void SetSoftApConnection(ProfileRecord record);

// Puts `ssid` (at most 32 characters of it; an empty text keeps the SSID) into the soft-AP
// profile, links it and stores it.
void SetDefaultApSsid(const char* ssid);

// The computer name of the registry into buffer, always NUL-terminated (empty on failure).
// Returns the registry's error code.
LONG ReadComputerNameFromRegistry(char* buffer, DWORD size);

// Big5 double-byte characters, which an SSID must not contain.
int IsBig5CharPair(char lead, char trail);
int ContainsBig5Char(const char* text);

// Seams for tests: where the host name (soft-AP SSID) and the computer name (mesh SSIDs and
// the soft-AP SSID before Windows 2000) come from. Each writes a NUL-terminated text into
// buffer and returns false when it has none. nullptr restores the system's. Return the
// previous reader.
using MachineNameReader = bool (*)(char* buffer, int size);
MachineNameReader SetHostNameReader(MachineNameReader reader);
MachineNameReader SetComputerNameReader(MachineNameReader reader);
