#include "Clock.h"

#include <atomic>
#include <cstdlib>

#include "Sync.h"

namespace kva {
namespace {

unsigned DivisorFromEnvironment()
{
    char text[32] = {};
    DWORD n = GetEnvironmentVariableA("KVA_CLOCK_DIVISOR", text, sizeof text);
    if (n == 0 || n >= sizeof text) return 1;
    unsigned long v = std::strtoul(text, nullptr, 10);
    return v == 0 ? 1u : static_cast<unsigned>(v);
}

std::atomic<unsigned>& Divisor()
{
    static std::atomic<unsigned> divisor{DivisorFromEnvironment()};
    return divisor;
}

} // namespace

void SetClockDivisor(unsigned divisor) { Divisor() = divisor == 0 ? 1u : divisor; }

unsigned ClockDivisor() { return Divisor(); }

DWORD ClockMs(DWORD ms)
{
    if (ms == INFINITE || ms == 0) return ms;
    DWORD scaled = ms / Divisor();
    return scaled == 0 ? 1 : scaled;
}

ULONGLONG ClockNow()
{
    // Program time runs on from the last reading at the divisor of the moment, so a changed
    // divisor changes the pace without a jump. Counted in microseconds of the performance
    // counter: the tick count moves in steps too coarse for a sped-up clock.
    // A critical section, not a slim lock: the programs also run on Windows before Vista.
    static CCriticalSection lock;
    static ULONGLONG lastRealUs = 0;
    static ULONGLONG programUs = 0;
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    const ULONGLONG ticks = static_cast<ULONGLONG>(counter.QuadPart),
                    perSecond = static_cast<ULONGLONG>(frequency.QuadPart);
    const ULONGLONG realUs = ticks / perSecond * 1000000ull + ticks % perSecond * 1000000ull / perSecond;
    CSingleLock hold(&lock, TRUE);
    if (lastRealUs != 0 && realUs > lastRealUs) programUs += (realUs - lastRealUs) * Divisor();
    lastRealUs = realUs;
    return programUs / 1000;
}

namespace {

std::atomic<ClockSleepHook> g_sleepHook{nullptr};

} // namespace

ClockSleepHook SetClockSleepHook(ClockSleepHook hook) { return g_sleepHook.exchange(hook); }

void ClockSleep(DWORD ms)
{
    if (ClockSleepHook hook = g_sleepHook.load()) hook(ms);
    ::Sleep(ClockMs(ms));
}

bool ClockSleepUnless(HANDLE wake, DWORD ms)
{
    if (ClockSleepHook hook = g_sleepHook.load()) hook(ms);
    return ::WaitForSingleObject(wake, ClockMs(ms)) == WAIT_OBJECT_0;
}

DWORD ClockWait(HANDLE handle, DWORD ms) { return ::WaitForSingleObject(handle, ClockMs(ms)); }

DWORD ClockWaitMultiple(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms)
{
    return ::WaitForMultipleObjects(count, handles, waitAll, ClockMs(ms));
}

UINT_PTR ClockSetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    return ::SetTimer(window, id, ClockMs(ms), proc);
}

} // namespace kva
