#pragma once
#include "sim/include/ProfileRecord.h"

// The stored default profile: the station profiles are read again from the registry into the
// XP profile list (g_XpProfileList, under the store lock) and the first record with the
// Default bit is copied to *out. False, *out untouched, when no stored record has the bit.
bool GetStoredDefaultProfile(ProfileRecord* out);
