#pragma once
// Which of the stored values Profile0 ... Profile999 make the profile list, decided from the
// values alone. The load and the save both follow it, so that a save knows exactly which
// stored values the list held and touches no other:
// - the values are taken in number order; a missing number does not end the list;
// - a value that cannot be read as a profile (other magic or version, too short or too long,
//   not binary) is left out, and its last-entry mark, not to be trusted, ends nothing;
// - a readable value with the last-entry mark ends the list; readable values after it are
//   leftovers of a longer list that was not wholly removed;
// - the list holds `capacity` values; readable values beyond that are still part of it.
#include <vector>

struct StoredListValueFacts {
    bool readable = false;
    bool lastEntry = false; // meaningful only when readable
};

enum class StoredListFate {
    Listed, // loaded into the list; a save replaces it with the list it is given
    BeyondCapacity, // part of the list but not loaded; a save keeps it after the new list
    AfterLastEntry, // not loaded; a save keeps it aside
    Unreadable // not loaded; a save keeps it aside
};

// One fate per value, in the same (number) order.
std::vector<StoredListFate> ClassifyStoredList(const std::vector<StoredListValueFacts>& values, int capacity);
