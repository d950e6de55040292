/*
 * Runs the Status and Statistics pages against a simulated adapter. Each fixture clears shared
 * flags that its page looks at, and its Refresh first fills the value column with # so that a row
 * the page leaves alone can be told from one it writes. The adapter's journal of ZX_ calls shows
 * whether a refresh reached the driver at all, and the simulated clock and events move the
 * counters.
 */
#include <cstdlib>
#include <cstring>

#include "PageTestSupport.h"
#include "base/ViewGlobals.h"
#include "station/WLanStatisticsPage.h"
#include "station/WLanStatusPage.h"

// The Status and Statistics pages as real windows on templates 136 and 137, on the simulated
// adapter.
namespace {

// The & in the SSID lets the linked test see how the page writes that character: A&B is shown as
// A&&B.
const char kLinkScenario[] = "[Adapter]\n"
                             "[Network:Amp]\nSSID = A&B\nBSSID = 00:24:01:AA:70:01\nChannel = 6\nSignal = 80\n"
                             "Phy = g\nSecurity = open\n";

std::string Cell(const CListCtrl& list, int row, int column)
{
    return static_cast<const char*>(list.GetItemText(row, column));
}

class StatusPage : public PageTest<CWLanStatusPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        g_bStatusPageFresh = 0;
        g_bStatusRefreshing = 0;
        g_nChipType = 1;
    }
    // Column 2 of every row starts from a text the refresh must overwrite.
    void Refresh()
    {
        for (int row = 0; row < m_page->m_List.GetItemCount(); ++row) m_page->m_List.SetItemText(row, 2, "#");
        m_page->RefreshStatus(TRUE);
    }
    // item is an index into StatusItemTable, whose row field says where in the list it stands, so
    // callers do not depend on the row order.
    std::string Value(int item) { return Cell(m_page->m_List, StatusItemTable[item].row, 2); }
};

} // namespace

TEST_F(StatusPage, LinkedAdapterShowsItsSixteenItems)
{
    LoadScenario(kLinkScenario);
    LinkOpen("A&B");
    ASSERT_TRUE(ZX_GetStatusMediaStatus());
    CWLanStatusPage& page = Create();
    ASSERT_EQ(16, page.m_List.GetItemCount());
    EXPECT_EQ(0xFFFFFFFFu, page.m_dwItemMask);
    EXPECT_EQ("Manufacturer", Cell(page.m_List, 0, 0));
    EXPECT_EQ("=", Cell(page.m_List, 0, 1));
    EXPECT_EQ("Zintrax Semiconductor Corp.", Cell(page.m_List, 0, 2));
    EXPECT_EQ("", Cell(page.m_List, 9, 0));
    EXPECT_EQ("", Cell(page.m_List, 9, 1)) << "the separator row has no '='";
    // Creating the page sets the flag and the first refresh clears it; SetUp starts from 0, so the
    // 1 was set after that.
    EXPECT_EQ(1, g_bStatusPageFresh);
    Refresh();
    EXPECT_EQ(0, g_bStatusPageFresh);
    EXPECT_EQ("3.1.4410.2009", Value(1));
    EXPECT_EQ("Disabled", Value(3));
    EXPECT_EQ("Open", Value(4));
    EXPECT_EQ("ETSI", Value(5)) << "the scenario's plan 2";
    EXPECT_EQ("00:1D:7A:44:10:01", Value(6));
    EXPECT_TRUE(Contains(Value(7), " Mbps")) << Value(7);
    EXPECT_FALSE(Contains(Value(7), "Tx:")) << "chip type 1 shows one rate";
    EXPECT_EQ("6 (2437 MHz)", Value(8));
    EXPECT_EQ("#", Value(9)) << "the separator is never written";
    EXPECT_EQ("Associated", Value(10));
    EXPECT_EQ("A&&B", Value(11));
    EXPECT_EQ("Infrastructure", Value(12));
    EXPECT_EQ("00:24:01:AA:70:01", Value(14));
    EXPECT_TRUE(Contains(Value(15), ":")) << Value(15);
    Shot("status-linked");
}

TEST_F(StatusPage, RadioSwitchWinsAndAnInfrastructureTypeWithoutLinkShowsNoSsid)
{
    LoadScenario(kLinkScenario);
    LinkOpen("A&B");
    // With both flags set the text of the hardware switch is shown; once that flag is cleared,
    // g_bRadioOff alone gives the other text.
    g_bHwRadioOff = 1;
    g_bRadioOff = 1;
    Create();
    Refresh();
    EXPECT_EQ("Radio Switching is Off", Value(10));
    g_bHwRadioOff = 0;
    g_bLinkStateFour = 1; // the tray saw state 4: no link, no rate
    Refresh();
    EXPECT_EQ("Radio is Off", Value(10));
    // The rate row is skipped and keeps its #, while the SSID and type rows are written as empty.
    EXPECT_EQ("#", Value(7));
    EXPECT_EQ("", Value(11));
    EXPECT_EQ("", Value(12));
    EXPECT_EQ("Disabled", Value(3));
    EXPECT_EQ("Open", Value(4));
}

