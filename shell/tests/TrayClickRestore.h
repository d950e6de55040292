#pragma once
// A left click on the tray icon brings the skin main window back as the user left it sized,
// whether it was hidden, minimised, or minimised and then hidden; and it comes to the front.
// Shared by both editions' view tests.
#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/CWnd.h"
#include "shell/TrayNotify.h"
#include "shell/ZxWLanView.h"

inline void ExpectTrayClickBringsTheWindowBack(CZxWLanView& view, CWnd& main)
{
    main.ShowWindow(SW_SHOWNORMAL);
    RECT normal = {};
    ::GetWindowRect(main.m_hWnd, &normal);
    const struct {
        const char* left;
        int first, then;
    } cases[] = {
        {"hidden", SW_HIDE, SW_HIDE},
        {"minimised", SW_MINIMIZE, SW_MINIMIZE},
        {"minimised, then hidden", SW_MINIMIZE, SW_HIDE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        main.ShowWindow(SW_SHOWNORMAL);
        main.ShowWindow(c.first);
        main.ShowWindow(c.then);
        ASSERT_EQ(c.first == SW_MINIMIZE, main.IsIconic() != FALSE);
        // Something else has the foreground, as when the user clicks the tray.
        HWND other = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
        ::SetForegroundWindow(other);
        view.SendMessage(WM_TRAY_NOTIFY, CZxWLanView::kTrayIconId, WM_LBUTTONDOWN);
        EXPECT_TRUE(::IsWindowVisible(main.m_hWnd));
        EXPECT_FALSE(main.IsIconic());
        RECT now = {};
        ::GetWindowRect(main.m_hWnd, &now);
        EXPECT_TRUE(::EqualRect(&normal, &now)) << now.left << "," << now.top << " " << now.right - now.left << "x"
                                               << now.bottom - now.top;
        EXPECT_EQ(main.m_hWnd, ::GetForegroundWindow());
        ::DestroyWindow(other);
    }
}
