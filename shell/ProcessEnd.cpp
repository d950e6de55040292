/*
 * Ends the process through ExitProcess, unless a function set by SetProcessEndForTests takes its
 * place.
 */
#include "ProcessEnd.h"

namespace {
ProcessEnder g_processEnd = nullptr;
}

void EndProcessNow(UINT code)
{
    if (g_processEnd) {
        g_processEnd(code);
        return;
    }
    ::ExitProcess(code);
}

void SetProcessEndForTests(ProcessEnder end) { g_processEnd = end; }
