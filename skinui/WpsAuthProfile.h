#pragma once
// The registrar page's last settings sent to an access point: REG_BINARY "WpsAuthProfile" (the
// value name with its NUL, then the 224-byte credential) under the profile store's key. The key
// is not kept in that value: its key fields are zero and the key text lives beside it in
// "WpsAuthProfileKey", protected for the current user.
#include <windows.h>

#include "sim/include/ZxlLib.h"

constexpr char kWpsAuthProfileValue[] = "WpsAuthProfile";
constexpr char kWpsAuthProfileKeyValue[] = "WpsAuthProfileKey";
constexpr DWORD kWpsAuthProfilePrefixSize = sizeof kWpsAuthProfileValue; // 15, with the NUL
constexpr DWORD kWpsAuthProfileSize = kWpsAuthProfilePrefixSize + sizeof(WpsCredential); // 239

// Creates the Profile keys when missing and writes both values; nothing is written (and nothing
// reported) when the target key does not open.
void SaveWpsAuthProfile(const WpsCredential& credential);

// Zeroes *out, then fills it from the stored value. FALSE when the key does not open, or the
// value is missing, shorter than 239 bytes or does not start with its name; a key value that does
// not unprotect restores the settings without a key.
BOOL LoadWpsAuthProfile(WpsCredential* out);
