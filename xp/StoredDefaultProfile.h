#pragma once
#include "sim/include/ProfileRecord.h"

// The stored default profile, read afresh from the store: the list is loaded, the first record
// with the Default bit found and copied out, all under the store lock, so callers on the user
// interface, the pipe server and the driver library's threads each get a whole record and none
// keeps a pointer into a list another thread reloads. False (and *out untouched) when no
// stored record is the default.
bool GetStoredDefaultProfile(ProfileRecord* out);
