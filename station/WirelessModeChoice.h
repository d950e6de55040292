#pragma once
// The wireless-mode choices of the available-network page: which entries an adapter's
// supported set offers, which one is selected, and what each mode code programs.

#include <vector>

#include "classlib/CString.h"

enum { kWirelessModeTableSize = 7 };

struct WirelessModeEntry {
    CString text;
    int code;
};

// Entries for the supported set (bits 1 b, 2 g, 4 a, 8 n at 2.4 GHz, 0x10 n at 5 GHz) and the
// index to select for the current mode (-1: none).
int BuildWirelessModeEntries(int supported, int currentMode, std::vector<WirelessModeEntry>& entries);

// The five ZX_EnableWirelessMode flags of a mode code (a, b, g, n24, n5 in call order);
// false for a code outside 0..6.
bool WirelessModeFlags(int code, int flags[5]);
