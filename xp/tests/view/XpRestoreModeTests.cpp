/*
 * Starts the restore of the operating mode on an open frame and tells from the trace, the journal
 * and the mode globals which switch it chose. The stored wishes are written to the test registry
 * after the frame has opened, and the restore is then called by hand. Its switches run on threads
 * of their own, so the results are read only after the idle events of all three modes are set.
 */
#include <gtest/gtest.h>

#include "XpViewTestSupport.h"
#include "base/PropertyView.h"

// The XP restore of the last operating mode after a start: a stored mesh role first, and an
// adapter that already is an access point kept as it is.
namespace {

using xpview::CountOf;

class XpRestoreModeTest : public xpview::XpViewTest {
protected:
    void Restore()
    {
        View()->RestoreOperatingMode();
        for (HANDLE idle : {SWtoStationIdleEvent.m_hObject, SWtoAPIdleEvent.m_hObject, SWtoMeshIdleEvent.m_hObject})
            ASSERT_TRUE(modetest::WaitIdle(idle));
        // Timers are held back so that a page refresh cannot mix with the restore's own effects;
        // the test that needs the refresh asks for it with Ticks.
        PumpMessages(PumpTimers::Skip);
    }
    int ApPages() const
    {
        // Gives -1 when the access point view is missing or is of another type, so a check for
        // more than 0 pages fails then too.
        auto* view = dynamic_cast<CPropertyView*>(m_frame->GetView(CMainFrame::kApView));
        return view ? view->GetPageCount() : -1;
    }
};

TEST_F(XpRestoreModeTest, AStoredMeshRoleIsRestoredWhateverTheAccessPointTypeSays)
{
    ASSERT_NE(nullptr, OpenXp());
    m_registry.Set("nMeshtype", "2");
    m_registry.Set("nAPtype", "1");
    // Zeroed so that the 2 expected below can only come from the stored value.
    g_nMeshType = 0;
    Restore();
    EXPECT_EQ(2, g_nMeshType);
    EXPECT_EQ(1, g_bMeshActive) << Trace();
    EXPECT_EQ(1, modetest::CountCalls("ZX_SetMeshMode(2)")) << SimAirJournalText("ZX_");
    const std::string trace = Trace();
    EXPECT_EQ(1, CountOf(trace, ">>**SWtoMeshThread**"))
        << "trace on " << int(g_bTraceOn) << " at " << g_szTraceLogPath << "\n"
        << trace;
    EXPECT_EQ(0, CountOf(trace, ">>**SWtoAPThread**")) << trace;
}

TEST_F(XpRestoreModeTest, AnAdapterThatAlreadyIsAnAccessPointOnlyGetsItsPagesBuilt)
{
    ASSERT_NE(nullptr, OpenXp());
    m_registry.Set("nMeshtype", "0");
    m_registry.Set("nAPtype", "1");
    // Puts the adapter itself into access point mode behind the view's back. Clearing the journal
    // next keeps this call out of the count that must be 0 for the restore.
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    SimAir_ClearJournal();
    Restore();
    const std::string trace = Trace();
    EXPECT_EQ(0, CountOf(trace, ">>**SWtoAPThread**")) << trace;
    EXPECT_EQ(0, CountOf(trace, ">>**SWtoStationThread**")) << trace;
    EXPECT_EQ(0, modetest::CountCalls("ZX_AP_SwitchToAPMode"));
    EXPECT_EQ(0, g_bMeshActive);
    EXPECT_EQ(0, g_bUIBusy);
    // The next page refresh of the timer builds them.
    Ticks(4);
    EXPECT_GT(ApPages(), 0) << "the access-point pages are built";
    // Building the pages must not start the switch either, so the trace is searched again after
    // the ticks.
    EXPECT_EQ(0, CountOf(Trace(), ">>**SWtoAPThread**"));
}

TEST_F(XpRestoreModeTest, AnAccessPointWantedOnAStationAdapterStartsTheSwitch)
{
    ASSERT_NE(nullptr, OpenXp());
    m_registry.Set("nMeshtype", "");
    m_registry.Set("nAPtype", "1");
    Restore();
    // The stored wish is the same as in the test before, but here the adapter is still a station,
    // so the switch thread has to run once.
    EXPECT_EQ(1, CountOf(Trace(), ">>**SWtoAPThread**")) << Trace();
    EXPECT_EQ(0, g_bMeshActive);
}

} // namespace
