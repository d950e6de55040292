#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "sim/include/ZxlLib.h"

// The client table of the soft-AP general page, worked out from the driver's station list:
// which clients are shown, in which order, and how long each is still kept.

// One row: the AID, the MAC text ("00:1B:77:10:20:30") and the life-time text.
struct ApClientRow {
    int aid = 0;
    std::string mac;
    std::string lifeTime;
};

struct ApClientTable {
    std::vector<ApClientRow> rows; // by AID; equal AIDs in the driver's order
    std::vector<std::string> macsInDriverOrder;
};

// The life time as the table shows it: above one day "h:mm:ss", above a minute "m:ss" (so an
// hour and a half reads 90:00), else the seconds.
std::string FormatClientLifeTime(int seconds);

// Seconds a client is still kept: liveTime minus the whole seconds since its time stamp. A
// stamp later than the list's time counts as no time past.
int ClientLifeTime(int liveTime, unsigned long long stamp, unsigned long long now);

// The table of a station list that ZX_AP_GetStationList filled into `list` (`listSize`
// bytes) with its entry size, first entry and time. The 64 entries are walked by the entry
// size, but never past the end of the list: an entry that would not fit ends the walk.
ApClientTable BuildApClientTable(const void* list, size_t listSize, int entrySize, const void* firstEntry,
                                 unsigned long long now, int liveTime);
