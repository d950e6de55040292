/*
 * Drives the Advanced page through its controls and checks three results: what the controls then
 * show, what lands in the registry, and which driver calls the simulated adapter journals. The
 * fixture resets the globals the page shares, captures message boxes and loads an adapter
 * scenario. Tests that depend on stored settings or configuration write them before Create(),
 * because the page is checked straight after it. Apply() empties the journal before it clicks, so
 * a later journal check sees only calls made since then.
 */
#include "PageTestSupport.h"
#include "base/FeatureSwitches.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "station/WLanAdvancedPage.h"

// The station Advanced page as a real window on template 135, on the simulated adapter and a
// private registry folder.
namespace {

// The five rows expected in the wireless mode list belong to this set of modes, so changing it
// affects that test.
const char kLinkedBgan[] = "[Adapter]\nWirelessModes = b,g,a,n\n"
                           "[Network:Home]\nSSID = KvaHome\nBSSID = 00:24:01:AA:71:01\nSecurity = open\n";

std::string g_lastBox;
int AnswerBox(HWND, const char* text, const char* caption, UINT)
{
    // A null caption or text becomes an empty string. The pair is joined as "caption|text", so one
    // search such as "Region Domain Selection|WARNING" checks both. Only the latest box is kept.
    g_lastBox = std::string(caption ? caption : "") + "|" + (text ? text : "");
    return IDOK;
}

class AdvancedPage : public PageTest<CWLanAdvancedPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        kva::SetClockDivisor(1000);
        // These globals outlive a page, so each test has to start from known values. The country
        // starts at 2 so that the 4 expected for an out-of-range row must have been set by the
        // page.
        g_bAdvancedSettingsLoaded = 0;
        g_bRegionDomainMode = 0;
        g_nRegionCountry = 2;
        g_nWirelessModeItem = -1;
        g_lastBox.clear();
        m_previousHook = KvaSetMessageBoxHook(AnswerBox);
        LoadScenario(kLinkedBgan);
    }
    void TearDown() override
    {
        KvaSetMessageBoxHook(m_previousHook);
        kva::SetClockDivisor(1);
        PageTest::TearDown();
    }
    // A failed ASSERT here returns from this helper only; the calling test runs on.
    void StartTrace() { ASSERT_EQ(1, DbgLogOpenIn(m_ini.folder().path().c_str())); }
    // Reads the whole log, so once the marker is written this stays true. Checks that expect no
    // relink must come before the one that expects it.
    bool RelinkTraced() const { return Contains(m_ini.folder().read("ZxWlan.LOG"), "====UILinkDefaultProfile"); }
    std::string ComboText(const CComboBox& combo, int index) const
    {
        CString text;
        combo.GetLBText(index, text);
        return static_cast<const char*>(text);
    }
    void Apply()
    {
        SimAir_ClearJournal();
        Click(IDC_ADV_APPLY);
    }

    KvaMessageBoxHook m_previousHook = nullptr;
};

} // namespace

TEST_F(AdvancedPage, ThresholdEditsAreClampedWhenTheyLoseTheFocus)
{
    CWLanAdvancedPage& page = Create();
    struct Case {
        int edit, code;
        const char* typed;
        const char* shown;
        int slider;
    };
    // Fragment values are held within 256 to 2432 and an odd one moves up to even: 257 gives 258,
    // 100 gives 256. The RTS threshold has a floor of 0 but may be odd, so 1001 stays.
    const Case cases[] = {
        {IDC_ADV_FRAG_EDIT, EN_KILLFOCUS, "257", "258", 258}, {IDC_ADV_FRAG_EDIT, EN_KILLFOCUS, "100", "256", 256},
        {IDC_ADV_FRAG_EDIT, EN_KILLFOCUS, "9999", "2432", 2432}, {IDC_ADV_RTS_EDIT, EN_KILLFOCUS, "-5", "0", 0},
        {IDC_ADV_RTS_EDIT, EN_KILLFOCUS, "1001", "1001", 1001},
    };
    for (const Case& c : cases) {
        page.SetDlgItemText(c.edit, c.typed);
        // Setting the text does not move the focus, so the notification is sent by hand.
        Command(c.edit, c.code);
        EXPECT_EQ(c.shown, Text(c.edit)) << c.typed;
        const CSliderCtrl& slider = c.edit == IDC_ADV_FRAG_EDIT ? page.m_FragSlider : page.m_RtsSlider;
        EXPECT_EQ(c.slider, slider.GetPos()) << c.typed;
    }
}

TEST_F(AdvancedPage, WirelessModesOfTheDriverAndTheOneSelected)
{
    ZX_SetWirelessMode(4);
    CWLanAdvancedPage& page = Create();
    page.RefreshSettings(TRUE);
    const char* items[] = {"Auto", "802.11b", "802.11a", "802.11n/g (20 Mhz)", "802.11n/g (20/40 Mhz)"};
    ASSERT_EQ(5, page.m_WirelessModeList.GetCount());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i], ComboText(page.m_WirelessModeList, i));
    EXPECT_EQ(0, page.m_WirelessModeList.GetCurSel()) << "mode 4 with b/g support selects Auto";
    // Driver mode numbers are not list positions in general: mode 4 selected row 0 above, while
    // mode 1 selects row 1.
    ZX_SetWirelessMode(1);
    page.RefreshSettings(TRUE);
    EXPECT_EQ(1, page.m_WirelessModeList.GetCurSel());
    Shot("advanced");
}

