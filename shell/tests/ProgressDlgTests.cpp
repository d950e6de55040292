/*
 * Drives the progress dialog with ShowProgress and HideProgress and checks its bar, text and
 * visibility. The fixture creates a real dialog for the test and publishes it in g_pProgressDlg,
 * which those functions work through. Timer messages are sent by hand, so the tests decide when a
 * run advances. A full bar stands at 1000, and counts of 3 and 4 take 6 and 8 ticks to get there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/tests/BaseTestSupport.h"
#include "classlib/Clock.h"
#include "classlib/DialogTemplate.h"
#include "classlib/tests/TestSupport.h"
#include "shell/ProgressDlg.h"
#include "shell/ShellResources.h"
#include "skinui/KavloPageMainUIDlg.h"

namespace {

// The skinned main window over which the progress dialog centres itself.
class TestMainWindow : public CKavloPageMainUIDlg {
public:
    TestMainWindow() : m_template("skin", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200) {}
    BOOL Open(int x, int y, int width, int height)
    {
        // A dialog template is measured in dialog units, so the window is created first and then
        // placed in pixels, which the centring test calculates with.
        if (!CreateIndirect(m_template.Get(), nullptr)) return FALSE;
        return SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Only the window the progress dialog needs: no controls, no skin, no pages.
    void DoDataExchange(CDataExchange*) override {}
    BOOL OnInitDialog() override
    {
        // Publishes this window as the main one, in place of the base class's own start-up work,
        // which is not called.
        g_pMainUIDlg = this;
        return TRUE;
    }

private:
    KvaDialogTemplate m_template;
};

class ProgressDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        kva::SetClockDivisor(1000); // the one-second pause at the end of a run
        ASSERT_TRUE(m_dialog.Create(CProgressDig::IDD, nullptr));
        // Set only after Create has succeeded, so the global never names a dialog without a
        // window.
        g_pProgressDlg = &m_dialog;
    }
    void TearDown() override
    {
        g_pProgressDlg = nullptr;
        // The divisor outlives the fixture, so normal speed is put back for the tests that follow.
        kva::SetClockDivisor(1);
    }
    int Tick()
    {
        // SendMessage returns after the handler has run, so the position read next already
        // includes this tick.
        m_dialog.SendMessage(WM_TIMER, CProgressDig::kTimerId, 0);
        return m_dialog.m_progress.GetPos();
    }
    CString ShownText() const
    {
        char text[128] = {};
        GetDlgItemTextA(m_dialog.m_hWnd, IDC_PROGRESS_TEXT, text, sizeof text);
        return CString(text);
    }

    CProgressDig m_dialog;
};

TEST_F(ProgressDialog, CountFourAdvancesBy125AndHidesOnTheEighthTick)
{
    ShowProgress("Waiting Setup Up...", "Switching from Station mode to AP mode...", 4);
    EXPECT_TRUE(m_dialog.IsWindowVisible());
    EXPECT_EQ(0, m_dialog.m_progress.GetPos());
    // Count 4 gives 4 * 2 = 8 steps, and 1000 / 8 = 125 for each.
    EXPECT_EQ(8, m_dialog.m_nStepCount);
    EXPECT_EQ(125, g_nProgressIncrement);

    std::vector<int> positions;
    for (int tick = 1; tick <= 7; ++tick) {
        positions.push_back(Tick());
        EXPECT_TRUE(m_dialog.IsWindowVisible()) << "tick " << tick;
    }
    EXPECT_EQ((std::vector<int>{125, 250, 375, 500, 625, 750, 875}), positions);
    EXPECT_EQ(1000, Tick());
    EXPECT_FALSE(m_dialog.IsWindowVisible());
    EXPECT_STREQ("Switching from Station mode to AP mode...", ShownText());
}

TEST_F(ProgressDialog, CountBelowTwoStartsHalfFullAndEndsOnTheThirdTick)
{
    // The second pass also shows that a finished run can be started again on the same dialog.
    for (int count : {0, 1}) {
        ShowProgress("", "", count);
        EXPECT_EQ(500, m_dialog.m_progress.GetPos()) << count;
        EXPECT_EQ(500, Tick()) << count;
        EXPECT_EQ(1000, Tick()) << count;
        EXPECT_TRUE(m_dialog.IsWindowVisible()) << count;
        Tick();
        EXPECT_FALSE(m_dialog.IsWindowVisible()) << count;
    }
}

TEST_F(ProgressDialog, CountThreeNeverReachesFullBeforeTheLastTick)
{
    ShowProgress("", "x", 3);
    // 1000 / 6 is cut to 166, and six of those make only 996, so the last tick has to set 1000
    // itself.
    EXPECT_EQ(166, g_nProgressIncrement);
    std::vector<int> positions;
    for (int tick = 1; tick <= 5; ++tick) positions.push_back(Tick());
    EXPECT_EQ((std::vector<int>{166, 332, 498, 664, 830}), positions);
    EXPECT_EQ(1000, Tick());
    EXPECT_FALSE(m_dialog.IsWindowVisible());
}

TEST_F(ProgressDialog, EmptyTextShowsPleaseWait)
{
    ShowProgress("caption", "", 4);
    EXPECT_STREQ("Please wait....", ShownText());
    // Filled beforehand so that an empty result proves the title was really read.
    char title[32] = "sentinel";
    GetWindowTextA(m_dialog.m_hWnd, title, sizeof title);
    EXPECT_STREQ("", title); // the caption is not shown
}

TEST_F(ProgressDialog, HideProgressHalvesTheRemainingWayOnEachTick)
{
    ShowProgress("", "busy", 4);
    HideProgress();
    EXPECT_EQ(4, g_nProgressStep); // (8 + 1) / 2 at once
    // The limit of ten positions in the loop ends the test even if the dialog never hides.
    std::vector<int> positions;
    while (m_dialog.IsWindowVisible() && positions.size() < 10) positions.push_back(Tick());
    // 4 -> 500; then 5 jumps to 6, 6 -> 750; 7 -> 875; 8 ends the run.
    EXPECT_EQ((std::vector<int>{500, 750, 875, 1000}), positions);
    EXPECT_EQ(0, g_bProgressFinishing);
}

TEST_F(ProgressDialog, HideProgressWithoutTheDialogDoesNothing)
{
    g_pProgressDlg = nullptr;
    // Cleared first, so a value left by an earlier test cannot decide the check below.
    g_bProgressFinishing = 0;
    HideProgress();
    EXPECT_EQ(0, g_bProgressFinishing);
}

TEST_F(ProgressDialog, CentresOverTheSkinWindowAndEnablesItAtTheEnd)
{
    TestMainWindow skin;
    ASSERT_TRUE(skin.Open(100, 120, 500, 400));
    ASSERT_EQ(&skin, g_pMainUIDlg);
    // Disabled here so that the check after the run can tell that the dialog enabled it.
    skin.EnableWindow(FALSE);

    ShowProgress("", "busy", 2);
    CRect rect;
    m_dialog.GetWindowRect(&rect);
    const int w = g_rcProgressClient.Width(), h = g_rcProgressClient.Height();
    // With a width of 300, for example, the left edge would be 100 + (500 - 300) / 2 = 200.
    EXPECT_EQ(100 + (500 - w) / 2, rect.left);
    EXPECT_EQ(120 + (400 - h) / 2, rect.top);
    EXPECT_TRUE(GetWindowLongA(m_dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

    while (m_dialog.IsWindowVisible()) Tick();
    EXPECT_TRUE(skin.IsWindowEnabled());
    skin.DestroyWindow();
}

TEST_F(ProgressDialog, StartsOnItsOwnThreadWhenAWorkerAsks)
{
    struct Request {
        static DWORD WINAPI Run(LPVOID)
        {
            ShowProgress("", "from a worker", 4);
            return 0;
        }
    };
    HANDLE worker = CreateThread(nullptr, 0, &Request::Run, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, worker);
    // This thread handles no messages while it waits, so a ShowProgress that waited for the
    // dialog's thread would run into the timeout.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker, 10000)) << "the worker did not end";
    CloseHandle(worker);
    EXPECT_FALSE(m_dialog.IsWindowVisible()); // nothing happened on the worker itself
    // The filter starts at WM_USER, which leaves WM_TIMER in the queue, so no real tick moves the
    // run before the checks.
    MSG msg;
    while (PeekMessageA(&msg, m_dialog.m_hWnd, WM_USER, WM_USER + 0x7FFF, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_TRUE(m_dialog.IsWindowVisible());
    EXPECT_STREQ("from a worker", ShownText());
    EXPECT_EQ(8, m_dialog.m_nStepCount);
}

TEST_F(ProgressDialog, CancelFillsTheBarAndOnlyHides)
{
    ShowProgress("", "busy", 4);
    Tick();
    // One tick has brought the bar to 125; cancelling jumps straight to 1000 and keeps the window,
    // so it can be shown again.
    m_dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(1000, m_dialog.m_progress.GetPos());
    EXPECT_FALSE(m_dialog.IsWindowVisible());
    EXPECT_TRUE(m_dialog.IsWindow());
}

} // namespace
