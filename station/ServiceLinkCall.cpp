// Main-only: the driver library's WLAN service link takes the main edition's record.
#include "station/ServiceLinkCall.h"

#include "sim/include/ZxlLib.h"

void CallWlanServiceLink(const ProfileRecord& record, const char* name, const char* ssid, int infrastructure,
                         int apDown)
{
    ZX_ACM_LinkZxlProfileNew(&record, name, ssid, infrastructure, apDown);
}
