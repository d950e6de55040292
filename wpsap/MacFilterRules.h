#pragma once
#include <windows.h>

// Rules of the MAC filter page (CWLanMeshFilter).

// Filter types, also the combo box's item indexes and the LOCKED_STA_Type texts.
enum { kMacFilterDisabled = 0, kMacFilterAccept = 1, kMacFilterReject = 2 };

// The type a stored LOCKED_STA_Type text selects: "1" Accept, "2" Reject, anything else
// (a missing value too: null) Disabled.
int MacFilterTypeFromStored(const char* stored);

// Six hexadecimal pairs joined by colons ("00:0a:1B:2C:3D:4E"; case does not matter, nothing
// before or after): true and the bytes in out; otherwise false and out untouched.
bool ParseMacFilterAddress(const char* text, BYTE out[6]);
