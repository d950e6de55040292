#pragma once
#include <windows.h>

// Program time. Every sleep, wait time-out and timer period of the program passes through
// here, so that tests can run a 60 s retry or a 120 s WPS session in milliseconds.
// Production runs at real time (divisor 1). A test sets a divisor with SetClockDivisor, or
// a whole program under test is started with the environment variable KVA_CLOCK_DIVISOR.
namespace kva {

void SetClockDivisor(unsigned divisor); // 0 is taken as 1
unsigned ClockDivisor();

// A duration in program milliseconds as real milliseconds: INFINITE stays INFINITE and a
// non-zero duration never shrinks to 0 (which would turn a wait into a poll).
DWORD ClockMs(DWORD ms);

// Program milliseconds since an arbitrary start: real time times the divisor, so a deadline
// taken from it passes as fast as the sleeps that wait for it. Never goes back, also when the
// divisor changes.
ULONGLONG ClockNow();

void ClockSleep(DWORD ms);
// A sleep that `wake` ends early once it is signalled (the sleep hook below sees it as a sleep).
// Returns true when woken.
bool ClockSleepUnless(HANDLE wake, DWORD ms);
DWORD ClockWait(HANDLE handle, DWORD ms);
DWORD ClockWaitMultiple(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms);
UINT_PTR ClockSetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC proc = nullptr);

// For tests: a function that ClockSleep and ClockSleepUnless call on the sleeping thread with the program time it
// is about to sleep, before it sleeps (null: none). A test uses it to see a worker reach a
// wait, to count the program time a worker waits, or to hold the worker there until the test
// has played what the wait stands for. Returns the previous one.
typedef void (*ClockSleepHook)(DWORD ms);
ClockSleepHook SetClockSleepHook(ClockSleepHook hook);

} // namespace kva
