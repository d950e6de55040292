/*
 * Compares two counter blocks and subtracts one from the other; rebasing has to come first, since
 * a counter below its baseline would wrap in the subtraction.
 */
#include "station/StatisticsBaseline.h"

const int kShownCounterIndex[kShownCounterCount] = {kStatTxOk,          kStatTxError, kStatRxOk,
                                                    kStatRxPacketCount, kStatRxRetry, kStatRxIcvError};

bool RebaseIfRestarted(const StatisticsCounters& current, StatisticsCounters& baseline)
{
    for (int i = 0; i < kStatCount; ++i) {
        // Counters without a row are checked too. With a baseline of 100 and a current value of
        // 40, the rows start again from 0.
        if (current.counter[i] < baseline.counter[i]) {
            baseline = current;
            return true;
        }
    }
    return false;
}

void ShownCounterValues(const StatisticsCounters& current, const StatisticsCounters& baseline,
                        unsigned values[kShownCounterCount])
{
    for (int row = 0; row < kShownCounterCount; ++row) {
        const int index = kShownCounterIndex[row];
        values[row] = current.counter[index] - baseline.counter[index];
    }
}
