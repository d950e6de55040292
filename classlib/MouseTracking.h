#pragma once
#include <windows.h>

// Asks for one WM_MOUSELEAVE to `window` when the mouse next leaves its client area (hover
// effects end there). FALSE when the system refused.
BOOL KvaTrackMouseLeave(HWND window);
