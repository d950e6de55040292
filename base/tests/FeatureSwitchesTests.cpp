/*
 * Writes small ini files, calls the functions that read the feature switches and checks the global
 * flags they leave behind. One test runs over a table of OS versions and keys; the others cover a
 * flag that is only cleared, a flag from the strings file and the choice of section. The flags are
 * globals, so a value left by one read is still there at the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FeatureSwitches.h"
#include "base/OsVersion.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/tests/TestSupport.h"

namespace {

// The table rows fill this by position, so the eight expected flags must keep the order in which
// the test checks them.
struct SwitchCase {
    const char* name;
    int osVersion;
    std::string keys; // lines of [UI Config]
    BYTE apMode, wds, macFilter, ezConfig, ics, zeroConfig, vwifi, mesh;
};

class FeatureSwitches : public ::testing::TestWithParam<SwitchCase> {
protected:
    void TearDown() override { g_nOSVersion = m_savedOs; }
    TestIniFiles m_ini;
    // Taken when the fixture is built, before the test body sets the version of its row; TearDown
    // puts it back.
    int m_savedOs = g_nOSVersion;
};

// The rows show how keys act together. In WdsWithoutAp the WDS and MAC filter keys are 1, yet both
// flags stay 0 because AP mode is 0; with AP mode 1 the same two keys give 1.
TEST_P(FeatureSwitches, FollowTheirRules)
{
    const SwitchCase& c = GetParam();
    g_nOSVersion = c.osVersion;
    m_ini.WriteUiConfig("[UI Config]\n" + c.keys);
    ReadFeatureSwitches();
    EXPECT_EQ(c.apMode, g_bApModeEnabled);
    EXPECT_EQ(c.wds, g_bWdsApModeEnabled);
    EXPECT_EQ(c.macFilter, g_bShowMacFilterPage);
    EXPECT_EQ(c.ezConfig, g_bShowEzConfigPage);
    EXPECT_EQ(c.ics, g_bShowIcsPage);
    EXPECT_EQ(c.zeroConfig, g_bShowZeroConfig);
    EXPECT_EQ(c.vwifi, g_bShowVWiFi);
    EXPECT_EQ(c.mesh, g_bMeshModeEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FeatureSwitches,
    ::testing::Values(
        // name, OS, keys: ap, wds, mac, ez, ics, zero, vwifi, mesh
        SwitchCase{"NothingSet", kOsWinXP, "", 0, 0, 0, 0, 1, 1, 0, 0},
        SwitchCase{"NothingSetOnWindows7", kOsWin7X64, "", 0, 0, 0, 0, 1, 1, 1, 0},
        SwitchCase{"ApWithWds", kOsWinXP, "AP_Mode_ENABLE=1\nWDS_AP_Mode_ENABLE=1\nMACfilterPage_SHOW=1\n", 1, 1, 1, 0,
                   1, 1, 0, 0},
        SwitchCase{"WdsWithoutAp", kOsWinXP, "AP_Mode_ENABLE=0\nWDS_AP_Mode_ENABLE=1\nMACfilterPage_SHOW=1\n", 0, 0, 0,
                   0, 1, 1, 0, 0},
        SwitchCase{"OnlyTheTextOneIsOn", kOsWinXP, "AP_Mode_ENABLE=yes\nMesh_MP_Mode_ENABLE=2\n", 0, 0, 0, 0, 1, 1, 0,
                   0},
        SwitchCase{"IcsAndZeroConfigOffOnlyByZero", kOsWinXP, "ICS_Page_SHOW=0\nZeroConfig_SHOW=0\n", 0, 0, 0, 0, 0, 0,
                   0, 0},
        SwitchCase{"IcsOnForAnyOtherText", kOsWinXP, "ICS_Page_SHOW=no\n", 0, 0, 0, 0, 1, 1, 0, 0},
        SwitchCase{"EzConfigBeforeVista", kOsWinXP, "EzConfigPage_SHOW=1\n", 0, 0, 0, 1, 1, 1, 0, 0},
        SwitchCase{"EzConfigNotOnWindows7", kOsWin7X86, "EzConfigPage_SHOW=1\n", 0, 0, 0, 0, 1, 1, 1, 0},
        SwitchCase{"VirtualWifiNotOnVista", kOsVistaX86, "VWiFi_SHOW=1\n", 0, 0, 0, 0, 1, 1, 0, 0},
        SwitchCase{"VirtualWifiOffByZero", kOsWin7X86, "VWiFi_SHOW=0\n", 0, 0, 0, 0, 1, 1, 0, 0},
        SwitchCase{"Mesh", kOsWinXP, "Mesh_MP_Mode_ENABLE=1\n", 0, 0, 0, 0, 1, 1, 0, 1}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Runs 1, 0, 1 through the key: the flag goes 1, 0, 0, because the reader clears it but does not
// set it.
TEST(LinkAnySwitch, IsClearedByZeroAndNeverSetAgain)
{
    TestIniFiles ini;
    g_bLinkAnyEnabled = 1;
    ini.WriteUiConfig("[UI Config]\nLink_ANY_ENABLE=1\n");
    ReadFeatureSwitches();
    EXPECT_EQ(1, g_bLinkAnyEnabled);
    ini.WriteUiConfig("[UI Config]\nLink_ANY_ENABLE=0\n");
    ReadFeatureSwitches();
    EXPECT_EQ(0, g_bLinkAnyEnabled);
    ini.WriteUiConfig("[UI Config]\nLink_ANY_ENABLE=1\n");
    ReadFeatureSwitches();
    EXPECT_EQ(0, g_bLinkAnyEnabled);
    // Set by hand for later tests, as reading a 1 would not bring it back.
    g_bLinkAnyEnabled = 1;
}

TEST(EnableAsterisked, IsOnForAnyTextOfStringIni)
{
    TestIniFiles ini;
    ini.WriteStrings("[WLan Utility]\nEnableAsterisked=x\n");
    ReadEnableAsterisked();
    EXPECT_EQ(1, g_bEnableAsterisked);
    ini.WriteStrings("[WLan Utility]\nEnableAsterisked=\n");
    ReadEnableAsterisked();
    EXPECT_EQ(0, g_bEnableAsterisked);
}

// The two sections hold opposite values, so a 1 can only have come from the section named in
// g_strUIConfigSection.
TEST(SwitchSection, Windows98ReadsItsOwnSection)
{
    TestIniFiles ini;
    ini.WriteUiConfig("[UI Config]\nAP_Mode_ENABLE=0\n[98UI Config]\nAP_Mode_ENABLE=1\n");
    g_strUIConfigSection = "98UI Config";
    ReadFeatureSwitches();
    EXPECT_EQ(1, g_bApModeEnabled);
}

} // namespace
