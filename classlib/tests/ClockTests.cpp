/*
 * Checks program time, which runs faster than real time by a divisor: waits shrink by it, while
 * the clock advances by it. The divisor and the sleep hook are shared by the whole process, so
 * each test puts back what it changed for the next one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "classlib/Clock.h"

namespace {

// Restores real time also when a failed ASSERT leaves the test early.
struct DivisorGuard {
    ~DivisorGuard() { kva::SetClockDivisor(1); }
};

TEST(Clock, RealTimeByDefaultAndScaledWhenSpedUp)
{
    DivisorGuard guard;
    kva::SetClockDivisor(1);
    EXPECT_EQ(60000u, kva::ClockMs(60000));

    kva::SetClockDivisor(1000);
    const struct {
        DWORD in, out;
    } cases[] = {
        {60000, 60}, {800, 1}, {1, 1}, {0, 0}, {INFINITE, INFINITE}, {120000, 120},
    };
    // 60000 / 1000 gives 60, but 800 and 1 give 1: a wait that is not zero must not turn into a
    // mere poll. INFINITE is passed through undivided.
    for (auto c : cases) EXPECT_EQ(c.out, kva::ClockMs(c.in)) << c.in;

    kva::SetClockDivisor(0); // taken as real time
    EXPECT_EQ(1u, kva::ClockDivisor());
}

TEST(Clock, WaitTimesOutInScaledTime)
{
    DivisorGuard guard;
    kva::SetClockDivisor(10000);
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ULONGLONG start = GetTickCount64();
    // The event is never set, so the wait lasts its full 120000 / 10000 = 12 ms of real time; the
    // 5 second bound leaves room for a busy machine.
    EXPECT_EQ(WAIT_TIMEOUT, kva::ClockWait(never, 120000)); // 120 s of program time
    EXPECT_LT(GetTickCount64() - start, 5000u);
    CloseHandle(never);
}

TEST(Clock, ProgramTimeRunsAtTheDivisorsPace)
{
    DivisorGuard guard;
    kva::SetClockDivisor(1000);
    const ULONGLONG start = kva::ClockNow();
    ::Sleep(20); // real time: at least 20 s of program time
    const ULONGLONG sped = kva::ClockNow();
    // 20 ms of real time times 1000 is 20000 ms.
    EXPECT_GE(sped - start, 20000ull);
    kva::SetClockDivisor(1);
    // A slower pace from here on, and no step back.
    const ULONGLONG after = kva::ClockNow();
    EXPECT_GE(after, sped);
    ::Sleep(20);
    // At divisor 1 the same sleep adds about 20 ms; the old pace would have added 20000.
    EXPECT_LT(kva::ClockNow() - after, 20000ull);
}

} // namespace

namespace {
DWORD g_hookedMs = 0;
DWORD g_hookThread = 0;
void RecordSleep(DWORD ms)
{
    g_hookedMs += ms;
    g_hookThread = ::GetCurrentThreadId();
}
} // namespace

TEST(Clock, TheSleepHookSeesEachSleepInProgramTimeOnTheSleepingThread)
{
    kva::SetClockDivisor(1000);
    g_hookedMs = 0;
    ASSERT_EQ(nullptr, kva::SetClockSleepHook(RecordSleep));
    DWORD worker = 0;
    std::thread sleeper([&] {
        worker = ::GetCurrentThreadId();
        kva::ClockSleep(2000);
        kva::ClockSleep(250);
    });
    // Joining first makes the worker's writes to these plain variables visible here.
    sleeper.join();
    // 2000 + 250, the times asked for and not the few milliseconds really slept.
    EXPECT_EQ(2250u, g_hookedMs);
    EXPECT_EQ(worker, g_hookThread);
    // A sleep that an event may end is a sleep too: seen with the time asked for, woken or not.
    HANDLE wake = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(kva::ClockSleepUnless(wake, 500));
    ::SetEvent(wake);
    // Unwoken, this would last 60000000 / 1000 ms, a full minute of real time.
    EXPECT_TRUE(kva::ClockSleepUnless(wake, 60000000)) << "woken at once, not after the time";
    ::CloseHandle(wake);
    EXPECT_EQ(2250u + 500u + 60000000u, g_hookedMs);
    const DWORD seen = g_hookedMs;
    EXPECT_EQ(&RecordSleep, kva::SetClockSleepHook(nullptr));
    kva::ClockSleep(1000);
    EXPECT_EQ(seen, g_hookedMs) << "no hook, nothing seen";
    kva::SetClockDivisor(1);
}
