/*
 * Two table tests fix the text rules: which stored text turns a switch on, and which command line
 * means log-off. The fixture tests then run the static entry points of CZxWLanApp against stored
 * values, the registry and the driver journal, and read the outcome from the global switches.
 * Those globals outlive a test, so the fixture fills them with a marker before each one. Where the
 * journal matters it is cleared just before the call, so lines from the preparation are not
 * searched.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/XpClientSwitches.h"
#include "classlib/CRegKey.h"
#include "shell/ZxWLanApp.h"
#include "sim/include/SimAir.h"
#include "xp/XpAppSwitches.h"
#include "xp/tests/XpTestSupport.h"

namespace {

TEST(XpClientSwitchValue, MissingKeepsTheDefaultAndOnlyOneCountsAsOn)
{
    // Null and empty text both give the default back. Any other text is decided without it: "yes"
    // and "2" are off even where the default is TRUE, and "01" is on like "1" where the default is
    // FALSE.
    const struct {
        const char* text;
        BOOL defaultValue;
        BOOL expected;
    } cases[] = {
        {nullptr, TRUE, TRUE}, {"", TRUE, TRUE}, {"", FALSE, FALSE}, {"0", TRUE, FALSE}, {"2", TRUE, FALSE},
        {"1", TRUE, TRUE},     {"1", FALSE, TRUE}, {"01", FALSE, TRUE}, {"yes", TRUE, FALSE}, {"-1", TRUE, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ClientSwitchValue(c.text, c.defaultValue))
            << (c.text ? c.text : "(null)") << " default " << c.defaultValue;
}

TEST(XpLogOffCommandLine, OnlyTheWholeSwitchInAnyCase)
{
    // Nothing is trimmed or split: a leading space or a further word already makes it another
    // command line. Null counts as no switch.
    const struct {
        const char* line;
        bool expected;
    } cases[] = {
        {"/LogOff", true}, {"/logoff", true}, {"/LOGOFF", true}, {"/LogOff x", false}, {" /LogOff", false},
        {"/LogOf", false}, {"", false},       {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, IsLogOffCommandLine(c.line)) << (c.line ? c.line : "(null)");
}

class XpAppSwitches : public xptest::XpTest {
protected:
    void SetUp() override
    {
        xptest::XpTest::SetUp();
        // Values the reading must overwrite.
        g_bShowErrorMessage = g_bDisableSso = g_bShowAutoProvisionMessage = 7;
        // 7 is neither TRUE nor FALSE, so a switch the reading skips fails whichever value a test
        // expects.
        g_bShowAidErrorMessage = g_bAutoProvisionWoPac = g_bUserLoggedOff = 7;
    }
    void TearDown() override
    {
        // Without this a later test would start with the 7 of SetUp or the TRUE of a log-off.
        g_bUserLoggedOff = FALSE;
        xptest::XpTest::TearDown();
    }
};

TEST_F(XpAppSwitches, AFreshInstallationHasTheMessagesOnAndSsoAllowed)
{
    CZxWLanApp::ReadClientSwitches();
    EXPECT_EQ(TRUE, g_bShowErrorMessage.load());
    EXPECT_EQ(FALSE, g_bDisableSso.load());
    EXPECT_EQ(TRUE, g_bShowAutoProvisionMessage.load());
    EXPECT_EQ(TRUE, g_bShowAidErrorMessage.load());
    EXPECT_EQ(TRUE, g_bAutoProvisionWoPac.load());
}

TEST_F(XpAppSwitches, StoredValuesSetEachSwitchApart)
{
    m_folder.Set("ERRORMESSAGE", "0");
    m_folder.Set("DisableSso", "1");
    // "2" turns off a switch that is on by default. The expected results alternate down the list,
    // so two neighbours read from each other's names would fail.
    m_folder.Set("ShowAutoProvisionMessage", "2");
    m_folder.Set("ShowAidErrorMessage", "1");
    m_folder.Set("AutoProvisionWoPac", "0");
    CZxWLanApp::ReadClientSwitches();
    EXPECT_EQ(FALSE, g_bShowErrorMessage.load());
    EXPECT_EQ(TRUE, g_bDisableSso.load());
    EXPECT_EQ(FALSE, g_bShowAutoProvisionMessage.load());
    EXPECT_EQ(TRUE, g_bShowAidErrorMessage.load());
    EXPECT_EQ(FALSE, g_bAutoProvisionWoPac.load());
}

TEST_F(XpAppSwitches, LogOffDeletesTheClientDataAndTellsTheDriverOnce)
{
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, "Software\\ZxWLan"));
    // The value has to exist first, or the failing query below would prove nothing.
    ASSERT_EQ(ERROR_SUCCESS, key.SetStringValue("CCXData", "cached"));
    SimAir_ClearJournal();
    CZxWLanApp::ApplyLogOffSwitch("/logoff");
    EXPECT_EQ(TRUE, g_bUserLoggedOff.load());
    CString left;
    EXPECT_NE(ERROR_SUCCESS, key.QueryStringValue("CCXData", left));
    EXPECT_NE(std::string::npos, SimAirJournalText().find("ZX_SetUserLogOff(1)")) << SimAirJournalText();
}

TEST_F(XpAppSwitches, AnythingAfterLogOffLeavesEverythingAlone)
{
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_LOCAL_MACHINE, "Software\\ZxWLan"));
    ASSERT_EQ(ERROR_SUCCESS, key.SetStringValue("CCXData", "cached"));
    SimAir_ClearJournal();
    CZxWLanApp::ApplyLogOffSwitch("/LogOff x");
    // Still the marker from SetUp: the flag was not even set to FALSE.
    EXPECT_EQ(7, g_bUserLoggedOff.load());
    CString left;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryStringValue("CCXData", left));
    EXPECT_EQ(std::string::npos, SimAirJournalText().find("ZX_SetUserLogOff")) << SimAirJournalText();
    // The refused command line left the value in place, so the test removes it itself.
    key.DeleteValue("CCXData");
}

} // namespace
