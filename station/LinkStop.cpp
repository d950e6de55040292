#include "station/LinkStop.h"

#include <algorithm>

#include "base/Globals.h"
#include "classlib/Clock.h"

BYTE StopLinkRequest = 0;

namespace {

// The longest single sleep: a stop is noticed at most this long (program time) after it
// was asked for.
constexpr DWORD kStopCheckStepMs = 250;

} // namespace

bool LinkStopRequested() { return StopLinkRequest != 0 || bIsUnplug != 0; }

bool SleepUnlessLinkStopped(DWORD ms)
{
    while (ms > 0) {
        if (LinkStopRequested()) return true;
        const DWORD step = std::min(ms, kStopCheckStepMs);
        kva::ClockSleep(step);
        ms -= step;
    }
    return LinkStopRequested();
}
