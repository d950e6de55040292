// The adapter's counters restart with the device, and WMM can be absent from the driver.

#include "SimLibraries.h"

#include <cstring>

namespace {
// Checks the counters, WMM and power save mode that a scenario gives the adapter. Each case writes
// a scenario, loads it and only then starts the adapter, so its settings are in force from the
// start. The counter test also links to the open network and advances the simulated clock, because
// it needs traffic before a restart can be seen.
const char kLinkedHome[] = "[Network:Home]\nSSID = KvaOpen\nBSSID = 00:24:01:AA:20:01\nSignal = 80\n";

void LinkOpenNetwork()
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.szProfileName, "KvaOpen");
    std::strcpy(r.szSsid, "KvaOpen");
    r.dwFlags = ProfileFlags::Infrastructure;
    r.wChannel = kProfileChannelAuto;
    // The link completes in SimAir_Settle, so the media status is asked for only after that call.
    ASSERT_TRUE(ZXL(ZX_ACM_LinkZxlProfileNew)(&r, "KvaOpen", "KvaOpen", 1, 0));
    SIMAIR(SimAir_Settle)();
    ASSERT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
}

StatisticsCounters ReadCounters()
{
    StatisticsCounters c;
    // Filled with 0xCC so that a counter the library does not write cannot pass for a zero.
    std::memset(&c, 0xCC, sizeof c);
    EXPECT_TRUE(ZXL(ZX_GetStatistics)(&c));
    return c;
}
} // namespace

TEST_F(SimTest, CountersStartAgainFromZeroOnResetAndReplug)
{
    struct Case {
        const char* name;
        const char* actions[2];
    };
    // A reset takes one action and a replug takes two, so the unused second slot is null and the
    // loop below skips it.
    const Case cases[] = {{"counters-reset", {"counters-reset", nullptr}}, {"replug", {"unplug", "replug"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(WriteScenario("counters", kLinkedHome))) << ScenarioError();
        StartAdapter();
        LinkOpenNetwork();
        SIMAIR(SimAir_AdvanceClock)(60000);
        const StatisticsCounters grown = ReadCounters();
        // Without this growth the zeros checked after the restart would prove nothing.
        ASSERT_GT(grown.counter[kStatTxOk], 100u);
        for (const char* action : c.actions) {
            if (action) {
                ASSERT_TRUE(SIMAIR(SimAir_FireEvent)(action));
            }
        }
        const StatisticsCounters restarted = ReadCounters();
        for (int i = 0; i < kStatCount; ++i) EXPECT_EQ(restarted.counter[i], 0u) << "counter " << i;
        EXPECT_NE(Journal("# ").find("counters restarted"), std::string::npos);
    }
}

TEST_F(SimTest, WmmQueryFailsWhenTheScenarioSaysTheDriverHasNoWmm)
{
    struct Case {
        const char* adapterLine;
        int expected;
    };
    // An empty line leaves the setting out, and the query then succeeds as with Wmm = 1.
    const Case cases[] = {{"Wmm = 0\n", 0}, {"Wmm = 1\n", 1}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapterLine);
        ASSERT_TRUE(Load(WriteScenario("wmm", std::string("[Adapter]\n") + c.adapterLine))) << ScenarioError();
        StartAdapter();
        unsigned char qos = 0xCC;
        int apsd = 0;
        // Just the low byte of the result is compared; 0xCCCCCC01, for example, would count as 1.
        EXPECT_EQ(ZXL(ZX_Get_WMM_QoS_APSD)(&qos, &apsd) & 0xFF, c.expected);
    }
}

TEST_F(SimTest, PowerSaveModeAndWmmQosStartAsTheScenarioSays)
{
    struct Case {
        const char* adapterLines;
        int powerSave;
        int qos;
    };
    const Case cases[] = {
        {"PowerSaveMode = 3\nWmmQos = 0\n", 3, 0}, {"PowerSaveMode = 2\nWmmQos = 1\n", 2, 1}, {"", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapterLines);
        ASSERT_TRUE(Load(WriteScenario("psm", std::string("[Adapter]\n") + c.adapterLines))) << ScenarioError();
        StartAdapter();
        EXPECT_EQ(ZXL(ZX_GetPowerSaveMode)(), c.powerSave);
        unsigned char qos = 0xCC;
        // Neither this value nor 0xCC above is an expected result, so an output left unwritten
        // fails the checks.
        int apsd = 0x5A5A;
        ASSERT_TRUE(ZXL(ZX_Get_WMM_QoS_APSD)(&qos, &apsd));
        EXPECT_EQ(qos, c.qos);
        EXPECT_EQ(apsd, 0);
    }
}

TEST_F(SimTest, PowerSaveModeBeyondTheSetterRangeIsRefusedInTheScenarioAndByTheSetter)
{
    EXPECT_FALSE(Load(WriteScenario("psm-bad", "[Adapter]\nPowerSaveMode = 4\n")));
    ASSERT_TRUE(Load(WriteScenario("psm", "[Adapter]\nPowerSaveMode = 3\n"))) << ScenarioError();
    StartAdapter();
    // The scenario may start the adapter in mode 3, but the setter refuses that value and the mode
    // stays as it was.
    EXPECT_FALSE(ZXL(ZX_SetPowerSaveMode)(3));
    EXPECT_EQ(ZXL(ZX_GetPowerSaveMode)(), 3);
    EXPECT_TRUE(ZXL(ZX_SetPowerSaveMode)(0));
    EXPECT_EQ(ZXL(ZX_GetPowerSaveMode)(), 0);
}
