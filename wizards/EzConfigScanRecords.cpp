/*
 * Reduces a site survey to the infrastructure records of one network name and sorts what remains.
 */
#include "EzConfigScanRecords.h"

#include <cstring>

#include "station/SurveyRecords.h"

// `kept` needs room for the smaller of `count` and 128 records; a count of zero or less returns 0.
int KeepEzSetupRecords(const SiteSurveyRecord* found, int count, const char* ssid, SiteSurveyRecord* kept)
{
    if (count > kEzScanCapacity) count = kEzScanCapacity;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const SiteSurveyRecord& r = found[i];
        if (r.bssType != 1) continue;
        // Must come before strcmp, which would read past a name field that has no terminator.
        if (strnlen(r.ssid, sizeof r.ssid) == sizeof r.ssid) continue; // not a terminated name
        if (std::strcmp(r.ssid, ssid) != 0) continue;
        kept[n++] = r;
    }
    if (n > 1) SortSurveyList(kept, 0, n - 1);
    return n;
}
