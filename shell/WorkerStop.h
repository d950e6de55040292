#pragma once
#include <windows.h>

// How the frame ends a running radio or sharing worker without killing its thread: it sets
// the worker's stop flag, which the worker checks at each of its sleeps, and waits a bounded
// time for the worker's own idle event. A worker that does not stop in time is left to end
// alone; its idle event stays reset, so its starter never starts a second one meanwhile.

extern BYTE g_bRfOffStop; // the radio worker is to end
extern BYTE g_bSetPublicNicStop; // the sharing worker is to end

// How long (program time) a stop waits for the worker.
constexpr DWORD kWorkerStopWaitMs = 5000;

// Sleeps `ms` of program time in short steps. True as soon as *stop is set (before, between
// or after the steps), false when the whole time passed without it.
bool SleepUnlessStopped(const BYTE& stop, DWORD ms);

// Asks the worker whose idle event is `idle` to stop and waits at most waitMs for the event.
// True when the worker is idle afterwards (also when none ran); the stop flag is then
// withdrawn. False leaves the flag set so that the worker ends at its next check. Traces
// the outcome under `name`.
bool StopWorker(BYTE& stop, HANDLE idle, const char* name, DWORD waitMs = kWorkerStopWaitMs);
