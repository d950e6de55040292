/*
 * Checks the rule that turns repeated 802.1X port states into a message and sometimes a relink,
 * first alone on fresh counters and then through the station view's monitor. The monitor tests
 * store a default PEAP profile, mark an 802.1X link as present, call the monitor the way the timer
 * does, and read the result from the simulator's journal, the driver text and the frame's event
 * queue. The monitor's counters and switches are globals, so a test resets the monitor after the
 * frame opens and clears the journal before it counts anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XpViewTestSupport.h"
#include "base/XpClientSwitches.h"
#include "shell/WLanSetView.h"
#include "station/ProfileStore.h"
#include "station/tests/LinkThreadWaits.h"
#include "xp/DriverEvents.h"
#include "xp/XpLinkEngine.h"

// The 802.1X port watch: its rule, and the monitor on the view's timer with the simulated port.
namespace {

using xpview::CountOf;

// ---- The rule ----

struct Check {
    // The port state the simulated driver would answer, fed to the rule as it stands.
    int state;
    bool relink;
    const char* report; // "" for none
};

// Runs the checks in order from fresh counters; each check's verdict against the table.
void ExpectChecks(const char* label, const std::vector<Check>& checks)
{
    // One set of counters lives through the whole sequence, so a row's expected verdict depends on
    // the rows before it. A new call starts from zero again.
    PortAuthCounters counters;
    int number = 0;
    for (const Check& c : checks) {
        ++number;
        const PortAuthVerdict verdict = CheckPortAuthVerdict(counters, c.state, "EAP-PEAP");
        EXPECT_EQ(c.relink, verdict.relink) << label << ", check " << number;
        // The report is compared even when it is "", so a message that comes too early fails as
        // surely as one that is missing.
        EXPECT_EQ(std::string(c.report), verdict.report.GetString()) << label << ", check " << number;
    }
}

// The method name in this text comes from the third argument given to the rule above. The other
// two texts carry no method name.
const char kTimeout[] = "EAP-PEAP authentication is time out!";
const char kImproper[] = "Improper EAP method to authenticate!";
const char kWrong[] = "Incorrect user name or password!";

TEST(PortAuthRule, EachStateReportsAfterItsCountOfFailedChecks)
{
    // The third check in a row reports and starts the count again, so the next report comes at
    // check 6 and not at check 4.
    ExpectChecks("server time-out", {{204, false, ""},
                                     {204, false, ""},
                                     {204, false, kTimeout},
                                     {204, false, ""},
                                     {204, false, ""},
                                     {204, false, kTimeout}});
    ExpectChecks("no answer", {{300, false, ""}, {300, false, ""}, {300, false, kTimeout}});
    // The relink flag follows the same count as the message: false at checks 1 and 2, true at 3,
    // then false again until 6.
    ExpectChecks("improper method: relink and report in the same check", {{100, false, ""},
                                                                          {100, false, ""},
                                                                          {100, true, kImproper},
                                                                          {100, false, ""},
                                                                          {100, false, ""},
                                                                          {100, true, kImproper}});
    // A refusal needs no count: the first check reports and so does the second. The label is
    // shared, so a failure here does not tell which of the three states it was.
    for (int refused : {301, 304, 500}) ExpectChecks("refused", {{refused, false, kWrong}, {refused, false, kWrong}});
    ExpectChecks("unknown state: every sixth",
                 {{7, false, ""}, {7, false, ""}, {7, false, ""}, {7, false, ""}, {7, false, ""}, {7, false, kWrong}});
    // State 0 at check 3 wipes the two failures before it, so checks 4, 5 and 6 are needed for a
    // report. Had the count survived, check 4 would have reported.
    ExpectChecks("authorized clears the count", {{204, false, ""},
                                                 {204, false, ""},
                                                 {0, false, ""},
                                                 {204, false, ""},
                                                 {204, false, ""},
                                                 {204, false, kTimeout}});
    // The refusal reports at once and also drops the two time-outs counted so far. The time-out
    // message therefore waits until check 6.
    ExpectChecks("a refusal clears the count", {{204, false, ""},
                                                {204, false, ""},
                                                {301, false, kWrong},
                                                {204, false, ""},
                                                {204, false, ""},
                                                {204, false, kTimeout}});
}

// ---- The monitor ----

class PortAuthMonitorTest : public xpview::XpViewTest {
protected:
    void TearDown() override
    {
        // One test turns this global off, and it outlives the fixture, so it is put back on for
        // whatever runs next.
        g_bShowErrorMessage = TRUE;
        xpview::XpViewTest::TearDown();
    }
    static ProfileRecord PeapProfile()
    {
        // Starts from a plain linkable record and sets the flag fields on top. The monitor's tests
        // need both the Default and the Ieee8021x flag, as the last test shows by taking Default
        // away.
        ProfileRecord r = linktest::Record("Corp", "KvaCorp", true, 36);
        r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x | ProfileFlags::Default;
        linktest::SetField(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift,
                           ProfileIeee8021xMode::Wpa2);
        linktest::SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Peap);
        linktest::SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
        std::strcpy(r.szIdentity, "alice");
        std::strcpy(r.szUserName, "alice");
        std::strcpy(r.szPassword, "wonderland");
        return r;
    }
    static void StoreDefault(const ProfileRecord& record)
    {
        // A failed ASSERT leaves only this helper, so the calling test still runs on after the
        // failure is recorded.
        ASSERT_TRUE(EnsureProfileKeys());
        ASSERT_TRUE(WriteProfile(&record, 1));
    }
    // Opens the frame with a stored default PEAP profile and an 802.1X link to watch; the
    // port then answers `state`.
    void OpenWatching(int state)
    {
        ASSERT_NE(nullptr, OpenXp());
        StoreDefault(PeapProfile());
        g_b8021xProfileLinked = 1;
        // The event sets the port state directly, without a real link. The journal and the event
        // queue are emptied after it, so later counts hold only what the monitor does.
        ASSERT_TRUE(SimAir_FireEvent(("port-auth " + std::to_string(state)).c_str()));
        SimAir_ClearJournal();
        m_frame->ClearDriverEvents();
        // A known text makes it visible whether the monitor wrote a message: as long as "sentinel"
        // stands, nothing was reported.
        std::strcpy(g_szDriverText, "sentinel");
        // The frame's opening tick was a call of its own.
        ResetPortAuthMonitor();
    }
    // `count` calls of the monitor, as the view's timer makes them.
    void Calls(int count)
    {
        for (int i = 0; i < count; ++i) g_pStationSetView->CheckPortAuthState();
        // Timers are skipped while pumping, since a tick of the view would be one more call of the
        // monitor and would shift the count.
        PumpMessages(PumpTimers::Skip);
    }
    std::vector<int> TextEvents()
    {
        // Drains the queue up to the -1 that marks it empty and drops events of other kinds. A
        // second call therefore sees only what came in between.
        std::vector<int> events;
        for (int event; (event = m_frame->PopDriverEvent()) != -1;)
            if (event == ZxDriverEvent::Text) events.push_back(event);
        return events;
    }
    // Counts the driver queries in the journal, which stand for the monitor's checks. A direct
    // query by a test is journalled as well, so the journal has to be cleared after one.
    static int Checks() { return modetest::CountCalls("ZX_GetPort_Auth_State"); }
};

TEST_F(PortAuthMonitorTest, ALinkedPeapProfileTimingOutIsReportedAtTheThirdCheckAndLeft)
{
    // The scenario must be loaded before the frame opens. The added line makes the network itself
    // leave the port at 204 after a link, so no event has to be fired.
    LoadScenario(Replaced(DefaultScenario(), "Identities = alice:wonderland, bob",
                          "Identities = alice:wonderland, bob\nPortAuthState = 204"));
    ASSERT_NE(nullptr, OpenXp());
    const ProfileRecord peap = PeapProfile();
    StoreDefault(peap);
    DoLinkProfile(&peap, peap.szProfileName);
    // Each poll lets the simulator settle and then looks at the low byte of the media status,
    // which is nonzero once the link is up.
    ASSERT_TRUE(linktest::WaitUntil([] {
        SimAir_Settle();
        return (ZX_GetStatusMediaStatus() & 0xFF) != 0;
    }));
    ASSERT_EQ(1, g_b8021xProfileLinked);
    ASSERT_EQ(204, ZX_GetPort_Auth_State()) << "the network's port state after the link";
    SimAir_ClearJournal();
    m_frame->ClearDriverEvents();
    std::strcpy(g_szDriverText, "sentinel");
    ResetPortAuthMonitor(); // the frame's opening tick was a call of its own

    // The view's timer drives the monitor: its first tick is the first check.
    View()->OnTimer(CZxWLanView::kPollTimerId);
    EXPECT_EQ(1, Checks());
    // With the timer's tick as call 1, these 29 calls end at call 30. The second check falls on
    // call 31 and the third on call 61.
    Calls(kPortAuthCheckEvery - 1);
    EXPECT_EQ(1, Checks()) << "one check in 30 calls";
    Calls(kPortAuthCheckEvery);
    EXPECT_EQ(2, Checks());
    EXPECT_STREQ("sentinel", g_szDriverText);
    EXPECT_EQ(0, modetest::CountCalls("ZX_Disassociate"));

    Calls(1);
    EXPECT_EQ(3, Checks());
    EXPECT_STREQ(kTimeout, g_szDriverText);
    EXPECT_EQ(std::vector<int>{ZxDriverEvent::Text}, TextEvents());
    EXPECT_EQ(1, modetest::CountCalls("ZX_Disassociate"));
    // The report clears the link flag, and that flag is what keeps the monitor checking. The 90
    // calls below would otherwise have brought three more checks.
    EXPECT_EQ(0, g_b8021xProfileLinked);

    Calls(3 * kPortAuthCheckEvery);
    EXPECT_EQ(3, Checks()) << "no check until the next 802.1X link";
}

TEST_F(PortAuthMonitorTest, AfterALogOffStartTheStationStaysAndTheMessageComesEveryThirdCheck)
{
    OpenWatching(204);
    g_bUserLoggedOff = TRUE;
    for (int round = 1; round <= 3; ++round) {
        // Ninety calls hold three checks, the first, 31st and 61st of the round, so each round
        // ends with a single report. Nine checks in three rounds show that the watch goes on.
        Calls(3 * kPortAuthCheckEvery);
        EXPECT_EQ(1u, TextEvents().size()) << "round " << round;
    }
    EXPECT_EQ(9, Checks());
    EXPECT_STREQ(kTimeout, g_szDriverText);
    EXPECT_EQ(0, modetest::CountCalls("ZX_Disassociate"));
    EXPECT_EQ(1, g_b8021xProfileLinked);
}

TEST_F(PortAuthMonitorTest, AnImproperMethodIsLinkedAgainAndReportedAtTheThirdCheck)
{
    OpenWatching(100);
    // The trace so far is kept so that only lines added after it are searched for the relink.
    const std::string traceBefore = Trace();
    Calls(2 * kPortAuthCheckEvery);
    EXPECT_STREQ("sentinel", g_szDriverText);
    // The relink's thread leaves the network too when it links, at a moment of its own: it waits
    // behind an earlier link here (and gives up), so that the one departure counted is the report's.
    g_bLinkThreadBusy = 1;
    Calls(1);
    EXPECT_EQ(3, Checks());
    EXPECT_STREQ(kImproper, g_szDriverText);
    EXPECT_EQ(1,
              CountOf(Trace().substr(traceBefore.size()), "<<<*** ============UILinkDefaultProfile=========== ***>>>"))
        << Trace();
    // The thread must end while the busy flag is still set. Cleared earlier, the flag would let
    // the relink go ahead and add a second departure to the count below.
    EXPECT_TRUE(linktest::LinkThreadEnds());
    g_bLinkThreadBusy = 0;
    EXPECT_EQ(1, modetest::CountCalls("ZX_Disassociate"));
}

TEST_F(PortAuthMonitorTest, RefusedCredentialsAreReportedAtTheFirstCheck)
{
    OpenWatching(301);
    Calls(1);
    EXPECT_EQ(1, Checks());
    EXPECT_STREQ(kWrong, g_szDriverText);
    EXPECT_EQ(1, modetest::CountCalls("ZX_Disassociate"));
    EXPECT_EQ(0, g_b8021xProfileLinked);
    // Sixty calls would hold two more checks if the link flag were still set.
    Calls(2 * kPortAuthCheckEvery);
    EXPECT_EQ(1, Checks());
}

TEST_F(PortAuthMonitorTest, NothingIsCheckedWithMessagesOffTheRadioOffNoLinkOrNoDefaultProfile)
{
    struct Case {
        // The lambdas capture nothing, which lets them convert to a plain function pointer.
        const char* label;
        void (*arrange)();
    } const cases[] = {
        {"messages off", [] { g_bShowErrorMessage = FALSE; }},
        {"radio off", [] { ZX_SetRadioOff(1); }},
        {"no 802.1X link", [] { g_b8021xProfileLinked = 0; }},
        {"no default profile",
         [] {
             ProfileRecord other = PeapProfile();
             other.dwFlags &= ~ProfileFlags::Default;
             StoreDefault(other);
         }},
    };
    // State 301 reports at the very first check, so a check that slipped past a condition would
    // show at once in the text and the events.
    OpenWatching(301);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each round first restores every condition and makes the next call due for a check. Only
        // what `arrange` then takes away can be the reason that nothing happens.
        ResetPortAuthMonitor();
        StoreDefault(PeapProfile());
        g_b8021xProfileLinked = 1;
        g_bShowErrorMessage = TRUE;
        ZX_SetRadioOff(0);
        c.arrange();
        SimAir_ClearJournal();
        Calls(2 * kPortAuthCheckEvery);
        EXPECT_EQ(0, Checks());
        EXPECT_STREQ("sentinel", g_szDriverText);
        EXPECT_TRUE(TextEvents().empty());
        EXPECT_EQ(0, modetest::CountCalls("ZX_Disassociate"));
    }
    ZX_SetRadioOff(0);
}

} // namespace