TEST_F(AdvancedPage, FirstRefreshStoresTheDriverDefaultsOnce)
{
    ASSERT_EQ("<none>", m_registry.Get("Def_WirelessMode"));
    CWLanAdvancedPage& page = Create();
    page.RefreshSettings(TRUE);
    EXPECT_EQ("0", m_registry.Get("Def_WirelessMode"));
    EXPECT_EQ("2", m_registry.Get("Def_ChannelPlan")) << "the driver's plan";
    // The driver's plan now differs from the saved default and the stored choice is gone, so a
    // second write of the default would show up as something other than 2.
    ZX_SetChannelPlan(5);
    m_registry.Remove("set_ChannelPlan");
    page.RefreshSettings(TRUE);
    EXPECT_EQ("2", m_registry.Get("Def_ChannelPlan")) << "written once, never changed";
}

TEST_F(AdvancedPage, DefaultPlanIsSentAsFifteenAndAStoredFifteenShowsDefault)
{
    CWLanAdvancedPage& page = Create();
    page.RefreshSettings(TRUE);
    // Row 9 is "Default"; the driver and the registry get 15 for it, not the row number.
    page.m_ChannelPlanList.SetCurSel(9);
    Apply();
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_SetChannelPlan"), "ZX_SetChannelPlan(15)"));
    EXPECT_EQ("15", m_registry.Get("set_ChannelPlan"));
    EXPECT_EQ(9, page.m_ChannelPlanList.GetCurSel()) << "the driver's plan 15 shows as Default";
    page.RefreshSettings(TRUE);
    EXPECT_EQ("Default", ComboText(page.m_ChannelPlanList, page.m_ChannelPlanList.GetCurSel()));
}

TEST_F(AdvancedPage, RegionRowsApplyTheirPlansAndAStoredRowOutOfRangeTakesRowFour)
{
    m_ini.WriteUiConfig("[UI Config]\n[Country]\nnCountry=1\n");
    // 77 lies outside the region list, so row 4 is expected both in the list and in the global.
    m_registry.Set("set_nCountry", "77");
    CWLanAdvancedPage& page = Create();
    EXPECT_EQ(1, g_bRegionDomainMode);
    EXPECT_FALSE(Shown(IDC_ADV_CHANNEL_PLAN));
    EXPECT_TRUE(Shown(IDC_ADV_REGION));
    EXPECT_EQ("Region Domain:", Text(IDC_ADV_CHANNEL_PLAN_LABEL));
    EXPECT_EQ(4, page.m_RegionList.GetCurSel());
    EXPECT_EQ(4, g_nRegionCountry);

    // Each pair is a region row and the channel plan it stands for. Row 36 sends plan 4, then
    // stores "4" as set_ChannelPlan and "36" as nCountry.
    const int rows[][2] = {{36, 4}, {19, 7}, {24, 2}};
    for (const auto& row : rows) {
        page.m_RegionList.SetCurSel(row[0]);
        // SetCurSel raises no CBN_SELCHANGE, so the handler that warns and updates
        // g_nRegionCountry needs this command.
        Command(IDC_ADV_REGION, CBN_SELCHANGE);
        EXPECT_TRUE(Contains(g_lastBox, "Region Domain Selection|WARNING")) << g_lastBox;
        EXPECT_EQ(row[0], g_nRegionCountry);
        Apply();
        EXPECT_TRUE(Contains(SimAirJournalText("ZX_SetChannelPlan"),
                             ("ZX_SetChannelPlan(" + std::to_string(row[1]) + ")").c_str()))
            << row[0];
        EXPECT_EQ(std::to_string(row[1]), m_registry.Get("set_ChannelPlan"));
        EXPECT_EQ(std::to_string(row[0]), m_registry.Get("nCountry"));
    }
    EXPECT_EQ("Singapore", std::string(g_RegulatoryNames[36]));
}

TEST_F(AdvancedPage, ApplyRelinksOnlyAfterAChangeAndNeverWithTheRadioOff)
{
    CWLanAdvancedPage& page = Create();
    page.RefreshSettings(TRUE);
    StartTrace();
    Apply();
    EXPECT_FALSE(RelinkTraced()) << "nothing differed from the driver";
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_SetWirelessMode"), "ZX_SetWirelessMode(0)"))
        << "the wireless mode is sent on every Apply";

    // CheckDlgButton changes one button and leaves the rest of its group alone, so the old choice
    // is cleared explicitly.
    page.CheckDlgButton(IDC_ADV_POWERSAVE_NONE, BST_UNCHECKED);
    page.CheckDlgButton(IDC_ADV_POWERSAVE_MAX, BST_CHECKED);
    // The new power save mode must still reach the driver with the radio off; only the relink is
    // held back.
    g_bRadioOff = 1;
    Apply();
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_SetPowerSaveMode"), "ZX_SetPowerSaveMode(1)"));
    EXPECT_FALSE(RelinkTraced()) << "radio off";
    g_bRadioOff = 0;

    // Another mode is chosen so that this Apply again has a difference to act on. Max was sent as
    // 1; Min is stored as 2.
    page.CheckDlgButton(IDC_ADV_POWERSAVE_MAX, BST_UNCHECKED);
    page.CheckDlgButton(IDC_ADV_POWERSAVE_MIN, BST_CHECKED);
    Apply();
    EXPECT_TRUE(RelinkTraced());
    EXPECT_EQ("2", m_registry.Get("PowerSaveMode"));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_ADV_APPLY)));
}