TEST_F(StatusPage, BusyFlagsRefreshNothing)
{
    Create();
    // One flag is set at a time, so each must stop the refresh by itself, though Refresh passes
    // TRUE. It is cleared again before the next.
    BYTE* flags[] = {&g_bLinkThreadBusy, &g_bUIBusy, &bIsUnplug, &g_bStatusRefreshing};
    for (BYTE* flag : flags) {
        *flag = 1;
        SimAir_ClearJournal();
        Refresh();
        EXPECT_EQ("#", Value(1));
        EXPECT_EQ("", SimAirJournalText("ZX_"));
        *flag = 0;
    }
}

TEST_F(StatusPage, OnlyTheFirstActivationRefreshes)
{
    CWLanStatusPage& page = Create();
    SimAir_ClearJournal();
    page.OnSetActive();
    EXPECT_TRUE(Contains(SimAirJournalText("ZX_"), "ZX_GetStatusDriverInfo"));
    SimAir_ClearJournal();
    page.OnSetActive();
    EXPECT_EQ("", SimAirJournalText("ZX_"));
}

namespace {

class StatisticsPage : public PageTest<CWLanStatisticsPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        g_bStatisticsRefreshing = 0;
        LoadScenario(kLinkScenario);
        LinkOpen("A&B");
    }
    void Refresh(BOOL force = FALSE)
    {
        for (int row = 0; row < 12; ++row) m_page->m_List.SetItemText(row, 1, "#");
        m_page->RefreshCounters(force);
    }
    std::string Row(int row) { return Cell(m_page->m_List, row, 1); }
};

} // namespace

TEST_F(StatisticsPage, TwelveRowsCountFromTheResetAndStartAgainAfterACounterReset)
{
    CWLanStatisticsPage& page = Create();
    ASSERT_EQ(12, page.m_List.GetItemCount());
    const char* names[] = {"Tx OK", "Tx Error", "Rx OK", "Rx Packet Count", "Rx Retry", "Rx ICV Error"};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(names[row], Cell(page.m_List, row, 0));
    for (int row = 6; row < 12; ++row) EXPECT_EQ("", Cell(page.m_List, row, 0));
    EXPECT_EQ("Reset", Text(IDC_STATISTICS_RESET));

    // The counters grow while the link is up (also with real time); the radio switch stops
    // them, so that the values below are exact.
    SimAir_AdvanceClock(40000);
    ASSERT_TRUE(SimAir_FireEvent("radio-off"));
    Refresh();
    const unsigned long absolute = std::strtoul(Row(0).c_str(), nullptr, 10);
    EXPECT_GE(absolute, 1000ul) << "absolute counts before any Reset";
    Click(IDC_STATISTICS_RESET);
    Refresh();
    // Reset takes the present counters as the baseline, so each row shows counter minus baseline,
    // here 0. Rows 6 to 11 hold no counter and are not written.
    for (int row = 0; row < 6; ++row) EXPECT_EQ("0", Row(row)) << row;
    for (int row = 6; row < 12; ++row) EXPECT_EQ("#", Row(row)) << row;

    // The driver's counters restart below the baseline: the rows count from the new values.
    ASSERT_TRUE(SimAir_FireEvent("radio-on"));
    LinkOpen("A&B");
    SimAir_AdvanceClock(40000);
    // The counters have grown for another 40 s before the event sets them back, so the next
    // refresh meets values below the old baseline. An unsigned difference would wrap to a huge
    // number.
    ASSERT_TRUE(SimAir_FireEvent("counters-reset"));
    Refresh();
    for (int row = 0; row < 6; ++row) EXPECT_EQ("0", Row(row)) << "re-based, not wrapped: row " << row;
    SimAir_AdvanceClock(4000);
    Refresh();
    const unsigned long counted = std::strtoul(Row(0).c_str(), nullptr, 10);
    EXPECT_GE(counted, 100ul);
    EXPECT_LT(counted, absolute) << "counted from the restart";
    Refresh(TRUE);
    // Forcing drops the baseline, so the value is the raw counter and cannot be below the one
    // counted from it.
    EXPECT_GE(std::strtoul(Row(0).c_str(), nullptr, 10), counted) << "a forced refresh counts from zero again";
    Shot("statistics");
}

TEST_F(StatisticsPage, NothingChangesWhileASurveyRuns)
{
    CWLanStatisticsPage& page = Create();
    // The flag of a running survey blocks both ways in, the plain refresh and the activation; row
    // 0 would otherwise lose its #.
    bDOSiteSurveyThread = 1;
    SimAir_ClearJournal();
    Refresh();
    page.OnSetActive();
    EXPECT_EQ("#", Row(0));
    EXPECT_EQ("", SimAirJournalText("ZX_GetStatistics"));
    bDOSiteSurveyThread = 0;
}
