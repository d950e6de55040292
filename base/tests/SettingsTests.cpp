/*
 * Checks how CAppSettings saves and loads itself through a CSettingsStore, using a store kept in
 * memory. Save and Load reach MemoryStore::ExchangeSection, which notes the section and hands
 * control back to the child's Exchange; that in turn offers its keys to ExchangeInt. The tests
 * then read the store's public maps, log and counters to see which keys arrived and whether the
 * end calls came.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Settings.h"

namespace {

// An in-memory store: a map per section, keys it refuses, and a log of what was offered.
class MemoryStore : public Quillon::CSettingsStore {
public:
    bool continueOnError = true;
    std::map<std::string, int> values; // "section/key"
    std::set<std::string> refused;
    std::vector<std::string> offered;
    int endLoads = 0, endSaves = 0;

    bool ContinueOnError() const override { return continueOnError; }
    bool BeginLoad() override { return true; }
    bool EndLoad() override
    {
        ++endLoads;
        return true;
    }
    bool BeginSave() override { return true; }
    bool EndSave() override
    {
        ++endSaves;
        return true;
    }
    bool ExchangeInt(const char* key, int* value, bool save) override
    {
        // The name joins the section entered last with the key: "CWLanAdvancedPageS" and "nRtsTH"
        // give "CWLanAdvancedPageS/nRtsTH".
        std::string full = m_section + "/" + key;
        // Logged before the refusal check, so a refused key shows up in `offered` too; the last
        // test counts on that.
        offered.push_back(full);
        if (refused.count(full)) return false;
        if (save) {
            values[full] = *value;
            return true;
        }
        auto it = values.find(full);
        // A missing key reports failure and leaves *value as the caller had it.
        if (it == values.end()) return false;
        *value = it->second;
        return true;
    }
    bool ExchangeSection(const char* section, Quillon::CSettings& child, bool save) override
    {
        // Must be set before Exchange, whose keys come back through ExchangeInt and are filed
        // under it.
        m_section = section;
        return child.Exchange(continueOnError, this, save, false);
    }

private:
    std::string m_section;
};

TEST(AppSettings, FreshObjectHoldsAllDefaults)
{
    CAppSettings s;
    const int station[] = {s.m_station.nPowerSaveMode, s.m_station.nTurboMode,   s.m_station.nWirelessMode,
                           s.m_station.nPreambleMode,  s.m_station.nChannelPlan, s.m_station.nDataRate,
                           s.m_station.nFragTH,        s.m_station.nRtsTH,       s.m_station.nCountry};
    // Same order as the array above; a failure prints the index, so 6 means nFragTH.
    const int stationDefaults[] = {0, 2, 1, 2, 0, 0, 2432, 2432, 4};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(stationDefaults[i], station[i]) << i;
    const int ap[] = {s.m_ap.nDTIMCount, s.m_ap.nBeaconInterval, s.m_ap.nAuthType, s.m_ap.nPreambleMode,
                      s.m_ap.nDataRate};
    const int apDefaults[] = {3, 100, 2, 2, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(apDefaults[i], ap[i]) << i;
}

TEST(AppSettings, SaveThenLoadRoundTrips)
{
    MemoryStore store;
    CAppSettings written;
    written.m_station.nRtsTH = 500;
    written.m_ap.nBeaconInterval = 250;
    ASSERT_TRUE(written.Save(store));
    EXPECT_EQ(500, store.values["CWLanAdvancedPageS/nRtsTH"]);
    EXPECT_EQ(250, store.values["CWLanAPAdvancedPageS/nBeaconInterval"]);

    CAppSettings read;
    ASSERT_TRUE(read.Load(store));
    EXPECT_EQ(500, read.m_station.nRtsTH);
    EXPECT_EQ(250, read.m_ap.nBeaconInterval);
}

TEST(AppSettings, MissingKeyWithContinueOnErrorKeepsDefaultAndSucceeds)
{
    MemoryStore store;
    CAppSettings full;
    full.m_station.nRtsTH = 77;
    full.m_station.nFragTH = 88;
    ASSERT_TRUE(full.Save(store));
    store.values.erase("CWLanAdvancedPageS/nRtsTH");

    CAppSettings read;
    // Neither the default nor the stored 77, so 2432 below proves that Load put the default back
    // instead of leaving the old value.
    read.m_station.nRtsTH = 1;
    EXPECT_TRUE(read.Load(store));
    EXPECT_EQ(2432, read.m_station.nRtsTH);
    EXPECT_EQ(88, read.m_station.nFragTH);
    EXPECT_EQ(1, store.endLoads);
}

TEST(AppSettings, RefusedKeyFailsSaveButRemainingKeysAreStillOffered)
{
    MemoryStore store;
    store.refused.insert("CWLanAdvancedPageS/nDataRate");
    CAppSettings s;
    EXPECT_FALSE(s.Save(store));
    EXPECT_EQ(1, store.endSaves);
    EXPECT_EQ(1u, store.values.count("CWLanAdvancedPageS/nCountry"));
    // The refusal holds for one section and key, so the same key name in the other section is
    // still stored.
    EXPECT_EQ(1u, store.values.count("CWLanAPAdvancedPageS/nDataRate"));
}

TEST(AppSettings, WithoutContinueOnErrorAFailureStopsAtOnce)
{
    MemoryStore store;
    store.continueOnError = false;
    store.refused.insert("CWLanAdvancedPageS/nTurboMode");
    CAppSettings s;
    EXPECT_FALSE(s.Save(store));
    // The refused key is the last one offered: nothing follows it, not even the other section.
    EXPECT_EQ((std::vector<std::string>{"CWLanAdvancedPageS/nPowerSaveMode", "CWLanAdvancedPageS/nTurboMode"}),
              store.offered);
    EXPECT_EQ(1, store.endSaves); // end save is called even after a failure
}

} // namespace
