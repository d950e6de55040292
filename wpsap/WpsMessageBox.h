#pragma once
#include <windows.h>

// A message box of the WPS windows: a box that already carries the same caption is closed
// first, so that one box per caption is open at a time (timers keep ticking in a box's loop).
int ShowWpsMessageBox(HWND owner, const char* text, const char* caption, UINT type);
