#pragma once
// Whether each radio button of every page of a skin window can be chosen as a user chooses it: a
// click checks it and clears every other radio of its choice (classlib/tests/RadioChoices.h says
// how the choices are read). Where a control with WS_GROUP (a text label has it by default)
// stands inside a choice, the system ends the group there, and a click leaves the radio before
// it checked as well.
// Used on the reference screen by the main and the XP edition's window tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/tests/RadioChoices.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/tests/TextFitCheck.h"

namespace radiogroups {

// The page's own answer to a radio's click (a popup, another page) is not what is checked here:
// the click's notices to the page are held back while the radios are clicked.
inline WNDPROC& PageProcedure()
{
    static WNDPROC procedure = nullptr;
    return procedure;
}
inline LRESULT CALLBACK WithoutRadioClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam && IsAutoRadio(reinterpret_cast<HWND>(lParam)))
        return 0;
    return ::CallWindowProcA(PageProcedure(), window, message, wParam, lParam);
}

// Clicks each radio of each choice of every page of the window and fails for each click after
// which the choice has not exactly that radio checked. The radios of a choice are shown and
// enabled for it, as when the page offers them (the system passes over hidden and disabled ones
// when it clears a group), and put back afterwards. `radioCount` gets the number of radios
// clicked.
inline void ExpectEachRadioChosenAlone(CKavloPageMainUIDlg& main, const std::string& mode, size_t& radioCount)
{
    for (CWnd* page : main.m_pTabSerial->Pages()) {
        const std::string name = textfit::ClassNameOf(*page);
        const std::vector<std::vector<HWND>> choices = ChoicesOf(page->m_hWnd);
        if (choices.empty()) continue;
        PageProcedure() = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(page->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WithoutRadioClicks)));
        for (const std::vector<HWND>& choice : choices) {
            std::vector<BOOL> wasEnabled, wasShown;
            for (HWND radio : choice) {
                wasEnabled.push_back(::EnableWindow(radio, TRUE) == 0);
                wasShown.push_back(::ShowWindow(radio, SW_SHOWNA));
            }
            for (HWND radio : choice) {
                ++radioCount;
                ::SendMessageA(radio, BM_CLICK, 0, 0);
                EXPECT_EQ(std::vector<int>{::GetDlgCtrlID(radio)}, CheckedIds(choice))
                    << "mode " << mode << ": " << name << " after a click on radio " << ::GetDlgCtrlID(radio) << " \""
                    << textfit::WindowText(radio) << "\"";
            }
            for (size_t i = 0; i < choice.size(); ++i) {
                ::EnableWindow(choice[i], wasEnabled[i]);
                if (!wasShown[i]) ::ShowWindow(choice[i], SW_HIDE);
            }
        }
        ::SetWindowLongPtrA(page->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PageProcedure()));
    }
}

// The window of both modes (`setMode` writes the mode, `open` makes the window, `close` ends it).
template <typename SetMode, typename Open, typename Close>
void ExpectEveryRadioOfEveryPageChosenAlone(SetMode setMode, Open open, Close close)
{
    size_t radioCount = 0;
    for (const char* mode : {"0", "1"}) {
        setMode(mode);
        ExpectEachRadioChosenAlone(open(), mode, radioCount);
        close();
    }
    // The profile step's two network types, the adapter page's three WPS methods and the access
    // point's pass phrase or key.
    EXPECT_EQ(7u, radioCount) << "radios clicked";
}

} // namespace radiogroups
