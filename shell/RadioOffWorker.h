#pragma once
#include <windows.h>

#include "classlib/Sync.h"

// The radio worker behind the Radio Off box of the frame's dialog bar: ends a running link
// thread, then switches the radio off or on, and passes again while the box keeps changing,
// so that it ends with the radio as the box shows. Parameter: the frame.
UINT RfOffThread(LPVOID frame);

// Held by the box's handler while it decides between handing its request to the running
// worker and starting one, and by the worker while it decides to end and signals itself idle:
// a request either reaches the worker's next check or finds the worker idle.
CCriticalSection& RadioRequestLock();
