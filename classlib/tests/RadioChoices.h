#pragma once
// The radio buttons of a window's template as the user meets them: the choices they make up, and
// which of a choice's radios are checked. A radio that starts a group (WS_GROUP) opens a choice,
// and each later radio without it belongs to that choice, whatever stands between them; the
// system's own rule is another (any control with WS_GROUP ends the group), and a check that the
// two agree is what the window tests of both editions make of these.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/CWnd.h"

namespace radiogroups {

inline bool IsAutoRadio(HWND control)
{
    char name[16] = {};
    ::GetClassNameA(control, name, sizeof name);
    return ::lstrcmpiA(name, "Button") == 0 &&
           (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// The choices of a window, each its radios in the order the window holds them.
inline std::vector<std::vector<HWND>> ChoicesOf(HWND window)
{
    std::vector<std::vector<HWND>> choices;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!IsAutoRadio(child)) continue;
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        if ((style & WS_GROUP) || choices.empty()) choices.emplace_back();
        choices.back().push_back(child);
    }
    return choices;
}

// The controls of a control's group as the dialog manager reads them, in the window's order:
// back to the one that starts the group (WS_GROUP, or the window's first child) and on to the
// last before the next that starts another, whatever their kind.
inline std::vector<HWND> SystemGroupOf(HWND control)
{
    auto startsGroup = [](HWND child) { return (::GetWindowLongA(child, GWL_STYLE) & WS_GROUP) != 0; };
    HWND first = control;
    for (HWND before; !startsGroup(first) && (before = ::GetWindow(first, GW_HWNDPREV));) first = before;
    std::vector<HWND> group{first};
    for (HWND next = ::GetWindow(first, GW_HWNDNEXT); next && !startsGroup(next); next = ::GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

// The ids of a choice's checked radios.
inline std::vector<int> CheckedIds(const std::vector<HWND>& choice)
{
    std::vector<int> ids;
    for (HWND radio : choice)
        if (::SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) ids.push_back(::GetDlgCtrlID(radio));
    return ids;
}

// An arrow key pressed on the focused control, handed on as the message loop hands it on (the
// dialog's keyboard navigation sees it first).
inline void PressArrow(WPARAM key)
{
    MSG msg = {};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    if (!KvaWalkPreTranslateTree(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// The arrow keys' walk through a choice of `count` radios, from its first, checked and focused:
// Down from each radio to the next and round to the first again, then Up once, round to the
// last. After each key `expect` gets the index of the radio that is to be alone checked in the
// choice and have the focus, and the key pressed.
template <typename Expect>
void WalkChoiceWithArrows(size_t count, Expect expect)
{
    for (size_t step = 1; step <= count; ++step) {
        PressArrow(VK_DOWN);
        expect(step % count, "Down " + std::to_string(step));
    }
    PressArrow(VK_UP);
    expect(count - 1, std::string("Up"));
}

} // namespace radiogroups
