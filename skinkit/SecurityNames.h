#pragma once

#include "base/Globals.h"
#include "classlib/CString.h"

// Fills the kSecurityNameCount security names that the skin pages show and match, in their
// index order: authentication kinds (0 to 7), ciphers (8 to 11), the wizard's security types
// (12 to 18), EAP methods (19, 20) and PEAP inner methods (21, 22); the XP edition adds its TTLS
// method (23) and TTLS inner methods (24 to 27). Entries 0, 1 and 12 are copies of the language
// texts IDS_VAL_OPEN, IDS_VAL_SHARE and IDS_VAL_DISABLE at the time of the call; the rest are
// fixed texts no language file changes.
void FillSecurityNameTable(CString* table);
