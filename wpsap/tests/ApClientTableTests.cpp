// The client table of the soft-AP page from a station list: life-time forms, AID order, the
// driver's order of the MAC list, skipped slots and a walk that stays inside the list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wpsap/ApClientTable.h"

namespace {

constexpr unsigned long long kNow = 130000000000000000ull;
constexpr unsigned long long kSecond = 10000000ull;

// A station list as the driver fills it: 0xCC everywhere a slot is not written.
struct StationList {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(kApStationListSize, 0xCC);
    ApStationEntry* Entry(int i)
    {
        return reinterpret_cast<ApStationEntry*>(bytes.data() + kApStationListHeader + i * kApStationEntrySize);
    }
    void Client(int slot, uint16_t aid, unsigned char lastMacByte, unsigned long long idleSeconds, bool valid = true,
                bool associated = true)
    {
        ApStationEntry* e = Entry(slot);
        e->valid = valid ? 1 : 0;
        const unsigned char mac[6] = {0x02, 0x1B, 0x77, 0x00, 0x00, lastMacByte};
        std::memcpy(e->mac, mac, 6);
        e->associated = associated ? 1 : 0;
        e->aid = aid;
        e->timeStamp = kNow - idleSeconds * kSecond;
    }
    void ClearAll()
    {
        for (int i = 0; i < kApStationListEntries; ++i) {
            Entry(i)->valid = 0;
            Entry(i)->associated = 0;
        }
    }
    ApClientTable Table(int liveTime = 300)
    {
        return BuildApClientTable(bytes.data(), bytes.size(), kApStationEntrySize, Entry(0), kNow, liveTime);
    }
};

std::vector<int> Aids(const ApClientTable& table)
{
    std::vector<int> aids;
    for (const ApClientRow& row : table.rows) aids.push_back(row.aid);
    return aids;
}

TEST(ApClientTable, LifeTimeForms)
{
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {
        {3700, "61:40"}, {86400, "1440:00"}, {86401, "24:00:01"}, {61, "1:01"}, {60, "60"},
        {5400, "90:00"}, {0, "0"},           {-5, "-5"},          {90061, "25:01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, FormatClientLifeTime(c.seconds)) << c.seconds;
}

TEST(ApClientTable, LifeTimeIsTheLiveTimeLessTheWholeSecondsSinceTheStamp)
{
    EXPECT_EQ(239, ClientLifeTime(300, kNow - 61 * kSecond - kSecond / 2, kNow));
    EXPECT_EQ(300, ClientLifeTime(300, kNow + 5 * kSecond, kNow)) << "a stamp after the list's time counts as 0 s";
    EXPECT_EQ(-100, ClientLifeTime(0, kNow - 100 * kSecond, kNow));
}

TEST(ApClientTable, RowsByAidMacsInTheDriversOrder)
{
    StationList list;
    list.ClearAll();
    list.Client(0, 3, 0x03, 10);
    list.Client(1, 1, 0x01, 20);
    list.Client(5, 2, 0x02, 0);
    list.Client(6, 2, 0x22, 0); // equal AID: after the row already there
    const ApClientTable table = list.Table();
    EXPECT_EQ((std::vector<int>{1, 2, 2, 3}), Aids(table));
    EXPECT_EQ("02:1B:77:00:00:02", table.rows[1].mac);
    EXPECT_EQ("02:1B:77:00:00:22", table.rows[2].mac);
    EXPECT_EQ((std::vector<std::string>{"02:1B:77:00:00:03", "02:1B:77:00:00:01", "02:1B:77:00:00:02",
                                        "02:1B:77:00:00:22"}),
              table.macsInDriverOrder);
    EXPECT_EQ("4:50", table.rows[3].lifeTime);
}

TEST(ApClientTable, SlotsNotInUseOrNotAssociatedAreSkipped)
{
    StationList list;
    list.ClearAll();
    list.Client(0, 1, 0x01, 0, false, true);
    list.Client(1, 2, 0x02, 0, true, false);
    list.Client(63, 7, 0x07, 0);
    EXPECT_EQ((std::vector<int>{7}), Aids(list.Table())) << "the walk reaches the 64th slot";
}

TEST(ApClientTable, TheWalkStaysInsideTheList)
{
    StationList list;
    list.ClearAll();
    list.Client(0, 1, 0x01, 0);
    // An entry size that puts the second entry past the end: only the first is read.
    ApClientTable table =
        BuildApClientTable(list.bytes.data(), list.bytes.size(), 6400, list.Entry(0), kNow, 300);
    EXPECT_EQ((std::vector<int>{1}), Aids(table));
    // A first entry outside the list, or no entry size: nothing.
    unsigned char other[100];
    std::memset(other, 0xCC, sizeof other);
    EXPECT_TRUE(BuildApClientTable(list.bytes.data(), list.bytes.size(), kApStationEntrySize, other, kNow, 300)
                    .rows.empty());
    EXPECT_TRUE(BuildApClientTable(list.bytes.data(), list.bytes.size(), 0, list.Entry(0), kNow, 300).rows.empty());
    // A list cut short: the walk ends at its end.
    ApClientTable cut =
        BuildApClientTable(list.bytes.data(), kApStationListHeader + 30, kApStationEntrySize, list.Entry(0), kNow, 300);
    EXPECT_EQ((std::vector<int>{1}), Aids(cut));
}

} // namespace
