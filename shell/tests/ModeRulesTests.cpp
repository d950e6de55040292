// The pure rules behind the mode workers and the tab rebuilds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/OsVersion.h"
#include "shell/BraceGuid.h"
#include "shell/SharingSteps.h"
#include "shell/TabPlan.h"

namespace {

TEST(BraceGuidRule, TakesOnlyTheRegistrysBraceForm)
{
    // Both letter cases pass. The rejected texts are mostly near misses: one has its last hyphen a
    // place late but keeps the right length, another ends in a quote where the brace belongs, and
    // one carries extra text after a valid form.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}", true},
        {"{6b3d2a10-4410-4c1e-9a7b-0d1e2f304410}", true},
        {"abc", false},
        {"", false},
        {nullptr, false},
        {"6B3D2A10-4410-4C1E-9A7B-0D1E2F304410", false},
        {"{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410} & x", false},
        {"{6B3D2A10-4410-4C1E-9A7B-0D1E2F30441G}", false},
        {"{6B3D2A10-4410-4C1E-9A7B0-D1E2F304410}", false},
        {"{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410\"", false},
        {"{6B3D2A10 4410-4C1E-9A7B-0D1E2F304410}", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.valid, IsBraceGuid(c.text)) << (c.text ? c.text : "null");
}

// Bytes not written here stay 0xCC, so a rule that reads some other field or record meets junk and
// not a convenient zero. The texts are copied unchecked and must fit their fields.
IpInformationBlock Block(const char* firstAddress, const char* description, const char* secondAddress)
{
    IpInformationBlock block;
    std::memset(&block, 0xCC, sizeof block);
    std::strcpy(block.adapter[0].address, firstAddress);
    std::strcpy(block.adapter[0].description, description);
    std::strcpy(block.adapter[1].address, secondAddress);
    return block;
}

TEST(SoftApAddressRule, TheVirtualAdaptersRecordGivesWayToTheSecondFromWindows7On)
{
    const struct {
        const char* description;
        int os;
        const char* expected;
    } cases[] = {
        {"Virtual WiFi Miniport Adapter", kOsWin7X86, "10.0.0.2"},
        {"Virtual WiFi Miniport Adapter", kOsWin7X64, "10.0.0.2"},
        {"Virtual WiFi Miniport Adapter", kOsVistaX64, "192.168.100.1"},
        {"KVA-4410 Wireless LAN USB Adapter", kOsWin7X64, "192.168.100.1"},
        {"virtual wifi", kOsWin7X64, "192.168.100.1"},
    };
    for (const auto& c : cases) {
        const IpInformationBlock block = Block("192.168.100.1", c.description, "10.0.0.2");
        EXPECT_STREQ(c.expected, CurrentAddressOf(block, c.os)) << c.description << " " << c.os;
    }
    // A record without a terminator is read within its field.
    IpInformationBlock block = Block("", "x", "");
    std::memset(block.adapter[0].address, '7', sizeof block.adapter[0].address);
    // No zero byte ends the sevens, so the length has to come from the field's size.
    EXPECT_EQ(20, CurrentAddressOf(block, kOsWin7X64).GetLength());
}

using Tabs = std::vector<SetViewTab>;

TEST(StationTabPlanRule, FollowsZeroConfigTheSwitchesAndTheHostedNetwork)
{
    using T = SetViewTab;
    const Tabs always = {T::AvailableNetwork, T::Advanced, T::Status, T::Statistics};
    // Puts the four tabs common to all cases between a head and a tail. The plain case thus comes
    // to 2 + 4 + 2 = 8 tabs.
    auto plan = [&](Tabs head, Tabs tail) {
        head.insert(head.end(), always.begin(), always.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    StationTabFacts plain;
    plain.xpOrLater = true;
    EXPECT_EQ(plan({T::General, T::Profile}, {T::NormalSC, T::NetworkProperty}), StationTabPlan(plain));

    StationTabFacts zeroConfig = plain;
    zeroConfig.zeroConfigRunning = true;
    EXPECT_EQ(plan({T::General}, {T::NormalSC, T::NetworkProperty}), StationTabPlan(zeroConfig));

    // Zero config is still running here, but before XP it does not remove the Profile tab.
    StationTabFacts beforeXp = zeroConfig;
    beforeXp.xpOrLater = false;
    EXPECT_EQ(plan({T::General, T::Profile}, {T::NormalSC, T::NetworkProperty}), StationTabPlan(beforeXp));

    // Keeping the first tab takes General out of the plan, because that tab already stands in the
    // view. The optional pages all go between the common tabs and the editor, and the hosted
    // network's tab comes directly before the editor.
    StationTabFacts everything = plain;
    everything.keepsFirstTab = true;
    everything.ezConfigShown = everything.simpleConfigShown = everything.debugPageShown = true;
    everything.hostedNetworkEnabled = true;
    EXPECT_EQ(
        plan({T::Profile}, {T::EzConfig, T::SimpleConfig, T::NormalSC, T::DbgWnd, T::VirtualWiFi, T::NetworkProperty}),
        StationTabPlan(everything));
}

TEST(ApTabPlanRule, WdsOrSharingBetweenStatisticsAndTheFilter)
{
    using T = SetViewTab;
    // WDS wins when sharing is possible as well. Without WDS the sharing tab needs both XP or
    // later and its own switch; the last two rows each lack one of them.
    const struct {
        bool wds, xp, ics;
        Tabs middle;
    } cases[] = {{true, true, true, {T::Wds}},
                 {false, true, true, {T::Ics}},
                 {false, false, true, {}},
                 {false, true, false, {}}};
    for (const auto& c : cases) {
        ApTabFacts facts;
        facts.wds = c.wds;
        facts.xpOrLater = c.xp;
        facts.icsPageShown = c.ics;
        Tabs expected = {T::ApGeneral, T::ApAdvanced, T::Statistics};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back(T::MacFilter);
        expected.push_back(T::NetworkProperty);
        // Comparing whole vectors checks the order as well as the content, including the filter
        // and the editor at the end.
        EXPECT_EQ(expected, ApTabPlan(facts)) << c.wds << c.xp << c.ics;
    }
}

TEST(MeshTabPlanRule, MapHasTheSoftApGeneralPage)
{
    using T = SetViewTab;
    EXPECT_EQ((Tabs{T::MapGeneral, T::AvailableNetwork, T::MacFilter}), MeshTabPlan(2));
    // Role 4 is none of the three roles the mesh commands set, and it gets the ordinary mesh page
    // like 1 and 3.
    for (int role : {1, 3, 4}) EXPECT_EQ((Tabs{T::MeshGeneral, T::AvailableNetwork, T::MacFilter}), MeshTabPlan(role));
}

} // namespace
