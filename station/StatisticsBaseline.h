#pragma once
// The statistics page's counting rule: the driver's twelve counters are shown as differences
// from a baseline (the values that count as zero). No state and no driver calls.

#include "sim/include/ZxlLib.h"

enum { kShownCounterCount = 6, kStatisticsRowCount = 12 };

// The counters that get rows, in row order: Tx OK, Tx Error, Rx OK, Rx Packet Count, Rx Retry,
// Rx ICV Error.
extern const int kShownCounterIndex[kShownCounterCount];

// When any counter went below its baseline (the driver's counters restarted), the whole block
// becomes the baseline, so that the rows count from there instead of wrapping. Returns whether
// it did.
bool RebaseIfRestarted(const StatisticsCounters& current, StatisticsCounters& baseline);

// The six shown differences, current - baseline (32-bit unsigned).
void ShownCounterValues(const StatisticsCounters& current, const StatisticsCounters& baseline,
                        unsigned values[kShownCounterCount]);
