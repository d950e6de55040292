/*
 * Walks the stored values once and gives each a fate, carrying along only the end mark and the
 * number listed.
 */
#include "StoredProfileList.h"

std::vector<StoredListFate> ClassifyStoredList(const std::vector<StoredListValueFacts>& values, int capacity)
{
    std::vector<StoredListFate> fates;
    fates.reserve(values.size());
    bool ended = false;
    int listed = 0;
    for (const StoredListValueFacts& value : values) {
        if (!value.readable) {
            fates.push_back(StoredListFate::Unreadable);
            continue;
        }
        if (ended) {
            fates.push_back(StoredListFate::AfterLastEntry);
            continue;
        }
        if (listed < capacity) {
            fates.push_back(StoredListFate::Listed);
            ++listed;
        } else {
            fates.push_back(StoredListFate::BeyondCapacity);
        }
        // Set beyond the capacity too: with capacity 1, three readable values, the second marked
        // last, become Listed, BeyondCapacity and AfterLastEntry.
        ended = value.lastEntry;
    }
    return fates;
}
