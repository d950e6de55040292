/*
 * Checks window and control behaviour in three groups: when PreSubclassWindow runs, what a tooltip
 * keeps, and how often a window hears that the mouse left. RecordingStatic notes its state inside
 * the hook, and the tests bind it by SubclassWindow, by DDX_Control and by Create to compare the
 * three ways. The mouse test moves the real cursor, so it depends on the desktop it runs on and on
 * messages being pumped between its steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "classlib/ClassLib.h"

namespace {

// Records what it saw when it was bound, to show when the hook runs.
class RecordingStatic : public CStatic {
public:
    int calls = 0;
    HWND boundTo = nullptr;
    // Starts as true so that a hook that never ran fails the check for false.
    bool procAlreadyOurs = true;

    void PreSubclassWindow() override
    {
        ++calls;
        boundTo = m_hWnd;
        procAlreadyOurs = ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&KvaWndProc);
    }
};

class PreSubclassTest : public ::testing::Test {
protected:
    HostWindow m_host;
};

TEST_F(PreSubclassTest, SubclassingALiveWindowRunsItOnceBeforeMessagesComeThroughUs)
{
    // Made with the plain API, so the window exists with its own procedure before any CWnd object
    // knows it.
    HWND label = ::CreateWindowExA(0, "STATIC", "x", WS_CHILD, 0, 0, 10, 10, m_host.m_hWnd, nullptr, nullptr, nullptr);
    RecordingStatic control;
    ASSERT_TRUE(control.SubclassWindow(label));
    EXPECT_EQ(1, control.calls);
    EXPECT_EQ(label, control.boundTo);
    EXPECT_FALSE(control.procAlreadyOurs);
}

TEST_F(PreSubclassTest, DataExchangeOfADialogControlRunsIt)
{
    KvaDialogTemplate t("d", WS_POPUP, 0, 0, 100, 50);
    t.AddControl("STATIC", "label", 1200, 0, 2, 2, 40, 10);
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t.Get(), &m_host));
    RecordingStatic control;
    CDataExchange dx(&dialog, FALSE);
    DDX_Control(&dx, 1200, control);
    EXPECT_EQ(1, control.calls);
    EXPECT_EQ(dialog.GetDlgItem(1200)->m_hWnd, control.boundTo);
    // The label's window goes with the dialog here, before the destructors of control and dialog
    // run.
    dialog.DestroyWindow();
}

TEST_F(PreSubclassTest, CreatingItsOwnWindowRunsItOnceTheWindowExists)
{
    RecordingStatic control;
    ASSERT_TRUE(control.Create("x", WS_CHILD, CRect(0, 0, 10, 10), &m_host, 5));
    EXPECT_EQ(1, control.calls);
    EXPECT_EQ(control.m_hWnd, control.boundTo);
}

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tooltip window class has to be registered before m_tip.Create can succeed.
        EnsureCommonControls();
        ASSERT_TRUE(m_label.Create("label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &m_host, 7));
        ASSERT_TRUE(m_tip.Create(&m_label, TTS_ALWAYSTIP | TTS_BALLOON));
    }
    HostWindow m_host;
    CStatic m_label;
    CToolTipCtrl m_tip;
};

TEST_F(ToolTipTest, OneToolPerWindowWhoseTextCanBeUpdatedAndRead)
{
    ASSERT_TRUE(m_tip.AddTool(&m_label));
    EXPECT_EQ(1, m_tip.GetToolCount());
    EXPECT_STREQ("", m_tip.GetText(&m_label));
    m_tip.UpdateTipText("A rather long network name", &m_label);
    EXPECT_STREQ("A rather long network name", m_tip.GetText(&m_label));
    m_tip.UpdateTipText("", &m_label);
    EXPECT_STREQ("", m_tip.GetText(&m_label));
}

TEST_F(ToolTipTest, TheStylesAndTheAutomaticDelayStay)
{
    // Masked because the window carries other style bits besides the two asked for.
    EXPECT_EQ(static_cast<DWORD>(TTS_ALWAYSTIP | TTS_BALLOON), m_tip.GetStyle() & (TTS_ALWAYSTIP | TTS_BALLOON));
    m_tip.SetDelayTime(TTDT_AUTOMATIC, 150);
    EXPECT_EQ(150, m_tip.GetDelayTime(TTDT_INITIAL));
    // The automatic setting derives the other delays from the one given: the pop-up stays ten
    // times the initial delay, 10 * 150 = 1500.
    EXPECT_EQ(1500, m_tip.GetDelayTime(TTDT_AUTOPOP));
}

// Counts the mouse-leave notices it gets.
class LeaveCounter : public CWnd {
public:
    int leaves = 0;

protected:
    void OnMouseLeave() { ++leaves; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LeaveCounter, CWnd)
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

TEST(MouseTrackingTest, AWindowThatAskedHearsOnceWhenTheMouseLeavesIt)
{
    LeaveCounter window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "t", WS_POPUP | WS_VISIBLE, 300, 300, 80, 80, nullptr, nullptr));
    ::SetForegroundWindow(window.m_hWnd);
    ::SetCursorPos(340, 340);
    PumpMessages();
    // The cursor at 340, 340 is inside the window, which spans 300 to 380 both ways. Tracking
    // asked for with the cursor outside would report a leave at once.
    ASSERT_TRUE(KvaTrackMouseLeave(window.m_hWnd));
    PumpMessages();
    EXPECT_EQ(0, window.leaves);
    ::SetCursorPos(5, 5);
    EXPECT_TRUE(PumpUntil([&] { return window.leaves > 0; }, 5000));
    ::SetCursorPos(6, 6);
    // One request gives one notice. The second move and this pump give a surplus notice the chance
    // to arrive before the count is checked.
    PumpMessages();
    EXPECT_EQ(1, window.leaves);
}

} // namespace
