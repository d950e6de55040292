#pragma once
#include "sim/include/ProfileRecord.h"

// The Windows WLAN service's link call with the whole record (ZX_ACM_LinkZxlProfileNew); name
// and ssid are 33-byte copies. Main-only, as the link engine that calls it: the XP edition has
// no WLAN service road and its own link engine.
void CallWlanServiceLink(const ProfileRecord& record, const char* name, const char* ssid, int infrastructure,
                         int apDown);
