#pragma once
// Waits of the tests for the link thread, with guards in real time: the tests run program time
// fast, so a program-time guard (WaitForLinkThreadEnd's, StopLinkThread's 2.5 s) would be only
// a few real milliseconds, which a loaded machine does not always give the thread.

#include <windows.h>

#include "station/LinkStop.h"
#include "station/LinkThread.h"

namespace linktest {

// Waits for the link thread to end.
inline bool LinkThreadEnds(DWORD realGuardMs = 30000)
{
    const DWORD start = ::GetTickCount();
    while (!WaitForLinkThreadEnd(0)) {
        if (::GetTickCount() - start > realGuardMs) return false;
        ::Sleep(5);
    }
    return true;
}

// StopLinkThread: asks the link thread to stop and waits for its end, then withdraws the
// request. Asked again at every look: a link start meanwhile withdraws the request it made
// itself. True when no link thread runs afterwards.
inline bool LinkThreadStops(DWORD realGuardMs = 30000)
{
    if (!IsLinkThreadRunning()) return true;
    const DWORD start = ::GetTickCount();
    bool ended = false;
    while (!(ended = WaitForLinkThreadEnd(0)) && ::GetTickCount() - start <= realGuardMs) {
        RequestLinkStop();
        ::Sleep(5);
    }
    ClearLinkStopRequest();
    return ended;
}

} // namespace linktest
