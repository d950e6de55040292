#pragma once
#include <windows.h>

// Benchmark-only step times at millisecond resolution, apart from the trace log (whose lines
// keep their one-second stamps). When the environment variable KVA_BENCH_TIMING names a file,
// each mark appends one line "<milliseconds since 1970-01-01 UTC> <step>" to it, so that
// tools/bench-start can set the program's steps against the moment it launched the program;
// without the variable a mark costs one look at a cached flag. The wall clock is read, not the
// program clock: the figures are compared with times taken outside the process.
void BenchMark(const char* step);

// Seam for tests: forget the cached file name, so that the next mark reads the environment again.
void BenchTimingReset();
