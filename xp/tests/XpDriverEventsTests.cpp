// The XP frame's driver events on the simulated adapter: the driver-event action posts
// WM_DRIVER_EVENT to the window the frame registered; the frame queues the events for the
// message pipe and shows a balloon when an 802.1X link is being authenticated.
#include <cstring>

#include "XpFrameTestSupport.h"
#include "base/XpClientSwitches.h"
#include "classlib/tests/TestSupport.h"
#include "shell/SharingSteps.h"
#include "xp/DriverEvents.h"

namespace {

using namespace xptest;

// Adds nothing to the base fixture and only gives these tests a suite name; opening, closing and
// the global switches are handled by XpFrameTest.
class XpDriverEvents : public XpFrameTest {};

TEST_F(XpDriverEvents, NothingIsQueuedOrActedOnWhileTheCcxSwitchIsOff)
{
    for (const char* line : {"", "CCXSetPage_SHOW=0\n", "CCXSetPage_SHOW=2\n"}) {
        SCOPED_TRACE(line);
        // SetUp has already written a config with CCXSetPage_SHOW=1, so each round must replace it
        // before the frame opens. No line, 0 and 2 all have to leave the switch off.
        m_ini.WriteUiConfig(std::string("[WLan Utility]\n[UI Config]\n") + line);
        ASSERT_NE(nullptr, OpenXp());
        StoreProfile(5, true);
        EXPECT_EQ(FALSE, g_bShowCCXPage);
        for (int code : {11, 8, 13}) DriverEvent(code);
        EXPECT_EQ(-1, m_frame->PopDriverEvent());
        EXPECT_EQ(0, m_frame->m_bAuthenticated);
        EXPECT_EQ(0, CTBalloon::OnScreenCount());
        Close();
    }
}

TEST_F(XpDriverEvents, ThreeHundredEventsWithoutAReaderLeaveTheNewest256)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_EQ(TRUE, g_bShowCCXPage);
    for (int i = 0; i < 300; ++i) DriverEvent(1000 + i);
    const std::vector<int> events = QueuedEvents();
    ASSERT_EQ(256u, events.size());
    // Codes 1000 to 1299 went in and the oldest 300 - 256 = 44 were dropped, so index 0 holds 1044
    // and index 255 holds 1299.
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(1044 + static_cast<int>(i), events[i]) << i;
    EXPECT_EQ(-1, m_frame->PopDriverEvent());
}

TEST_F(XpDriverEvents, ANewReaderStartsWithAnEmptyQueue)
{
    ASSERT_NE(nullptr, OpenXp());
    for (int code : {0, 13, 21}) DriverEvent(code);
    // Drops the three codes queued so far; only the 10 sent afterwards may come out.
    m_frame->ClearDriverEvents();
    DriverEvent(10);
    EXPECT_EQ(std::vector<int>{10}, QueuedEvents());
}

TEST_F(XpDriverEvents, AuthenticatingShowsABalloonPerEventUntilAuthenticated)
{
    ASSERT_NE(nullptr, OpenXp());
    StoreProfile(5, true);
    DriverEvent(8);
    DriverEvent(8);
    EXPECT_EQ(0, m_frame->m_bAuthenticated) << "event 8 does not authenticate";
    DriverEvent(11);
    EXPECT_EQ(1, m_frame->m_bAuthenticated);
    // The link now counts as authenticated, so this third 8 is queued but adds no balloon: two
    // balloons against four queued events.
    DriverEvent(8);

    const std::vector<CTBalloon*> balloons = ShownBalloons();
    ASSERT_EQ(2u, balloons.size());
    EXPECT_EQ(2, CTBalloon::OnScreenCount());
    for (CTBalloon* balloon : balloons) EXPECT_STREQ("EAP-PEAP is authenticated", balloon->Text().GetString());
    // ShownBalloons lists the oldest first, so the global must point to the newest one.
    EXPECT_EQ(balloons.back(), g_pBalloon);
    EXPECT_EQ((std::vector<int>{8, 8, 11, 8}), QueuedEvents());

    for (int clearing : {10, 0}) {
        // Sets the flag again in each round; without it the second code would find the flag
        // already 0 and prove nothing.
        DriverEvent(11);
        DriverEvent(clearing);
        EXPECT_EQ(0, m_frame->m_bAuthenticated) << clearing;
    }
}

TEST_F(XpDriverEvents, NoBalloonWithoutADefaultProfileOrAfterALogOffStart)
{
    struct Case {
        const char* name;
        bool storeDefault;
        BOOL loggedOff;
    };
    // The round without a profile comes first, because nothing here removes the profile that the
    // second round stores.
    for (const Case& c : {Case{"no profile", false, FALSE}, Case{"logged off", true, TRUE}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, OpenXp());
        if (c.storeDefault) StoreProfile(5, true);
        // Set only after the frame is open, so that opening runs with the flag at FALSE in both
        // rounds.
        g_bUserLoggedOff = c.loggedOff;
        DriverEvent(8);
        EXPECT_EQ(0, CTBalloon::OnScreenCount());
        EXPECT_EQ(nullptr, g_pBalloon);
        EXPECT_EQ(std::vector<int>{8}, QueuedEvents()) << "queued all the same";
        Close();
        g_bUserLoggedOff = FALSE;
    }
}

TEST_F(XpDriverEvents, AProfileThatIsNotTheDefaultShowsNoBalloon)
{
    ASSERT_NE(nullptr, OpenXp());
    StoreProfile(5, false);
    DriverEvent(8);
    EXPECT_EQ(0, CTBalloon::OnScreenCount());
}

TEST_F(XpDriverEvents, TextAndAddressEventsCarryTheirTexts)
{
    ASSERT_NE(nullptr, OpenXp());
    PostDriverTextEvent("Authentication failed for user kva");
    // An address change makes the driver library post event 13 itself.
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, "192.168.100.1", "255.255.255.0", "", "") & 0xFF);
    // The address call above does not pump messages as DriverEvent does. Pumping here queues 13
    // before 7 is sent, which fixes the order 21, 13, 7 checked below.
    PumpMessages(PumpTimers::Skip);
    DriverEvent(7);

    DriverEventWithText first = PopDriverEventWithText(*m_frame);
    EXPECT_EQ(21, first.code);
    EXPECT_TRUE(first.hasText);
    EXPECT_EQ("Authentication failed for user kva", first.text);
    DriverEventWithText address = PopDriverEventWithText(*m_frame);
    EXPECT_EQ(13, address.code);
    EXPECT_TRUE(address.hasText);
    EXPECT_EQ("192.168.100.1", address.text);
    DriverEventWithText plain = PopDriverEventWithText(*m_frame);
    EXPECT_EQ(7, plain.code);
    // A plain event after two with texts must not inherit the text of the one before it.
    EXPECT_FALSE(plain.hasText);
    DriverEventWithText none = PopDriverEventWithText(*m_frame);
    EXPECT_EQ(-1, none.code);
    EXPECT_FALSE(none.hasText);
}

TEST_F(XpDriverEvents, TheDriverTextIsCutToItsBuffer)
{
    ASSERT_NE(nullptr, OpenXp());
    // Nonzero filler, so that a terminator found inside the buffer must have been written by the
    // event and is not left over.
    std::memset(g_szDriverText, 0xCC, sizeof g_szDriverText);
    PostDriverTextEvent(CString(std::string(400, 'x').c_str()));
    EXPECT_EQ(255u, strnlen(g_szDriverText, sizeof g_szDriverText));
}

} // namespace
