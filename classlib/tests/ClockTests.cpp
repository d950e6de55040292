#include <gtest/gtest.h>

#include "classlib/Clock.h"

namespace {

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
    EXPECT_GE(sped - start, 20000ull);
    kva::SetClockDivisor(1);
    // A slower pace from here on, and no step back.
    const ULONGLONG after = kva::ClockNow();
    EXPECT_GE(after, sped);
    ::Sleep(20);
    EXPECT_LT(kva::ClockNow() - after, 20000ull);
}

} // namespace
