#pragma once
#include <windows.h>

// The one place through which the program asks a device for its capabilities. A program
// may pin the answer for the pixels-per-inch indexes (LOGPIXELSX, LOGPIXELSY) so that its
// layout and font scaling behave as at 96 DPI on any screen; every other index always gives
// the device's real value.
int KvaGetDeviceCaps(HDC dc, int index);

// Pins the pixels-per-inch answer (0 gives the real values again).
void KvaSetFixedPixelsPerInch(int dpi);
int KvaFixedPixelsPerInch();
