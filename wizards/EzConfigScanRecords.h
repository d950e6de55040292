#pragma once
// The access points the selection page lists: infrastructure records of exactly the set-up
// network's name, sorted by channel.
#include "sim/include/ZxlLib.h"

enum { kEzScanCapacity = 128, kEzScanAttempts = 3 };

// Copies, in order, the records of `found` (count as the library reported it, cut to the
// capacity) that are infrastructure and carry exactly `ssid` into `kept`; sorts them when
// there is more than one. Returns the number kept.
int KeepEzSetupRecords(const SiteSurveyRecord* found, int count, const char* ssid, SiteSurveyRecord* kept);
