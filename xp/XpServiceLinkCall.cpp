// The XP edition runs on Windows 2000 and XP, which have no WLAN service: its link engine
// programs the driver directly, and the service road of the shared link code links nothing.
#include "station/ServiceLinkCall.h"

void CallWlanServiceLink(const ProfileRecord&, const char*, const char*, int, int) {}
