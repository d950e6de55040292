#pragma once
#include <windows.h>

// The one place through which the program asks a device for its capabilities. A program
// may pin the answer for the pixels-per-inch indexes (LOGPIXELSX, LOGPIXELSY) so that its
// layout and font scaling behave as at 96 DPI on any screen; every other index always gives
// the device's real value unless a test hook answers instead.
int KvaGetDeviceCaps(HDC dc, int index);

// Pins the pixels-per-inch answer (0 gives the real values again).
void KvaSetFixedPixelsPerInch(int dpi);
int KvaFixedPixelsPerInch();

// Test seam: the hook sees every query with the device's real answer and returns the answer
// to give (so a test can play a palette or 4-bit display). Null removes it; the previous
// hook is returned.
typedef int (*KvaDeviceCapsHook)(HDC dc, int index, int realValue);
KvaDeviceCapsHook KvaSetDeviceCapsHook(KvaDeviceCapsHook hook);
