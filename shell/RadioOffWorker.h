#pragma once
#include <windows.h>

// The radio worker behind the Radio Off box of the frame's dialog bar: ends a running link
// thread, then switches the radio off or on, and passes again while the box keeps changing,
// so that it ends with the radio as the box shows. Parameter: the frame.
UINT RfOffThread(LPVOID frame);
