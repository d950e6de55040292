#include "station/LinkStop.h"

#include <algorithm>

#include "base/Globals.h"
#include "classlib/Clock.h"

BYTE StopLinkRequest = 0;

namespace {

// The longest single sleep, the link thread's own one-second step. A stop asked for through
// RequestLinkStop wakes the sleep at once; an unplug is noticed at the next step.
constexpr DWORD kStopCheckStepMs = 1000;

// Signalled while a stop is asked for through RequestLinkStop. Lives as long as the process.
HANDLE StopWakeEvent()
{
    static const HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return event;
}

} // namespace

void RequestLinkStop()
{
    StopLinkRequest = 1;
    if (HANDLE wake = StopWakeEvent()) ::SetEvent(wake);
}

void ClearLinkStopRequest()
{
    StopLinkRequest = 0;
    if (HANDLE wake = StopWakeEvent()) ::ResetEvent(wake);
}

bool LinkStopRequested() { return StopLinkRequest != 0 || bIsUnplug != 0; }

bool SleepUnlessLinkStopped(DWORD ms)
{
    while (ms > 0) {
        if (LinkStopRequested()) return true;
        const DWORD step = std::min(ms, kStopCheckStepMs);
        if (HANDLE wake = StopWakeEvent())
            kva::ClockSleepUnless(wake, step);
        else
            kva::ClockSleep(step);
        ms -= step;
    }
    return LinkStopRequested();
}

void SleepUnlessLinkStoppedOrChanged(HANDLE changed, DWORD ms)
{
    const HANDLE wake = StopWakeEvent();
    if (!wake || !changed) {
        kva::ClockSleep(std::min(ms, kStopCheckStepMs));
        return;
    }
    const HANDLE handles[] = {wake, changed};
    kva::ClockWaitMultiple(2, handles, FALSE, ms);
}
