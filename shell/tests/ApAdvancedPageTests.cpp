// The access-point advanced page on template 144 over the simulated adapter: ranges refused
// before anything is stored, what Apply programs and relinks, the driver's values shown, Set
// Defaults, WMM with its adapter restart, and the first-load apply of stored values.
#include "ApPageTestSupport.h"

#include "base/FeatureSwitches.h"
#include "base/ViewGlobals.h"
#include "station/SoftApProfiles.h"
#include "wpsap/ApAdvancedRules.h"
#include "wpsap/ApPageIds.h"
#include "wpsap/WLanAPAdvancedPage.h"

using namespace aptest;

namespace {

// The fixture turns the WMM group on for its tests and gives them one helper that fills in the
// page and clicks Apply. The base SetUp calls the UiConfig override, so the setting is on disk
// before a test creates its page.
class ApAdvancedPage : public ApPageTest<CWLanAPAdvancedPage> {
protected:
    const char* UiConfig() const override { return "[UI Config]\nWMM_SHOW=1\n"; }

    // Empties the journal and the recorded boxes after typing and before the click, so a later
    // check sees only what this Apply did. It does not wait for the link thread; a test that
    // expects a relink calls LinkThreadEnds before it reads results.
    void Apply(const char* beacon, const char* dtim)
    {
        SetText(IDC_APADV_BEACON, beacon);
        SetText(IDC_APADV_DTIM, dtim);
        SimAir_ClearJournal();
        RecordedBoxes().clear();
        Click(IDC_APADV_APPLY);
    }
    std::string LinkedSsid() const { return ReadLinkBuffer().szSsid; }
};

// Covers both ends of both ranges in two passes, 20 with 1 and 1000 with 255. Each value must
// reach the driver, the registry and, through the relink, leave the default profile's SSID in the
// link buffer.
TEST_F(ApAdvancedPage, RangeEndsAreProgrammedAndTheSoftApProfileRelinked)
{
    ProfileRecord apProfile = {};
    GetDefaultApProfile(&apProfile);
    // An empty SSID would equal the blanked link buffer and let the relink check pass with no
    // relink, so the test stops here if the default profile has none.
    ASSERT_NE('\0', apProfile.szSsid[0]);
    Create();
    const struct {
        const char *beacon, *dtim;
    } cases[] = {{"20", "1"}, {"1000", "255"}};
    for (const auto& c : cases) {
        // Blanked on each pass, otherwise the SSID left by the first case would satisfy the check
        // of the second.
        WriteLinkBuffer(ProfileRecord{});
        Apply(c.beacon, c.dtim);
        // The link thread must have ended before the journal and the link buffer are read, or the
        // checks could run ahead of it.
        ASSERT_TRUE(linktest::LinkThreadEnds());
        const std::string journal = Journal();
        EXPECT_TRUE(Has(journal, std::string("ZX_SetBeaconInterval(") + c.beacon + ")")) << journal;
        EXPECT_TRUE(Has(journal, std::string("ZX_SetDTIMPeriod(") + c.dtim + ")")) << journal;
        EXPECT_TRUE(RecordedBoxes().empty());
        EXPECT_EQ(apProfile.szSsid, LinkedSsid());
        EXPECT_EQ(c.beacon, m_registry.Get("BeaconInterval"));
        EXPECT_EQ(c.dtim, m_registry.Get("DTIMCount"));
    }
}

// With the radio off the driver still gets the new values, but no link thread starts. The buffer
// is blanked beforehand, so an SSID still empty after Apply shows that no profile was handed over.
TEST_F(ApAdvancedPage, RadioOffProgramsButDoesNotRelink)
{
    Create();
    g_bRadioOff = 1;
    WriteLinkBuffer(ProfileRecord{});
    Apply("300", "2");
    EXPECT_FALSE(IsLinkThreadRunning());
    EXPECT_TRUE(Has(Journal(), "ZX_SetBeaconInterval(300)"));
    EXPECT_EQ("", LinkedSsid());
}

// The refused values lie one step outside the ranges (19 and 1001, 0 and 256) or are no number at
// all. Each case has just one bad field. For 100 with 0 the beacon is good, yet it must not be
// sent either, so both fields have to be checked before the first driver call.
TEST_F(ApAdvancedPage, OutOfRangeValuesAreRefusedBeforeAnythingIsStored)
{
    // 150 and 4 differ from every value typed below, so finding them unchanged in the registry
    // proves that nothing was stored.
    m_registry.Set("BeaconInterval", "150");
    m_registry.Set("DTIMCount", "4");
    Create();
    const struct {
        const char *beacon, *dtim, *caption, *text;
    } cases[] = {
        {"19", "3", "Beacon interval value should between 20 and 1000", "Beacon Interval Value Error"},
        {"1001", "3", "Beacon interval value should between 20 and 1000", "Beacon Interval Value Error"},
        {"abc", "3", "Beacon interval value should between 20 and 1000", "Beacon Interval Value Error"},
        {"100", "0", "DTIM period value should between 1 and 255", "DTIM period Value Error"},
        {"100", "256", "DTIM period value should between 1 and 255", "DTIM period Value Error"},
    };
    for (const auto& c : cases) {
        Apply(c.beacon, c.dtim);
        // Stops the test when the count is not one, because the next lines read the first recorded
        // box by index.
        ASSERT_EQ(1u, RecordedBoxes().size()) << c.beacon << "/" << c.dtim;
        EXPECT_EQ(c.caption, RecordedBoxes()[0].caption);
        EXPECT_EQ(c.text, RecordedBoxes()[0].text);
        EXPECT_EQ("150", m_registry.Get("BeaconInterval"));
        EXPECT_EQ("4", m_registry.Get("DTIMCount"));
        const std::string journal = Journal();
        EXPECT_FALSE(Has(journal, "ZX_SetBeaconInterval(")) << journal;
        EXPECT_FALSE(Has(journal, "ZX_SetDTIMPeriod(")) << journal;
        EXPECT_FALSE(IsLinkThreadRunning());
    }
}

// Sets the values in the driver, then checks that a forced Refresh brings them to the controls.
// When several rates are on, the highest one is shown: 1 and 11 give the 11 entry, 1 and 2 give
// the 2 entry.
TEST_F(ApAdvancedPage, RefreshShowsTheDriversValues)
{
    g_bAdvancedSettingsLoaded = 1; // no first-load apply here
    ASSERT_TRUE(ZX_SetBeaconInterval(250));
    ASSERT_TRUE(ZX_SetDTIMPeriod(7));
    ASSERT_TRUE(ZX_SetPreambleMode(0));
    // The arguments are the automatic flag, then the rates 1, 2, 5.5 and 11. Here 1 and 11 are on.
    ASSERT_TRUE(ZX_SetRates(0, 2, 0, 0, 2));
    Create();
    // Creating the page may already have filled the boxes, so they get a text that no driver value
    // can produce. Reading 250 and 7 afterwards shows that Refresh wrote them.
    SetText(IDC_APADV_BEACON, "#sentinel#");
    SetText(IDC_APADV_DTIM, "#sentinel#");
    m_page->Refresh(TRUE);
    EXPECT_EQ("250", Text(IDC_APADV_BEACON));
    EXPECT_EQ("7", Text(IDC_APADV_DTIM));
    EXPECT_EQ("Long", SelectedText(IDC_APADV_PREAMBLE));
    EXPECT_EQ("11 Mbps", SelectedText(IDC_APADV_RATE));

    ASSERT_TRUE(ZX_SetRates(0, 2, 2, 0, 0));
    ASSERT_TRUE(ZX_SetPreambleMode(2));
    m_page->Refresh(TRUE);
    EXPECT_EQ("2 Mbp", SelectedText(IDC_APADV_RATE));
    EXPECT_EQ("Short", SelectedText(IDC_APADV_PREAMBLE));

    // Not forced, once loaded: nothing is read.
    SimAir_ClearJournal();
    m_page->Refresh(FALSE);
    EXPECT_EQ("", Journal());
}

// The registry keeps the list index while the driver gets a code of its own. Preamble index 1
// (Short) is stored as 1 but sent as 2, and index 0 (Long) is sent as 0. A single rate is sent as
// a 2 in its own place with the automatic flag 0; Auto sends the flag as 1 and all the rates as 0.
TEST_F(ApAdvancedPage, ApplySendsPreambleAndRateCodes)
{
    Create();
    const struct {
        int preamble, rate;
        const char *preambleCall, *rateCall;
    } cases[] = {
        {0, kRateAuto, "ZX_SetPreambleMode(0)", "ZX_SetRates(1, 0, 0, 0, 0)"},
        {1, kRate1, "ZX_SetPreambleMode(2)", "ZX_SetRates(0, 2, 0, 0, 0)"},
        {1, kRate5_5, "ZX_SetPreambleMode(2)", "ZX_SetRates(0, 0, 0, 2, 0)"},
        {0, kRate11, "ZX_SetPreambleMode(0)", "ZX_SetRates(0, 0, 0, 0, 2)"},
    };
    for (const auto& c : cases) {
        Select(IDC_APADV_PREAMBLE, c.preamble);
        Select(IDC_APADV_RATE, c.rate);
        Apply("100", "3");
        ASSERT_TRUE(linktest::LinkThreadEnds());
        const std::string journal = Journal();
        EXPECT_TRUE(Has(journal, c.preambleCall)) << journal;
        EXPECT_TRUE(Has(journal, c.rateCall)) << journal;
        EXPECT_EQ(std::to_string(c.rate), m_registry.Get("DataRate"));
        EXPECT_EQ(std::to_string(c.preamble), m_registry.Get("PreambleMode"));
    }
}

// The fields, the preamble, the rate and the QoS box are first moved off their defaults, so the
// checks after the click cannot pass on values that were there already. APSD must end disabled
// because Set Defaults clears the QoS box it depends on.
TEST_F(ApAdvancedPage, SetDefaultsFillsTheDefaultValues)
{
    Create();
    SetText(IDC_APADV_BEACON, "999");
    SetText(IDC_APADV_DTIM, "99");
    Select(IDC_APADV_PREAMBLE, 0);
    Select(IDC_APADV_RATE, kRate2);
    Check(IDC_APADV_QOS, true);
    Click(IDC_APADV_DEFAULTS);
    EXPECT_EQ("100", Text(IDC_APADV_BEACON));
    EXPECT_EQ("3", Text(IDC_APADV_DTIM));
    EXPECT_EQ("Short", SelectedText(IDC_APADV_PREAMBLE));
    EXPECT_EQ("Auto", SelectedText(IDC_APADV_RATE));
    EXPECT_EQ("Both", SelectedText(IDC_APADV_AUTH));
    EXPECT_FALSE(Checked(IDC_APADV_QOS));
    EXPECT_FALSE(Enabled(IDC_APADV_APSD));
}

TEST_F(ApAdvancedPage, TurningApsdOnSetsWmmAndRestartsTheAdapter)
{
    // Set before the page is created, so the page opens with QoS checked and APSD clear. Checking
    // APSD is then the one WMM change that Apply finds.
    ASSERT_TRUE(ZX_Set_WMM_QoS_APSD(1, 0));
    Create();
    EXPECT_TRUE(Shown(IDC_APADV_WMM_GROUP));
    EXPECT_TRUE(Checked(IDC_APADV_QOS));
    EXPECT_FALSE(Checked(IDC_APADV_APSD));
    Check(IDC_APADV_APSD, true);
    Apply("100", "3");
    ASSERT_TRUE(linktest::LinkThreadEnds());
    // The order matters: the new WMM setting goes first, then the adapter is looked up by its
    // GUID, switched off (0) and on again (1). APSD on is sent as 7 in the second argument.
    EXPECT_TRUE(linktest::CallsInOrder({"ZX_Set_WMM_QoS_APSD(1, 7)", "ZX_GetNicGuid(",
                                        "ZX_NicChangeState(\"" + std::string(linktest::kAdapterGuid) + "\", 0)",
                                        "ZX_NicChangeState(\"" + std::string(linktest::kAdapterGuid) + "\", 1)"}))
        << Journal();

    // Unchanged: no call, no restart.
    Apply("100", "3");
    ASSERT_TRUE(linktest::LinkThreadEnds());
    EXPECT_FALSE(Has(Journal(), "ZX_Set_WMM_QoS_APSD(")) << Journal();
    EXPECT_FALSE(Has(Journal(), "ZX_NicChangeState(")) << Journal();
    Screenshot("ApAdvancedPage");
}

// Check only sets the box and Click only sends the notification, without toggling it. Both are
// needed each time, the state first, because the page's handler takes the box as it finds it.
TEST_F(ApAdvancedPage, QosBoxEnablesApsd)
{
    Create();
    Check(IDC_APADV_QOS, false);
    Click(IDC_APADV_QOS);
    EXPECT_FALSE(Enabled(IDC_APADV_APSD));
    Check(IDC_APADV_QOS, true);
    Click(IDC_APADV_QOS);
    EXPECT_TRUE(Enabled(IDC_APADV_APSD));
}

TEST_F(ApAdvancedPage, WithoutWmmSettingsTheGroupIsHidden)
{
    // Replaces the scenario loaded by SetUp and has to come before Create. The UI setting still
    // asks for the WMM group, so this shows that an adapter without WMM hides it all the same.
    LoadScenario("[Adapter]\nWmm = 0\n");
    Create();
    for (int id : {IDC_APADV_WMM_GROUP, IDC_APADV_QOS, IDC_APADV_APSD}) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(0, g_bShowWmm);
}

TEST_F(ApAdvancedPage, FirstRefreshAppliesUsableStoredValuesOnce)
{
    m_registry.Set("BeaconInterval", "300");
    m_registry.Set("DTIMCount", "9");
    m_registry.Set("DataRate", "3");
    // Marks the stored values as not yet applied, so that even an unforced Refresh sends them and
    // then sets the flag to 1. With the flag set, such a Refresh makes no driver call.
    g_bAdvancedSettingsLoaded = 0;
    Create();
    // Cleared after Create, so the calls found below come from Refresh. The stored rate 3 is a
    // list index and goes out as the 5.5 rate, the fourth argument.
    SimAir_ClearJournal();
    m_page->Refresh(FALSE);
    ASSERT_TRUE(linktest::LinkThreadEnds());
    EXPECT_EQ(1, g_bAdvancedSettingsLoaded);
    const std::string journal = Journal();
    EXPECT_TRUE(Has(journal, "ZX_SetBeaconInterval(300)")) << journal;
    EXPECT_TRUE(Has(journal, "ZX_SetDTIMPeriod(9)")) << journal;
    EXPECT_TRUE(Has(journal, "ZX_SetRates(0, 0, 0, 2, 0)")) << journal;
}

// Each row breaks all three settings at once: above or below the range, or not a number. The page
// must fall back to 100, 3 and Auto for each.
TEST_F(ApAdvancedPage, StoredValuesThatAreNotUsableGiveTheDefaults)
{
    const struct {
        const char *beacon, *dtim, *rate;
    } cases[] = {{"5000", "0", "9"}, {"abc", "3x", "-1"}, {"19", "256", "x"}};
    for (const auto& c : cases) {
        m_registry.Set("BeaconInterval", c.beacon);
        m_registry.Set("DTIMCount", c.dtim);
        m_registry.Set("DataRate", c.rate);
        // Builds a new page on every pass, after the registry is written, since the values are
        // checked as the page opens with them.
        Create();
        EXPECT_EQ("100", Text(IDC_APADV_BEACON)) << c.beacon;
        EXPECT_EQ("3", Text(IDC_APADV_DTIM)) << c.dtim;
        EXPECT_EQ("Auto", SelectedText(IDC_APADV_RATE)) << c.rate;
    }
}

} // namespace
