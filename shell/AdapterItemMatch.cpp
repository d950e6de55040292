/*
 * Ranks each item's text against the description in one pass and keeps the best.
 */
#include "AdapterItemMatch.h"

namespace {

// Higher is better; 0 is no match.
int MatchRank(const AdapterItemFacts& item, const std::string& description)
{
    if (item.text.empty() || description.compare(0, item.text.size(), item.text) != 0) return 0;
    const bool whole = item.text.size() == description.size();
    // Ranks run from 1 (begins it, not usable) to 4 (whole and usable); an unusable whole match,
    // 3, still beats a usable beginning, 2.
    return 1 + (whole ? 2 : 0) + (item.usable ? 1 : 0);
}

} // namespace

int MatchAdapterItem(const std::vector<AdapterItemFacts>& items, const std::string& description)
{
    if (description.empty()) return -1;
    int best = -1;
    int bestRank = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const int rank = MatchRank(items[i], description);
        // Strictly greater, so rank 0 is never taken.
        if (rank > bestRank) {
            best = static_cast<int>(i);
            bestRank = rank;
        }
    }
    return best;
}
