#pragma once
// Whether each radio button of every page of a skin window can be chosen as a user chooses it: a
// click checks it and clears every other radio of its choice, and the arrow keys move from radio
// to radio round the choice, each leaving the one it reaches alone checked, with the focus
// (classlib/tests/RadioChoices.h says how the choices are read). Where a control with WS_GROUP (a
// text label has it by default) stands inside a choice, the system ends the group there, and a
// click leaves the radio before it checked as well; where another control stands in the radios'
// group, the arrow keys go to it instead of the next radio.
// Used on the reference screen by the main and the XP edition's window tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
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

// Shows and enables a choice's radios and whatever stands in their group for the check, as when
// the page offers them (the system passes over hidden and disabled controls, both when a click
// clears the group and in the arrow keys' walk), and puts them back afterwards.
class OfferedChoice {
public:
    explicit OfferedChoice(const std::vector<HWND>& choice)
    {
        for (HWND radio : choice)
            for (HWND control : SystemGroupOf(radio)) {
                if (m_was.count(control)) continue;
                const bool wasDisabled = ::EnableWindow(control, TRUE) != 0;
                const bool wasHidden = !::ShowWindow(control, SW_SHOWNA);
                m_was[control] = {wasDisabled, wasHidden};
            }
    }
    ~OfferedChoice()
    {
        for (const auto& [control, was] : m_was) {
            ::EnableWindow(control, !was.first);
            if (was.second) ::ShowWindow(control, SW_HIDE);
        }
    }
    OfferedChoice(const OfferedChoice&) = delete;
    OfferedChoice& operator=(const OfferedChoice&) = delete;

private:
    std::map<HWND, std::pair<bool, bool>> m_was; // control -> it was disabled, it was hidden
};

// After a key: the choice's radio `index` alone checked, with the focus.
inline void ExpectAloneCheckedWithFocus(const std::vector<HWND>& choice, size_t index, const std::string& after)
{
    const HWND focus = ::GetFocus();
    EXPECT_EQ(std::vector<int>{::GetDlgCtrlID(choice[index])}, CheckedIds(choice)) << after;
    EXPECT_EQ(choice[index], focus) << after << ": the focus is on " << ::GetDlgCtrlID(focus) << " \""
                                    << textfit::WindowText(focus) << "\", not on radio "
                                    << ::GetDlgCtrlID(choice[index]);
}

// Clicks each radio of the choice, then walks it with the arrow keys from its first radio.
inline void ExpectChoiceClickedAndWalked(const std::vector<HWND>& choice, const std::string& where)
{
    const OfferedChoice offered(choice);
    for (HWND radio : choice) {
        ::SendMessageA(radio, BM_CLICK, 0, 0);
        EXPECT_EQ(std::vector<int>{::GetDlgCtrlID(radio)}, CheckedIds(choice))
            << where << " after a click on radio " << ::GetDlgCtrlID(radio) << " \"" << textfit::WindowText(radio)
            << "\"";
    }
    ::SendMessageA(choice.front(), BM_CLICK, 0, 0);
    ::SetFocus(choice.front());
    WalkChoiceWithArrows(choice.size(), [&](size_t index, const std::string& key) {
        ExpectAloneCheckedWithFocus(
            choice, index, where + " after " + key + " from radio " + std::to_string(::GetDlgCtrlID(choice.front())));
    });
}

// Clicks each radio of each choice of every page of the window and walks each choice with the
// arrow keys; fails for each click or key after which the choice has not exactly the radio it
// reached checked, or the focus is elsewhere. `radioCount` gets the number of radios clicked.
inline void ExpectEachRadioChosenAlone(CKavloPageMainUIDlg& main, const std::string& mode, size_t& radioCount)
{
    for (CWnd* page : main.m_pTabSerial->Pages()) {
        const std::vector<std::vector<HWND>> choices = ChoicesOf(page->m_hWnd);
        if (choices.empty()) continue;
        PageProcedure() = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(page->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WithoutRadioClicks)));
        for (const std::vector<HWND>& choice : choices) {
            radioCount += choice.size();
            ExpectChoiceClickedAndWalked(choice, "mode " + mode + ": " + textfit::ClassNameOf(*page));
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
