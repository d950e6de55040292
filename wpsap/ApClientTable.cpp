/*
 * Turns the driver's raw station list into sorted text rows. BuildApClientTable walks the entries
 * by byte offset, skips those not both valid and associated, and passes the rest through
 * ClientLifeTime and FormatClientLifeTime. The current time comes in as an argument, so the result
 * depends on the arguments alone.
 */
#include "ApClientTable.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr unsigned long long kStampUnitsPerSecond = 10000000ull; // 100-ns units
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// The fields the table reads end with the 64-bit time stamp at byte 16.
constexpr size_t kEntryBytesRead = 24;

std::string MacText(const unsigned char* mac)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}
} // namespace

std::string FormatClientLifeTime(int t)
{
    char text[48];
    // The limits themselves stay in the lower form: 60 reads "60" and 61 reads "1:01"; 86400 reads
    // "1440:00" and 86401 reads "24:00:01". A negative time is written as a plain number.
    if (t > kSecondsPerDay)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", t / kSecondsPerHour, (t % kSecondsPerHour) / kSecondsPerMinute,
                      (t % kSecondsPerHour) % kSecondsPerMinute);
    else if (t > kSecondsPerMinute)
        std::snprintf(text, sizeof text, "%d:%02d", t / kSecondsPerMinute, t % kSecondsPerMinute);
    else
        std::snprintf(text, sizeof text, "%d", t);
    return text;
}

int ClientLifeTime(int liveTime, unsigned long long stamp, unsigned long long now)
{
    // The comparison comes first because the unsigned subtraction would wrap. With liveTime 300
    // and a stamp 450000000 units old, 45 seconds are past and 255 remain; an overdue client gives
    // a negative result.
    const unsigned long long past = stamp > now ? 0 : (now - stamp) / kStampUnitsPerSecond;
    return static_cast<int>(static_cast<long long>(liveTime) - static_cast<long long>(past));
}

ApClientTable BuildApClientTable(const void* list, size_t listSize, int entrySize, const void* firstEntry,
                                 unsigned long long now, int liveTime)
{
    ApClientTable table;
    const auto* begin = static_cast<const unsigned char*>(list);
    const auto* first = static_cast<const unsigned char*>(firstEntry);
    if (!begin || !first || first < begin || entrySize <= 0) return table;
    const size_t firstOffset = static_cast<size_t>(first - begin);
    for (int i = 0; i < kApStationListEntries; ++i) {
        const size_t offset = firstOffset + static_cast<size_t>(i) * static_cast<size_t>(entrySize);
        // Testing the offset first keeps the subtraction from wrapping. In a 100-byte list an
        // entry at 80 has only 20 bytes left, so the walk stops.
        if (offset > listSize || listSize - offset < kEntryBytesRead) break;
        ApStationEntry entry;
        std::memset(&entry, 0, sizeof entry);
        std::memcpy(&entry, begin + offset, kEntryBytesRead);
        if (!entry.valid || !entry.associated) continue;
        ApClientRow row;
        row.aid = entry.aid;
        row.mac = MacText(entry.mac);
        row.lifeTime = FormatClientLifeTime(ClientLifeTime(liveTime, entry.timeStamp, now));
        table.macsInDriverOrder.push_back(row.mac);
        // Before the first row with a greater AID: equal AIDs go after the rows already there.
        auto at = table.rows.begin();
        while (at != table.rows.end() && at->aid <= row.aid) ++at;
        table.rows.insert(at, row);
    }
    return table;
}
