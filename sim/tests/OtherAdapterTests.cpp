// Further adapters of the computer ([OtherAdapter:] sections): their place in the adapter
// list and the tree, their device records, and which index starts the simulated adapter.

#include "AdapterTree.h"

#include <cstring>
#include <vector>

namespace {
// The tests load scenarios with further adapters and look at them through the adapter list, the
// tree, the device records and the choice of the default adapter. ReadAdapterList fetches the list
// afresh on each call, because an unplug, a replug or a new scenario changes it. A list index is a
// position among the adapters listed at that moment, so it can mean another adapter after such a
// change. Choosing an index and starting the adapter are separate steps, and a choice can succeed
// where the start then fails.
AdapterListRecord ReadAdapterList()
{
    AdapterListRecord list;
    // Filled with a non-zero pattern so that slots found zero later were really cleared by the
    // library.
    std::memset(&list, 0xCC, sizeof list);
    EXPECT_TRUE(ZXL(ZX_GetAdapterList)(&list, 0));
    return list;
}
} // namespace

TEST_F(SimTest, OtherAdaptersAreListedInFileOrderAroundTheSimulatedOne)
{
    ASSERT_TRUE(Load(WriteScenario("three", kThreeAdapters))) << ScenarioError();

    const AdapterListRecord list = ReadAdapterList();
    struct Expected {
        const char* description;
        const char* guid;
        const char* driverFile;
        uint8_t unusable;
    } const expected[] = {
        {"Old USB Adapter", kRemovedGuid, "zxx431u.sys", 1},
        {"KVA-4410 Wireless LAN USB Adapter", kSimGuid, "zxx432u.sys", 0},
        {"Spare", kSpareGuid, "zxx432u.sys", 0},
    };
    // Stops here on a wrong count, as the rows below are compared by position.
    ASSERT_EQ(list.count, 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(list.descriptions[i], expected[i].description);
        EXPECT_STREQ(list.guidNames[i], expected[i].guid);
        EXPECT_STREQ(list.driverFileNames[i], expected[i].driverFile);
        EXPECT_EQ(list.unusable[i], expected[i].unusable);
    }
    EXPECT_EQ(list.unusable[3], 0) << "unused slots are zero";
    EXPECT_EQ(list.guidNames[3][0], 0);

    // The tree holds the same adapters in the same order; each item's device record names the
    // adapter of the same list index (the program maps items to indexes by that name).
    AdapterTree tree;
    ASSERT_EQ(tree.Show(), 3);
    const std::vector<TreeItem> items = tree.Children();
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text, expected[i].description);
        // An unusable adapter carries the second overlay image in the tree; a usable one has no
        // overlay bits.
        EXPECT_EQ(items[i].overlay, expected[i].unusable ? static_cast<UINT>(INDEXTOOVERLAYMASK(2)) : 0u);
        const DeviceInfoRecord* record = DEVLIST(GetDeviceInfo)(items[i].key);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->adapterName, expected[i].guid);
        EXPECT_STREQ(record->description, expected[i].description);
        EXPECT_EQ(record->key, static_cast<uint32_t>(items[i].key));
        // The flag from the list shows up here as the device state: 1 becomes Disabled, 0 becomes
        // Present.
        EXPECT_EQ(record->state, expected[i].unusable ? DeviceState::Disabled : DeviceState::Present);
    }
    EXPECT_EQ(items[1].key, 1) << "the simulated adapter keeps key 1";
    EXPECT_EQ(DEVLIST(GetDeviceInfo)(4), nullptr) << "no fourth adapter";
    // Keys are not list positions: position 0 holds an adapter, but key 0 finds none.
    EXPECT_EQ(DEVLIST(GetDeviceInfo)(0), nullptr);

    // A record handed out keeps its adapter when another one is asked for.
    const DeviceInfoRecord* first = DEVLIST(GetDeviceInfo)(items[0].key);
    // If all records shared one buffer, this call would put the simulated adapter's name where
    // first points.
    DEVLIST(GetDeviceInfo)(items[1].key);
    EXPECT_STREQ(first->adapterName, kRemovedGuid);
}

