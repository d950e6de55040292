#pragma once
// The WEP-40 key of a partner access point's set-up network: both sides derive it from the
// access point's BSSID, the joining adapter's MAC and a text they share, which the program
// takes from the X432.ini switch EZCONFIG_SECRET (so that no copy of it lives in the code).
#include <windows.h>

#include "classlib/CString.h"

extern const char kEzConfigSecretSwitch[]; // "EZCONFIG_SECRET"

// The shared text, upper-cased; empty when the switch is missing or empty.
CString ReadEzConfigSecret();

// The first 5 bytes of the MD5 of the BSSID and MAC as 24 upper-case hexadecimal digits
// followed by `secret`. Every intermediate copy is wiped.
void DeriveEzSetupKey(const BYTE bssid[6], const BYTE ownMac[6], const char* secret, BYTE key[5]);
