// The soft AP's choice of the connection to share, rule by rule, and the sharing page's
// usable and listed connections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wpsap/SharedConnectionChoice.h"
#include "wpsap/WLanSoft.h"

namespace {

constexpr uint32_t kReal = 0x1;
constexpr uint32_t kConnected = 2;

// The record is filled with 0xCC before the fields are set, so a rule that looks at a field not
// set here meets garbage instead of a convenient zero. Both names must fit their fields, as strcpy
// does not check.
IcsConnectionEntry Entry(const char* name, uint32_t status, uint32_t attributes = kReal, const char* device = "Dev")
{
    IcsConnectionEntry e;
    std::memset(&e, 0xCC, sizeof e);
    std::strcpy(e.connectionName, name);
    std::strcpy(e.deviceName, device);
    e.status = status;
    e.attributes = attributes;
    e.flag = 0;
    return e;
}

TEST(SharedConnectionChoice, RulesInOrder)
{
    // The order matters to the expected indexes. Entries 0 and 1 are connected and real, entry 2
    // is not connected, and entry 3 is connected but lacks the kReal bit.
    const std::vector<IcsConnectionEntry> entries = {
        Entry("Local Area Connection", kConnected),
        Entry("Wireless Network Connection", kConnected),
        Entry("Dial-up", 7),
        Entry("Local Area Connection 2", kConnected, 0),
    };
    // Names are matched as parts of a connection name, and a match by name returns the searched
    // text, not the entry's: "Wireless" finds entry 1 and comes back as "Wireless". Only the last
    // rule returns the entry's full name. It takes the end of the unbroken run from the start: 0
    // and 1 qualify, 2 stops it, so the choice is 1.
    const struct {
        const char* what;
        std::string currentPublic;
        bool autoSelect;
        std::string fastest, own;
        int index;
        std::string name;
    } cases[] = {
        {"current public, connected", "Wireless", false, "Local", "", 1, "Wireless"},
        {"current public skipped when automatic", "Wireless", true, "", "", 1, "Wireless Network Connection"},
        {"current public not connected: the fastest", "Dial-up", false, "Wireless Network", "", 1,
         "Wireless Network"},
        {"fastest's first match not real ends that rule", "Nothing", true, "Connection 2", "Local", 0, "Local"},
        {"the own adapter's connection", "Nothing", true, "", "Wireless", 1, "Wireless"},
        {"leading run of connected, real entries", "Nothing", true, "", "", 1, "Wireless Network Connection"},
    };
    for (const auto& c : cases) {
        SharedConnectionFacts facts;
        // The facts only point at the entries, so the vector has to outlive the call.
        facts.entries = entries.data();
        facts.count = static_cast<int>(entries.size());
        facts.currentPublic = c.currentPublic;
        facts.autoSelect = c.autoSelect;
        facts.fastest = c.fastest;
        facts.ownConnection = c.own;
        const SharedConnectionChoice choice = ChooseSharedConnection(facts);
        EXPECT_EQ(c.index, choice.index) << c.what;
        EXPECT_EQ(c.name, choice.name) << c.what;
    }
}

TEST(SharedConnectionChoice, NothingWhenTheFirstEntryIsNotUsable)
{
    // The run of usable entries has to begin at index 0. The first entry has status 7, so the run
    // is empty and the connected entry behind it is never reached.
    const std::vector<IcsConnectionEntry> entries = {Entry("Dial-up", 7), Entry("Local Area Connection", kConnected)};
    SharedConnectionFacts facts;
    facts.entries = entries.data();
    facts.count = 2;
    facts.autoSelect = true;
    const SharedConnectionChoice choice = ChooseSharedConnection(facts);
    EXPECT_EQ(-1, choice.index);
    EXPECT_EQ("", choice.name);
}

TEST(IcsConnectionRules, UsableAndListed)
{
    // The two answers are independent of each other, and neither needs a connected entry, as the
    // last case with status 7 shows. Both bits of 0x00300000 must be set to make an entry
    // unusable; 0x00100000 alone does not. The own adapter is left out of the list even with " #2"
    // after its device name, so that comparison is not for equality.
    const struct {
        IcsConnectionEntry entry;
        bool usable, listed;
    } cases[] = {
        {Entry("Local Area Connection", kConnected, kReal, "Gigabit Ethernet"), true, true},
        {Entry("1394 Connection", kConnected, kReal, "FireWire Net"), false, true},
        {Entry("Wireless 2", kConnected, kReal, "Microsoft Virtual WiFi Miniport Adapter"), false, false},
        {Entry("Marked", kConnected, 0x00300000u, "Marked Device"), false, true},
        {Entry("Half marked", kConnected, 0x00100000u, "Marked Device"), true, true},
        {Entry("Own", kConnected, kReal, "KVA-4410 Wireless LAN USB Adapter #2"), true, false},
        {Entry("Not connected", 7, kReal, "Modem"), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.usable, IsUsableIcsConnection(c.entry)) << c.entry.connectionName;
        EXPECT_EQ(c.listed, IsListedIcsConnection(c.entry, "KVA-4410 Wireless LAN USB Adapter")) << c.entry.connectionName;
    }
}

} // namespace
