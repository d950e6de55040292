#pragma once
#include <windows.h>

#include <cstdint>

// The XP edition's device PIN, made by the program itself instead of the driver library: seven
// digits drawn uniformly from the system's cryptographic generator and the WPS check digit.
// A PIN grants a network to whoever knows it, so it must not be guessable from the time the
// popup opened.

// Writes a new device PIN (0 to 99999999; shown with leading zeros) and returns 1; returns 0
// and leaves *pin alone when the generator failed.
int MakeWpsDevicePin(int* pin);

// The random source: fills *value with 32 random bits, false on failure. Tests swap in their
// own through SetWpsPinRandomSourceForTests (null restores the system's), which returns the
// previous one.
using WpsPinRandomSource = bool (*)(uint32_t* value);
WpsPinRandomSource SetWpsPinRandomSourceForTests(WpsPinRandomSource source);
