/*
 * Starts eight threads that each write 150 marks through BenchMark to the one file named in
 * KVA_BENCH_TIMING, then reads that file back. A line must be digits, a space and the step text,
 * and 1200 different steps must be found, so a mixed-up line and a lost one both show.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/BenchTiming.h"
#include "base/tests/TestFolder.h"

// Marks of several writers at once (the program and a second instance asked to quit it write the
// same file at the same moment): each keeps its whole line.
TEST(BenchTiming, MarksWrittenAtOnceEachKeepTheirLine)
{
    TestFolder folder;
    const std::string path = folder.file("marks.txt");
    ASSERT_TRUE(::SetEnvironmentVariableA("KVA_BENCH_TIMING", path.c_str()));
    BenchTimingReset();
    const int kWriters = 8;
    const int kMarksEach = 150;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value, since the loop goes on changing it while the threads run.
        writers.emplace_back([w] {
            for (int m = 0; m < kMarksEach; ++m)
                BenchMark(("writer " + std::to_string(w) + " mark " + std::to_string(m)).c_str());
        });
    }
    for (std::thread& writer : writers) writer.join();
    ::SetEnvironmentVariableA("KVA_BENCH_TIMING", nullptr);
    BenchTimingReset();

    std::istringstream lines(folder.read("marks.txt"));
    std::set<std::string> steps;
    std::string line;
    int broken = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t space = line.find(' ');
        // The first character that is not a digit must be the first space: "12 writer" gives 2 and
        // 2 and passes, "1a2 x" gives 1 and 3 and is broken.
        if (space == std::string::npos || space == 0 || line.find_first_not_of("0123456789") != space) {
            ++broken;
            continue;
        }
        steps.insert(line.substr(space + 1));
    }
    EXPECT_EQ(0, broken) << "lines that are not \"<milliseconds> <step>\"";
    EXPECT_EQ(static_cast<size_t>(kWriters * kMarksEach), steps.size()) << "marks lost";
}
