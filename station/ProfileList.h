#pragma once
// Searching and editing plain arrays of ProfileRecord (with a separate count). Names are
// compared exactly and case-sensitively; the first match wins.

#include "sim/include/ProfileRecord.h"

// Index of the first record named `name`, or -1.
int FindProfile(const ProfileRecord* records, int count, const char* name);

// Index of the first record that carries the Default bit, or -1.
int FindDefaultProfile(const ProfileRecord* records, int count);

// Sets Default on every record named `name` and clears it on all others. For a fixed name
// (a profile the program makes itself); a record the user chose is marked by its place.
void MarkDefaultProfile(ProfileRecord* records, int count, const char* name);

// Sets Default on records[index] alone and clears it on all others, so that where names repeat
// the other records of its name are not marked too. An index outside the list changes nothing.
void MarkDefaultProfileAt(ProfileRecord* records, int count, int index);

// Removes the first record named `name`: its Windows WLAN service profile goes too, later
// records move one place forward (order kept). Returns the new count; an unknown name
// changes nothing and returns `count`.
int DeleteProfile(ProfileRecord* records, int count, const char* name);

// The same for the record at `index`; an index outside the list changes nothing.
int DeleteProfileAt(ProfileRecord* records, int count, int index);

// Names are unique as the program stores them, but an earlier version's store or a hand edit
// may hold several records of one name (twins). A row or an editor that stands for one of them
// names it by its twin place: how many records of its name come before it in the list. Unlike
// an index, the place stays right while records of other names come and go.

// The twin place of records[index]; -1 for an index outside the list.
int ProfileTwinPlace(const ProfileRecord* records, int count, int index);

// Index of the record named `name` at that twin place, or -1.
int FindProfileTwin(const ProfileRecord* records, int count, const char* name, int place);

// DeleteProfile removes the service profile of the same name through this function; the
// program installs the driver-access library's call at start-up. None is installed by
// default, so nothing is called. Returns the previous one.
using ServiceProfileDeleter = void (*)(const char* profileName);
ServiceProfileDeleter SetServiceProfileDeleter(ServiceProfileDeleter deleter);
