#pragma once
// Reading the simulated adapter's call journal in tests: its lines, counts of calls and
// calls in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/include/SimAir.h"

inline bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The journal lines that start with `prefix` ("" for all).
inline std::vector<std::string> JournalLinesOf(const char* prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(SimAirJournalText(prefix));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Journal lines (of those starting with `prefix`) that start with `start`.
inline int CountJournalCalls(const std::string& start, const char* prefix)
{
    int count = 0;
    for (const std::string& line : JournalLinesOf(prefix)) count += StartsWith(line, start) ? 1 : 0;
    return count;
}

// Every expected text starts a journal line, in this order (other lines may stand between).
inline ::testing::AssertionResult JournalCallsInOrder(const std::vector<std::string>& expected, const char* prefix)
{
    size_t next = 0;
    for (const std::string& line : JournalLinesOf(prefix)) {
        if (next < expected.size() && StartsWith(line, expected[next])) ++next;
    }
    if (next == expected.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing in order: " << expected[next] << "\njournal:\n"
                                         << SimAirJournalText(prefix);
}
