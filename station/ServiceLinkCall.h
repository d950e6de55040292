#pragma once
#include "sim/include/ProfileRecord.h"

// The Windows WLAN service's link call with the whole record (ZX_ACM_LinkZxlProfileNew); name
// and ssid are 33-byte copies. The driver library takes only the main edition's record: the
// XP edition, which has no WLAN service road, brings its own (xp/XpServiceLinkCall.cpp).
void CallWlanServiceLink(const ProfileRecord& record, const char* name, const char* ssid, int infrastructure,
                         int apDown);
