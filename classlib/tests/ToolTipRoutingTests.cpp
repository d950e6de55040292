#include <gtest/gtest.h>

#include "TestSupport.h"
#include "classlib/ClassLib.h"

namespace {

// A window whose left half is tool 7 and whose right half has no tool.
class HalfTipWindow : public CWnd {
public:
    HalfTipWindow(CWnd& parent)
    {
        CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent.m_hWnd, nullptr);
    }
    INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOA* info) const override
    {
        ++hitTests;
        if (point.x >= 100) return -1;
        info->hwnd = m_hWnd;
        info->uId = 7;
        info->lpszText = LPSTR_TEXTCALLBACKA;
        info->rect = {0, 0, 100, 100};
        return 7;
    }
    mutable int hitTests = 0;
};

int ToolCount()
{
    HWND tip = KvaThreadToolTipWindow();
    return tip ? static_cast<int>(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

UINT_PTR FirstToolId()
{
    TTTOOLINFOA info = {};
    info.cbSize = sizeof info;
    ::SendMessageA(KvaThreadToolTipWindow(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info));
    return info.uId;
}

void MoveMouse(HWND window, int x, int y)
{
    POINT screen = {x, y};
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PumpMessages();
}

TEST(ToolTipRouting, MouseMovesAskTheWindowWithToolTipsForItsToolOnlyWhenOn)
{
    EnsureCommonControls();
    HostWindow host;
    HalfTipWindow window(host);
    MoveMouse(window.m_hWnd, 10, 10);
    EXPECT_EQ(0, window.hitTests); // tool tips are off
    window.EnableToolTips(TRUE);
    MoveMouse(window.m_hWnd, 10, 10);
    EXPECT_EQ(1, window.hitTests);
    ASSERT_NE(nullptr, KvaThreadToolTipWindow());
    EXPECT_EQ(1, ToolCount());
    EXPECT_EQ(7u, FirstToolId());
    MoveMouse(window.m_hWnd, 150, 10); // no tool there
    EXPECT_EQ(0, ToolCount());
    MoveMouse(window.m_hWnd, 20, 10);
    EXPECT_EQ(1, ToolCount());
    // The message's own place counts, not where the pointer is when the message is read: other
    // programs move the one pointer of the display too.
    MoveMouse(window.m_hWnd, 150, 10);
    ASSERT_EQ(0, ToolCount());
    ::PostMessageA(window.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 10)); // the pointer stays at 150
    PumpMessages();
    EXPECT_EQ(1, ToolCount());
    window.EnableToolTips(FALSE);
    EXPECT_EQ(0, ToolCount());
}

} // namespace
