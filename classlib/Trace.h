#pragma once
#include <windows.h>

#include <cstdarg>

#include "PrintfFormat.h"

// The class library's own diagnostics: faults it absorbs at its boundary (an exception out of
// a message handler, a data exchange without its control). The library sits below the
// program's trace log, so a line goes to the debugger (OutputDebugStringA), or to the hook
// when one is set (a test that checks what was traced, or a program that wants the lines).

// Gets one finished line (no line end).
typedef void (*KvaTraceHook)(const char* line);

// Sets the hook (null sends lines to the debugger again); returns the previous one.
KvaTraceHook KvaSetTraceHook(KvaTraceHook hook);

void KvaTrace(const char* format, ...) KVA_PRINTF_FORMAT(1, 2);