TEST_F(SimTest, OnlyTheSimulatedAdaptersIndexStartsIt)
{
    ASSERT_TRUE(Load(WriteScenario("three", kThreeAdapters))) << ScenarioError();
    struct Case {
        int index;
        bool selected;
        bool starts;
    } const cases[] = {
        {0, true, false}, // the removed adapter
        {2, true, false}, // a working adapter that is not the simulated one
        {3, false, false}, // past the list: the earlier choice stays
        {-1, false, false}, {1, true, true}, // the simulated adapter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Without this, the failure line of an earlier row would still be found in the row that
        // starts.
        ClearJournal();
        EXPECT_EQ(ZXL(ZX_SetDefaultAdapterIndex)(c.index) != 0, c.selected);
        EXPECT_EQ(ZXL(ZX_Initialize)(0) != 0, c.starts);
        // The journal has to name the reason exactly when the start fails.
        EXPECT_EQ(Journal("# initialize failed: the selected adapter is not the simulated one").empty(), c.starts);
    }
    // The last row started the adapter, which now runs without a link.
    int state = 0;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::NotAssociated);
}

TEST_F(SimTest, OtherAdaptersStayListedWhileTheSimulatedOneIsUnplugged)
{
    ASSERT_TRUE(Load(WriteScenario("three", kThreeAdapters))) << ScenarioError();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("unplug"));

    const AdapterListRecord list = ReadAdapterList();
    // The simulated adapter leaves no gap: the spare one moves up from index 2 to 1, and index 2
    // no longer exists.
    ASSERT_EQ(list.count, 2u);
    EXPECT_STREQ(list.guidNames[0], kRemovedGuid);
    EXPECT_STREQ(list.guidNames[1], kSpareGuid);
    AdapterTree tree;
    EXPECT_EQ(tree.Show(), 2);
    EXPECT_TRUE(ZXL(ZX_SetDefaultAdapterIndex)(1));
    EXPECT_FALSE(ZXL(ZX_Initialize)(0)) << "index 1 is now the spare adapter";
    EXPECT_FALSE(ZXL(ZX_SetDefaultAdapterIndex)(2));

    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("replug"));
    EXPECT_EQ(ReadAdapterList().count, 3u);
    // The simulated adapter is back in its old place, so the index that just meant the spare one
    // starts it again.
    ASSERT_TRUE(ZXL(ZX_SetDefaultAdapterIndex)(1));
    EXPECT_TRUE(ZXL(ZX_Initialize)(0));
}

TEST_F(SimTest, WithoutAnAdapterSectionTheSimulatedAdapterComesFirst)
{
    // With no [Adapter] section to mark a place, the simulated adapter goes ahead of the first
    // section in the file.
    ASSERT_TRUE(Load(WriteScenario("first", "[OtherAdapter:Old]\nGuid = {11111111-2222-3333-4444-555555555555}\n"
                                            "Removed = 1\n")))
        << ScenarioError();
    const AdapterListRecord list = ReadAdapterList();
    ASSERT_EQ(list.count, 2u);
    EXPECT_STREQ(list.guidNames[0], kSimGuid);
    EXPECT_STREQ(list.guidNames[1], kRemovedGuid);
}

TEST_F(SimTest, BadOtherAdapterSectionsAreNamed)
{
    struct Case {
        const char* label;
        const char* text;
        const char* expected;
        int line;
    } const cases[] = {
        {"no Guid", "[OtherAdapter:A]\nRemoved = 1\n", "[OtherAdapter:A] has no Guid", 1},
        {"bad Guid", "[OtherAdapter:A]\nGuid = 1234\n", "'Guid' wants a text like", 2},
        {"bad Removed", "[OtherAdapter:A]\nGuid = {11111111-2222-3333-4444-555555555555}\nRemoved = maybe\n",
         "'Removed' wants 0 or 1", 3},
        {"unknown key", "[OtherAdapter:A]\nGuid = {11111111-2222-3333-4444-555555555555}\nMac = 00:11:22:33:44:55\n",
         "unknown key 'Mac' in [OtherAdapter:A]", 3},
        {"repeated Guid",
         "[OtherAdapter:A]\nGuid = {11111111-2222-3333-4444-555555555555}\n"
         "[OtherAdapter:B]\nGuid = {11111111-2222-3333-4444-555555555555}\n",
         "repeats the id or Guid of [OtherAdapter:A]", 3},
        {"the simulated adapter's Guid, set later",
         "[OtherAdapter:A]\nGuid = {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n"
         "[Adapter]\nGuid = {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n",
         "has the Guid of the simulated adapter", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = WriteScenario("bad", c.text);
        EXPECT_FALSE(Load(path));
        std::string error = ScenarioError();
        std::string where = path + "(" + std::to_string(c.line) + "): ";
        // Compares only the start of the message, so file and line must come first and the wording
        // is matched separately.
        EXPECT_EQ(error.compare(0, where.size(), where), 0) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    EXPECT_EQ(ReadAdapterList().count, 1u) << "a bad scenario lists the simulated adapter alone";
}
