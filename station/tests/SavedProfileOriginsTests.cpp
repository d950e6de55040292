// The rule that says which stored record each record of a saved list was loaded from: a table
// of stored lists and the lists saved after a change. Each record is written as three letters:
// its identity (name, SSID and kind: "B"), its secrets ("-" none: its key value does not open;
// a digit for the secrets it holds) and its stored bytes ("b"). The expected origins are the
// stored records' positions, "-" for none.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "station/SavedProfileOrigins.h"

namespace {

std::vector<ProfileOriginFacts> Facts(const std::string& records)
{
    std::vector<ProfileOriginFacts> facts;
    std::istringstream words(records);
    std::string word;
    while (words >> word) {
        ProfileOriginFacts f;
        f.identity = word[0];
        f.secrets = word[1] == '-' ? 0 : word[1];
        f.content = word[2];
        facts.push_back(f);
    }
    return facts;
}

std::string Origins(const std::vector<int>& origins)
{
    std::string text;
    for (int origin : origins) text += origin < 0 ? '-' : static_cast<char>('0' + origin);
    return text;
}

} // namespace

TEST(SavedProfileOrigins, EachSavedRecordFindsTheStoredRecordItWasLoadedFrom)
{
    struct Case {
        const char* what;
        const char* stored;
        const char* saved;
        const char* origins;
    };
    const Case cases[] = {
        {"saved as loaded", "A1a B-b B2c", "A1a B-b B2c", "012"},
        {"nothing saved", "A1a B-b", "", ""},
        {"a delete above the twins", "A1a B-b B2c", "B-b B2c", "12"},
        {"a delete of the locked first twin", "A1a B-b B2c", "A1a B2c", "02"},
        // In order, the locked twin would take the place of the deleted one and drop its key.
        {"a delete of the first twin, whose key opens", "A1a B2b B-c", "A1a B-c", "02"},
        {"the twins swap places", "B-b B2c", "B2c B-b", "10"},
        {"both twins change fields, as at a change of default", "B-b B2c", "B-x B2y", "01"},
        {"the keyed twin moves up as the default moves", "B-b B2c", "B2y B-x", "10"},
        {"two locked twins swap places", "B-b B-c", "B-c B-b", "10"},
        {"twins alike but for their secrets swap places", "B-b B2b", "B2b B-b", "10"},
        {"a locked twin's first copy deleted", "B-b B-b", "B-b", "0"},
        {"the locked twin takes a new key", "B-b B2c", "B3b B2c", "01"},
        {"the keyed twin's secrets cleared", "B-b B2c", "B-b B-c", "01"},
        {"the keyed twin's secrets cleared, the locked one deleted", "B-b B2c", "B-c", "1"},
        {"the keyed twin takes a new key while moving", "B-b B2c", "B3c B-b", "10"},
        {"both twins changed in every way", "B-b B2c", "B5x B6y", "01"},
        {"copies of one profile sharing its secrets", "B1b B1b C2c", "B1b B1b C2c", "012"},
        {"a profile added", "A1a", "A1a B2b", "0-"},
        {"a profile renamed", "A1a", "C1a", "-"},
        {"more records of a profile than were stored", "B1b", "B1b B1b", "0-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.origins, Origins(SavedProfileOrigins(Facts(c.stored), Facts(c.saved)))) << c.what;
}
