#pragma once
#include <windows.h>

// The adapter's chip code, derived from its driver file name: the name is upper-cased and
// searched for the chip names of a fixed table, first hit wins. Unknown names give 13 (the
// newest chip) without the USB flag.
int ChipCodeOf(const char* driverFileName, bool* usbChip);

// The same for the adapter being started: sets g_bUsbChip and returns the code.
int ChipTypeFromDriverName(const char* driverFileName);
