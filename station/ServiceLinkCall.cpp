// Main-only: the driver library's WLAN service link takes the main edition's record.
#include "station/ServiceLinkCall.h"

#include "base/BenchTiming.h"
#include "sim/include/ZxlLib.h"

void CallWlanServiceLink(const ProfileRecord& record, const char* name, const char* ssid, int infrastructure,
                         int apDown)
{
    BenchMark("connect: link request");
    ZX_ACM_LinkZxlProfileNew(&record, name, ssid, infrastructure, apDown);
    BenchMark("connect: driver call returned");
}
