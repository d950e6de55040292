#include "base/BenchTiming.h"

#include <cstdio>

namespace {

// 0: not looked up yet, 1: off, 2: on (g_path holds the file).
LONG g_state = 0;
char g_path[MAX_PATH];

// 100-ns intervals between 1601-01-01 and 1970-01-01.
const ULONGLONG kUnixEpochIn100ns = 116444736000000000ULL;

ULONGLONG UnixMsNow()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - kUnixEpochIn100ns) / 10000;
}

bool TimingOn()
{
    if (g_state == 0) {
        const DWORD length = ::GetEnvironmentVariableA("KVA_BENCH_TIMING", g_path, sizeof g_path);
        g_state = length > 0 && length < sizeof g_path ? 2 : 1;
    }
    return g_state == 2;
}

} // namespace

void BenchMark(const char* step)
{
    if (!TimingOn()) return;
    char line[256];
    std::snprintf(line, sizeof line, "%llu %.200s\r\n", static_cast<unsigned long long>(UnixMsNow()), step ? step : "");
    // Opened and closed per mark: marks are few, and a mark just before the process ends is kept.
    HANDLE file = ::CreateFileA(g_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
    ::CloseHandle(file);
}

void BenchTimingReset() { g_state = 0; }
