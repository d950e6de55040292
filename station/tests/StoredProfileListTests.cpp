// The rule that says which stored values make the profile list: a table of stored lists, each
// value written as R (readable), L (readable, last-entry mark) or U (unreadable), and the fate
// the load and the save give each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/StoredProfileList.h"

namespace {

std::vector<StoredListValueFacts> Facts(const std::string& values)
{
    std::vector<StoredListValueFacts> facts;
    for (char c : values) facts.push_back({c != 'U', c == 'L'});
    return facts;
}

// Listed -> "l", BeyondCapacity -> "b", AfterLastEntry -> "a", Unreadable -> "u".
std::string Fates(const std::vector<StoredListFate>& fates)
{
    std::string text;
    for (StoredListFate fate : fates) {
        switch (fate) {
        case StoredListFate::Listed:
            text += 'l';
            break;
        case StoredListFate::BeyondCapacity:
            text += 'b';
            break;
        case StoredListFate::AfterLastEntry:
            text += 'a';
            break;
        case StoredListFate::Unreadable:
            text += 'u';
            break;
        }
    }
    return text;
}

} // namespace

TEST(StoredProfileList, EachValueGetsTheFateOfItsPlace)
{
    struct Case {
        const char* values;
        int capacity;
        const char* fates;
    };
    const Case cases[] = {
        {"", 100, ""},
        {"RRL", 100, "lll"},
        {"RLR", 100, "lla"},
        {"RLRL", 100, "llaa"},
        {"RUL", 100, "lul"},
        {"RUR", 100, "lul"}, // no mark at all: every readable value is listed
        {"UUU", 100, "uuu"},
        {"LUR", 100, "lua"}, // an unreadable value after the end is still unreadable
        {"RRRRL", 3, "lllbb"},
        {"RRRLR", 3, "lllba"}, // the mark of a value beyond capacity still ends the list
        {"RRLR", 3, "llla"},
        {"RURUL", 2, "lulub"},
        {"RR", 0, "bb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fates, Fates(ClassifyStoredList(Facts(c.values), c.capacity))) << c.values << " / " << c.capacity;
}
