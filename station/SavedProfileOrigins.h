#pragma once
// Which stored record each record of a list being saved was loaded from, decided from what the
// records hold. The save needs it to give each record its own key value (the one beside the
// place it was loaded from, station/StoredProfileKeys.h): after a delete or a move the places
// have shifted, and two records of one identity (same name, SSID and network kind) may each
// hold a key value of their own, one of which this user may not be able to open.
//
// A record comes from a stored record of its identity only. Among several, the list is matched
// in rounds, each taking the saved records in order and giving each the first stored record not
// yet taken that fits:
// 1. the same secrets (as the load put them back; none counts as the same) and the same stored
//    bytes: an untouched record, wherever it moved;
// 2. the same stored bytes: its secrets were cleared or typed anew;
// 3. the same secrets: other fields changed, the default flag above all;
// 4. any record of its identity, in order.
// So a record loaded without its secrets (its key value does not open) never takes the place of
// a twin whose key opens, which would leave its own key value behind and hand it the twin's.
#include <vector>

struct ProfileOriginFacts {
    // Records share a number when they hold the same thing; the numbers mean nothing else.
    int identity = 0;
    int secrets = 0; // 0: none
    int content = 0; // the stored value: secret bytes zero
};

// For each saved record the index of the stored record it was loaded from, or -1 for none (a
// record new to the store, or more records of one identity than were stored).
std::vector<int> SavedProfileOrigins(const std::vector<ProfileOriginFacts>& stored,
                                     const std::vector<ProfileOriginFacts>& saved);