TEST_F(AdvancedPage, DriverWithoutWmmHidesTheGroup)
{
    LoadScenario("[Adapter]\nWmm = 0\n");
    CWLanAdvancedPage& page = Create();
    page.OnSetActive();
    EXPECT_FALSE(Shown(IDC_ADV_WMM_GROUP));
    EXPECT_FALSE(Shown(IDC_ADV_QOS_ENABLE));
    EXPECT_FALSE(Shown(IDC_ADV_APSD_ENABLE));
    EXPECT_EQ(0, g_bShowWmm);
    SimAir_ClearJournal();
    Apply();
    // With the group hidden, Apply must not send the WMM settings at all.
    EXPECT_EQ("", SimAirJournalText("ZX_Set_WMM_QoS_APSD"));

    // A driver that answers again shows the group from the activation after the switches were
    // read anew.
    LoadScenario("[Adapter]\n");
    page.OnSetActive();
    page.OnSetActive();
    EXPECT_TRUE(Shown(IDC_ADV_WMM_GROUP));
    // APSD is usable only with QoS.
    page.CheckDlgButton(IDC_ADV_QOS_ENABLE, BST_UNCHECKED);
    // CheckDlgButton sends no click notification, so the click is what makes the page update the
    // APSD box.
    Click(IDC_ADV_QOS_ENABLE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_ADV_APSD_ENABLE)));
    page.CheckDlgButton(IDC_ADV_QOS_ENABLE, BST_CHECKED);
    Click(IDC_ADV_QOS_ENABLE);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_ADV_APSD_ENABLE)));
}

TEST_F(AdvancedPage, WakeUpSendsOnlyAWholeAddress)
{
    CWLanAdvancedPage& page = Create();
    const char* bytes[] = {"00", "1D", "7a", "44", "10", "02"};
    // Relies on the six address boxes having consecutive control IDs.
    for (int i = 0; i < 6; ++i) page.SetDlgItemText(IDC_ADV_MAC_BYTE1 + i, bytes[i]);
    SimAir_ClearJournal();
    Click(IDC_ADV_WAKE_UP);
    // Lower-case input is sent in upper case: "7a" becomes 7A.
    EXPECT_EQ("ZX_SendMagicPacket(00:1D:7A:44:10:02)\n", SimAirJournalText("ZX_SendMagicPacket"));
    EXPECT_EQ("", g_lastBox);

    // Offset 3 is the fourth box, which the message calls "byte 4". A single digit makes the
    // address incomplete, so nothing is sent.
    page.SetDlgItemText(IDC_ADV_MAC_BYTE1 + 3, "1");
    SimAir_ClearJournal();
    Click(IDC_ADV_WAKE_UP);
    EXPECT_EQ("", SimAirJournalText("ZX_SendMagicPacket"));
    EXPECT_TRUE(Contains(g_lastBox, "byte 4")) << g_lastBox;

    // Typed characters other than hexadecimal digits are taken out at once.
    page.SetDlgItemText(IDC_ADV_MAC_BYTE1 + 2, ":@");
    EXPECT_EQ("", Text(IDC_ADV_MAC_BYTE1 + 2));
    page.SetDlgItemText(IDC_ADV_MAC_BYTE1 + 2, "g7");
    // Only the offending character goes: "g7" keeps its 7. No command is sent by hand, so setting
    // the text alone must trigger the filter.
    EXPECT_EQ("7", Text(IDC_ADV_MAC_BYTE1 + 2));
}

TEST_F(AdvancedPage, StoredValuesOutsideTheListsSelectSafeItems)
{
    m_registry.Set("set_ChannelPlan", "15");
    // The mode list has rows 0 to 4, so 9 fits none of them. A default already stored is not
    // overwritten by a refresh, so the 9 is still there when the defaults are applied.
    m_registry.Set("Def_WirelessMode", "9");
    m_registry.Set("DataRate", "40");
    CWLanAdvancedPage& page = Create();
    EXPECT_EQ(9, page.m_ChannelPlanList.GetCurSel()) << "a stored 15 shows Default";
    page.RefreshSettings(TRUE);
    page.OnSetDefaults();
    EXPECT_EQ(0, page.m_WirelessModeList.GetCurSel());
    // The stored rate of 40 is likewise expected to fall back to row 0, here through loading the
    // settings.
    page.LoadSettings();
    EXPECT_EQ(0, page.m_DataRateList.GetCurSel());
}
