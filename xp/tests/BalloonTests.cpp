// The sliding balloon, driven tick by tick (its timer is called directly; no test waits).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "XpFrameTestSupport.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "xp/TBalloon.h"

namespace {

using xptest::CloseBalloons;

// The fixture reads the work area, since expected positions are measured from its right and bottom
// edges. A balloon deletes itself once it has slid away, so tests keep its window handle and ask
// IsWindow before they touch the pointer again.
class Balloon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_work, 0);
        // A balloon left over from another test would push the new ones further left, so each test
        // must start with none on screen.
        ASSERT_EQ(0, CTBalloon::OnScreenCount());
    }
    void TearDown() override
    {
        CloseBalloons();
        PumpMessages(PumpTimers::Skip);
        EXPECT_EQ(0, CTBalloon::OnScreenCount());
    }
    // Returns null when Show fails, after deleting the object. After a successful Show the balloon
    // ends its own life, so callers do not delete it.
    static CTBalloon* Make(UINT showMs, const char* text = "EAP-PEAP is authenticated")
    {
        auto* balloon = new CTBalloon();
        balloon->SetText(text);
        balloon->SetShowTime(showMs);
        if (!balloon->Show()) {
            delete balloon;
            return nullptr;
        }
        return balloon;
    }
    // One call stands for 20 ms of balloon time. The pointer must stay valid for the whole count:
    // the call that ends the slide down has to be the last one.
    static void Ticks(CTBalloon* balloon, int count)
    {
        for (int i = 0; i < count; ++i) balloon->OnTimer(CTBalloon::kTimerId);
    }
    RECT m_work = {};
};

TEST_F(Balloon, EachNewBalloonStandsTenPixelsLeftOfTheOneBefore)
{
    CTBalloon* first = Make(2000);
    CTBalloon* second = Make(2000);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(2, CTBalloon::OnScreenCount());
    EXPECT_EQ(m_work.right - 10, first->CurrentRect().right);
    // Each balloon moves ten pixels on: the first ends at right - 10, the second at right - 20.
    EXPECT_EQ(m_work.right - 20, second->CurrentRect().right);
    EXPECT_EQ(CTBalloon::kWidth, second->CurrentRect().Width());
    // Both start at the work area's bottom with no height.
    EXPECT_EQ(m_work.bottom, first->CurrentRect().top);
    EXPECT_EQ(m_work.bottom, first->CurrentRect().bottom);
    // Topmost tool window with a sunken edge (the system drops the raised edge of a window
    // without a frame).
    const UINT kShownExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
    // The mask leaves out other style bits, so only the three expected ones are checked.
    EXPECT_EQ(kShownExStyle, static_cast<UINT>(::GetWindowLongA(first->m_hWnd, GWL_EXSTYLE)) & kShownExStyle);

    CloseBalloons();
    EXPECT_EQ(0, CTBalloon::OnScreenCount());
    // With no balloon left on screen the places are counted from the start again.
    CTBalloon* again = Make(2000);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(m_work.right - 10, again->CurrentRect().right) << "the rightmost place again";
}

TEST_F(Balloon, SlidesUpStandsAndSlidesAwayOnTime)
{
    CTBalloon* balloon = Make(2000);
    ASSERT_NE(nullptr, balloon);
    HWND window = balloon->m_hWnd;
    // Each tick adds 5 pixels, so 19 ticks give 95.
    Ticks(balloon, 19);
    EXPECT_EQ(95, balloon->CurrentRect().Height());
    Ticks(balloon, 1); // 20 ticks, 400 ms
    EXPECT_EQ(CTBalloon::kHeight, balloon->CurrentRect().Height());
    RECT shown = {};
    ::GetWindowRect(window, &shown);
    EXPECT_EQ(m_work.bottom - CTBalloon::kHeight, shown.top);
    EXPECT_TRUE(::IsWindowVisible(window));
    KeepWindowPicture(window, "xp_balloon");

    // 20 + 80 ticks make 100, or 2000 ms. The time on the way up counts as shown time, and
    // reaching it exactly does not turn the balloon yet.
    Ticks(balloon, 80); // 2000 ms: still standing
    EXPECT_TRUE(balloon->IsSlidingUp());
    EXPECT_EQ(CTBalloon::kHeight, balloon->CurrentRect().Height());
    Ticks(balloon, 1); // 2020 ms: turns
    EXPECT_FALSE(balloon->IsSlidingUp());
    EXPECT_EQ(95, balloon->CurrentRect().Height());
    // 95 - 18 * 5 leaves 5 pixels, the last height at which the window still exists.
    Ticks(balloon, 18);
    EXPECT_EQ(5, balloon->CurrentRect().Height());
    ASSERT_TRUE(::IsWindow(window));
    Ticks(balloon, 1); // 20 ticks down: gone, and the object with it
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(0, CTBalloon::OnScreenCount());
}

TEST_F(Balloon, AShortShownTimeTurnsBeforeFullHeight)
{
    CTBalloon* balloon = Make(100);
    ASSERT_NE(nullptr, balloon);
    HWND window = balloon->m_hWnd;
    int highest = 0;
    // The height is read before the tick because the tick may delete the balloon. The limit of 100
    // ends the loop if it never goes.
    for (int tick = 0; tick < 100 && ::IsWindow(window); ++tick) {
        highest = std::max(highest, static_cast<int>(balloon->CurrentRect().Height()));
        balloon->OnTimer(CTBalloon::kTimerId);
    }
    EXPECT_EQ(25, highest); // five ticks up (100 ms), then down
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(Balloon, TheFocusStaysWhereItWas)
{
    HWND owner = ::CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    ::SetForegroundWindow(owner);
    ::SetFocus(owner);
    PumpMessages(PumpTimers::Skip);
    // The later checks compare with whatever has the focus now, so they hold even if the system
    // refused to bring the edit window to the front.
    HWND before = ::GetFocus();
    CTBalloon* balloon = Make(2000);
    ASSERT_NE(nullptr, balloon);
    // 30 ticks cover the whole slide up and 10 ticks of standing.
    for (int tick = 0; tick < 30; ++tick) {
        balloon->OnTimer(CTBalloon::kTimerId);
        EXPECT_EQ(before, ::GetFocus()) << tick;
    }
    ::DestroyWindow(owner);
}

TEST_F(Balloon, ALongTextIsWrappedInsideTheBalloon)
{
    CTBalloon* balloon = Make(2000, "The 802.1X link of profile KvaOffice is authenticated with EAP-PEAP");
    ASSERT_NE(nullptr, balloon);
    // At full height the kept picture shows the whole wrapped text; the height must not grow with
    // it.
    Ticks(balloon, 20);
    KeepWindowPicture(balloon->m_hWnd, "xp_balloon_long_text");
    EXPECT_EQ(CTBalloon::kHeight, balloon->CurrentRect().Height());
}

TEST_F(Balloon, GlobalPointerIsClearedWhenItsBalloonDeletesItself)
{
    // With 20 ms the first tick slides up to 5 pixels and the second turns and takes the height
    // back to 0.
    CTBalloon* balloon = Make(20);
    ASSERT_NE(nullptr, balloon);
    // Set by hand here, so that the balloon's own deletion has a global pointer to clear.
    g_pBalloon = balloon;
    HWND window = balloon->m_hWnd;
    for (int tick = 0; tick < 100 && ::IsWindow(window); ++tick) balloon->OnTimer(CTBalloon::kTimerId);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, g_pBalloon);
}

} // namespace
