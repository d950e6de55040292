#include "WorkerStop.h"

#include <algorithm>

#include "base/Globals.h"
#include "base/TraceLog.h"
#include "classlib/Clock.h"

BYTE g_bRfOffStop = 0;
BYTE g_bSetPublicNicStop = 0;

namespace {

// The longest single sleep: a stop is noticed at most this long (program time) after it was
// asked for.
constexpr DWORD kStopCheckStepMs = 250;

} // namespace

bool SleepUnlessStopped(const BYTE& stop, DWORD ms)
{
    while (ms > 0) {
        if (stop) return true;
        const DWORD step = std::min(ms, kStopCheckStepMs);
        kva::ClockSleep(step);
        ms -= step;
    }
    return stop != 0;
}

bool StopWorker(BYTE& stop, HANDLE idle, const char* name, DWORD waitMs)
{
    if (IsIdle(idle)) return true;
    DbgLogValue(">> Stop worker", name);
    stop = 1;
    const bool stopped = kva::ClockWait(idle, waitMs) == WAIT_OBJECT_0;
    if (stopped) {
        stop = 0;
        DbgLogValue("<< Worker stopped", name);
    } else {
        DbgLogValue("<< Worker did not stop in time, left to end alone", name);
    }
    return stopped;
}
