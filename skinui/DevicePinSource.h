#pragma once
#include <windows.h>

// A fresh PIN for this device, for the device-PIN popup: 8 decimal digits (leading zeros kept,
// no terminator), the last one the WPS check digit. False when no PIN could be made; the
// buffer then holds no digits. The main edition asks the driver library; the XP edition makes
// the PIN itself (xp/WpsDevicePin.cpp).
bool MakeDevicePinText(char (&pin)[8]);
