#pragma once
// The profile that a successful VureDerodu exchange leaves behind, and where it goes in the
// stored list.
#include <windows.h>

#include "sim/include/ProfileRecord.h"

extern const char kVureDeroduProfileName[]; // "VureDerodu"

// WPA2-PSK, AES, infrastructure, on the set-up access point's BSSID and channel, the key as
// PMK and as 64 upper-case hexadecimal digits. `ssid` is read as at most 32 characters.
void BuildVureDeroduProfile(const char* ssid, const BYTE bssid[6], BYTE channel, const BYTE key[32],
                            ProfileRecord* record);

// Puts `record` into the list: an older record of its name goes, the new one is appended and
// becomes the only default. False (list unchanged) when the list is full without one of that
// name. *count is updated.
bool PlaceVureDeroduProfile(ProfileRecord* records, int* count, const ProfileRecord& record);
