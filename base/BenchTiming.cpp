#include "base/BenchTiming.h"

#include <cstdio>

#include "classlib/Sync.h"

namespace {

// 0: not looked up yet, 1: off, 2: on (g_path holds the file).
LONG g_state = 0;
char g_path[MAX_PATH];

// A mark's write takes microseconds; this only bounds the wait behind a writer that never ends.
// Real time on purpose, like the marks' clock: under a test's clock divisor a shrunken bound
// would let writers overlap again.
const DWORD kTurnWaitMs = 1000;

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
    // Writers take turns: the program and a second instance asking it to quit mark the same file
    // at the same moment, and Wine's appends of two handles can land on the same place, one line
    // over the other. A writer that waited in vain (a holder stuck) appends all the same.
    CMutex turn(FALSE, "KvaBenchTimingMarks");
    const DWORD waited = turn.m_hObject ? ::WaitForSingleObject(turn.m_hObject, kTurnWaitMs) : WAIT_FAILED;
    const bool own = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    // Opened and closed per mark: marks are few, and a mark just before the process ends is kept.
    HANDLE file = ::CreateFileA(g_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
        ::CloseHandle(file);
    }
    if (own) turn.Unlock();
}

void BenchTimingReset() { g_state = 0; }
