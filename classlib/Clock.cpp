#include "Clock.h"

#include <atomic>
#include <cstdlib>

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

void ClockSleep(DWORD ms) { ::Sleep(ClockMs(ms)); }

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
