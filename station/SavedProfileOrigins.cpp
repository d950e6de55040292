/*
 * Pairs each saved record with at most one stored record by running the same greedy search four
 * times, from the strictest test to the loosest.
 */
#include "SavedProfileOrigins.h"

#include <cstddef>

std::vector<int> SavedProfileOrigins(const std::vector<ProfileOriginFacts>& stored,
                                     const std::vector<ProfileOriginFacts>& saved)
{
    std::vector<int> origins(saved.size(), -1);
    std::vector<bool> taken(stored.size(), false);
    // With stored twins of secrets 0 and 5 and one saved record of secrets 5, the first round
    // skips index 0 and takes 1; the loosest test alone would take 0.
    auto round = [&](bool sameSecrets, bool sameContent) {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (origins[i] >= 0) continue;
            const ProfileOriginFacts& record = saved[i];
            for (size_t j = 0; j < stored.size(); ++j) {
                const ProfileOriginFacts& from = stored[j];
                if (taken[j] || from.identity != record.identity) continue;
                if (sameSecrets && from.secrets != record.secrets) continue;
                if (sameContent && from.content != record.content) continue;
                origins[i] = static_cast<int>(j);
                taken[j] = true;
                break;
            }
        }
    };
    round(true, true);
    round(false, true);
    round(true, false);
    round(false, false);
    return origins;
}
