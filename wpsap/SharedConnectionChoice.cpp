#include "SharedConnectionChoice.h"

#include <cstring>

namespace {
constexpr uint32_t kStatusConnected = 2;

std::string NameOf(const IcsConnectionEntry& entry)
{
    return std::string(entry.connectionName, strnlen(entry.connectionName, sizeof entry.connectionName));
}

bool Contains(const IcsConnectionEntry& entry, const std::string& text)
{
    return NameOf(entry).find(text) != std::string::npos;
}

bool ConnectedAndReal(const IcsConnectionEntry& entry)
{
    return entry.status == kStatusConnected && entry.attributes != 0;
}

// The first entry whose name contains `name` decides: chosen when connected and real.
int FindByName(const SharedConnectionFacts& facts, const std::string& name)
{
    if (name.empty()) return -1;
    for (int i = 0; i < facts.count; ++i) {
        if (!Contains(facts.entries[i], name)) continue;
        return ConnectedAndReal(facts.entries[i]) ? i : -1;
    }
    return -1;
}
} // namespace

SharedConnectionChoice ChooseSharedConnection(const SharedConnectionFacts& facts)
{
    SharedConnectionChoice choice;
    if (!facts.autoSelect) {
        for (int i = 0; i < facts.count; ++i) {
            if (Contains(facts.entries[i], facts.currentPublic) && facts.entries[i].status == kStatusConnected) {
                choice.index = i;
                choice.name = facts.currentPublic;
                return choice;
            }
        }
    }
    for (const std::string* name : {&facts.fastest, &facts.ownConnection}) {
        choice.index = FindByName(facts, *name);
        if (choice.index >= 0) {
            choice.name = *name;
            return choice;
        }
    }
    for (int i = 0; i < facts.count && ConnectedAndReal(facts.entries[i]); ++i) choice.index = i;
    if (choice.index >= 0) choice.name = NameOf(facts.entries[choice.index]);
    return choice;
}
