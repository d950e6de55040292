/*
 * Checks how raw statistics counters become the numbers shown to the user. Each shown value is the
 * current counter minus a baseline, and when a counter falls below its baseline the whole baseline
 * is replaced by the current block. RebaseIfRestarted therefore has to run before
 * ShownCounterValues, or the unsigned difference would wrap.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "station/StatisticsBaseline.h"

namespace {
// Counters lie 100 apart, so blocks with starts 10 and 25 differ by 15 in every place.
StatisticsCounters Block(uint32_t start)
{
    StatisticsCounters c;
    for (int i = 0; i < kStatCount; ++i) c.counter[i] = start + static_cast<uint32_t>(i) * 100;
    return c;
}
} // namespace

TEST(StatisticsBaselineTest, ShowsTheSixCountersAsDifferences)
{
    const StatisticsCounters baseline = Block(10);
    const StatisticsCounters current = Block(25);
    unsigned values[kShownCounterCount];
    std::memset(values, 0xCC, sizeof values);
    ShownCounterValues(current, baseline, values);
    for (unsigned v : values) EXPECT_EQ(15u, v);

    // The rows are counters 0, 1, 5, 6, 7 and 11.
    StatisticsCounters only = {};
    // Each value carries its own index, so 1005 in a row shows that it was taken from counter 5.
    for (int i = 0; i < kStatCount; ++i) only.counter[i] = 1000u + static_cast<uint32_t>(i);
    const StatisticsCounters zero = {};
    ShownCounterValues(only, zero, values);
    const unsigned expected[kShownCounterCount] = {1000, 1001, 1005, 1006, 1007, 1011};
    for (int row = 0; row < kShownCounterCount; ++row) EXPECT_EQ(expected[row], values[row]) << row;
}

TEST(StatisticsBaselineTest, AnyCounterBelowItsBaselineRebasesAllTwelve)
{
    for (int dropped = 0; dropped < kStatCount; ++dropped) {
        StatisticsCounters baseline = Block(500);
        StatisticsCounters current = Block(900);
        current.counter[dropped] = 3; // this one restarted, even an unshown one counts
        EXPECT_TRUE(RebaseIfRestarted(current, baseline)) << dropped;
        EXPECT_EQ(0, std::memcmp(&baseline, &current, sizeof baseline)) << dropped;
        unsigned values[kShownCounterCount];
        ShownCounterValues(current, baseline, values);
        for (unsigned v : values) EXPECT_EQ(0u, v);
    }
    // A counter equal to its baseline is no restart, and the baseline must then stay untouched.
    StatisticsCounters baseline = Block(500);
    const StatisticsCounters before = baseline;
    EXPECT_FALSE(RebaseIfRestarted(Block(500), baseline));
    EXPECT_FALSE(RebaseIfRestarted(Block(501), baseline));
    EXPECT_EQ(0, std::memcmp(&baseline, &before, sizeof baseline));
}
