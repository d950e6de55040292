/*
 * Turns an adapter's supported-mode bits into list entries with a selection, and a chosen entry's
 * code into five driver flags.
 */
#include "station/WirelessModeChoice.h"

int BuildWirelessModeEntries(int supported, int currentMode, std::vector<WirelessModeEntry>& entries)
{
    entries.clear();
    const bool bg = (supported & 3) != 0;
    if (bg && (supported & 4))
        entries.push_back({"Auto", 0});
    else if (bg)
        entries.push_back({"802.11b/g", 0});
    // Stays -1 when 802.11b is not offered. For supported 7 the entries are Auto, 802.11b and
    // 802.11a, so mode 1 selects index 1.
    int bIndex = -1;
    if (supported & 1) {
        bIndex = static_cast<int>(entries.size());
        entries.push_back({"802.11b", 1});
    }
    if (supported & 4) entries.push_back({"802.11a", 3});
    if (supported & 8) {
        entries.push_back({"802.11n/g (20 Mhz)", 4});
        entries.push_back({"802.11n/g (20/40 Mhz)", 5});
    }
    if (supported & 0x10) entries.push_back({"802.11n/a", 6});

    if (currentMode == 1 && bIndex >= 0) return bIndex;
    // With b or g supported, the remaining modes select the first entry; the search by code below
    // serves adapters without them.
    if (bg || currentMode > 6) return entries.empty() ? -1 : 0;
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].code == currentMode) return static_cast<int>(k);
    return -1;
}

bool WirelessModeFlags(int code, int flags[5])
{
    // Indexed by mode code. Codes 4 and 5 share the same flags, so the channel width is not
    // expressed here.
    static const int kFlags[kWirelessModeTableSize][5] = {
        {1, 1, 1, 1, 1}, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}, {1, 0, 0, 0, 0},
        {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {1, 0, 0, 0, 1},
    };
    if (code < 0 || code >= kWirelessModeTableSize) return false;
    for (int k = 0; k < 5; ++k) flags[k] = kFlags[code][k];
    return true;
}
