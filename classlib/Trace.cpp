#include "Trace.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<KvaTraceHook> g_traceHook{nullptr};

} // namespace

KvaTraceHook KvaSetTraceHook(KvaTraceHook hook) { return g_traceHook.exchange(hook); }

void KvaTrace(const char* format, ...)
{
    // A fixed buffer (one byte kept for the line end): tracing must work when the fault being
    // traced is a failed allocation.
    char line[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) line[0] = '\0';
    if (KvaTraceHook hook = g_traceHook.load()) {
        hook(line);
        return;
    }
    const size_t length = std::strlen(line);
    line[length] = '\n';
    line[length + 1] = '\0';
    ::OutputDebugStringA(line);
}
