#pragma once
// Searching and editing plain arrays of ProfileRecord (with a separate count). Names are
// compared exactly and case-sensitively; the first match wins.

#include "sim/include/ProfileRecord.h"

// Index of the first record named `name`, or -1.
int FindProfile(const ProfileRecord* records, int count, const char* name);

// Index of the first record that carries the Default bit, or -1.
int FindDefaultProfile(const ProfileRecord* records, int count);

// Sets Default on every record named `name` and clears it on all others.
void MarkDefaultProfile(ProfileRecord* records, int count, const char* name);

// Removes the first record named `name`: its Windows WLAN service profile goes too, later
// records move one place forward (order kept). Returns the new count; an unknown name
// changes nothing and returns `count`.
int DeleteProfile(ProfileRecord* records, int count, const char* name);

// DeleteProfile removes the service profile of the same name through this function; the
// program installs the driver-access library's call at start-up. None is installed by
// default, so nothing is called. Returns the previous one.
using ServiceProfileDeleter = void (*)(const char* profileName);
ServiceProfileDeleter SetServiceProfileDeleter(ServiceProfileDeleter deleter);
