#pragma once
// Failed private sets, repeated every 500 ms on windowless timers of the thread that made
// them, until they work, run out of tries or the device cannot be opened any more.

#include <windows.h>

// One queued set: the marked OID, its own copy of the data (movable global memory, none for
// length 0), the bytes returned by the failed attempt, the tries left and its timer.
struct _SET_INFORMATION_DATA {
    DWORD oid;
    HGLOBAL dataCopy;
    DWORD length;
    DWORD bytesReturned;
    int triesLeft;
    UINT_PTR timer;
};

// Queues a retry of a failed set; FALSE (nothing queued) when the data cannot be copied or
// no timer can be started.
bool PelQueueSetRetry(DWORD markedOid, const void* data, DWORD length, DWORD bytesReturned, int triesLeft);

// The timer procedure of the queue.
void CALLBACK OidRetryTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);

// Test view: the number of queued entries and their timers.
int PelQueuedSetCount();
