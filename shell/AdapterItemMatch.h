#pragma once
#include <string>
#include <vector>

// Which tree item stands for the adapter that was started last. Kept apart from the tree so that
// the rule can be checked on its own.
//
// Windows names a further unit of one model after the first ("... Adapter #2"), and a unit that
// has gone stays listed as removed, usually before the new one: its text then begins the started
// adapter's description. So an item whose text is the whole description comes before one whose
// text only begins it (item texts may be cut short of the description), and within each, an item
// that can be started (listed, not removed or disabled) before one that cannot. Ties go to the
// item seen first.

struct AdapterItemFacts {
    std::string text;
    bool usable = false; // an adapter that is listed and not removed or disabled
};

// The index of the item that stands for `description`, or -1: none when the description is empty
// (no adapter was started yet) or no item's text begins it.
int MatchAdapterItem(const std::vector<AdapterItemFacts>& items, const std::string& description);
