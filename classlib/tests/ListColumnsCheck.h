#pragma once
// Whether the columns of every report list below a window fit the width its rows have: the
// list's client width less the vertical scroll bar's, which the rows need once they outgrow the
// list and which grows with the screen's DPI. A list whose columns are wider scrolls sideways.
// Used by the skin window tests of both editions and by the easy set-up wizard's page tests on
// every page they show, on every DPI their entries run at.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listfit {

// A list whose columns need more than its rows' room, named by the dialog it lies on.
struct WideList {
    std::string dialog;
    int id = 0;
    int columns = 0, room = 0;
};

inline std::string ClassOf(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The room as the system's list lays its rows out: with the vertical bar shown the client area
// has already given it up.
inline int RowRoom(HWND list)
{
    RECT client = {};
    ::GetClientRect(list, &client);
    const bool barShown = (::GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0;
    return client.right - (barShown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL));
}

inline int ColumnsWidth(HWND list)
{
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    int width = 0;
    for (int i = 0; i < count; ++i) width += static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0));
    return width;
}

// Every report list below `root`, shown or hidden, whose columns need more than its rows' room.
inline void CollectWideLists(HWND root, const std::string& name, std::vector<WideList>& wide, int* seen = nullptr)
{
    for (HWND child = ::GetWindow(root, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        if (ClassOf(child) == WC_LISTVIEWA && (style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOSCROLL)) {
            if (seen) ++*seen;
            WideList list;
            list.dialog = name;
            list.id = ::GetDlgCtrlID(child);
            list.columns = ColumnsWidth(child);
            list.room = RowRoom(child);
            if (list.columns > list.room) wide.push_back(list);
        }
        CollectWideLists(child, name, wide, seen);
    }
}

inline std::string Describe(const WideList& list)
{
    return list.dialog + " list " + std::to_string(list.id) + ": columns " + std::to_string(list.columns) +
           " pixels wide, rows' room " + std::to_string(list.room) + " (client width less the " +
           std::to_string(::GetSystemMetrics(SM_CXVSCROLL)) + "-pixel vertical scroll bar)";
}

// A failure for every report list below `root` whose columns need more than its rows' room;
// the number of lists looked at.
inline int ExpectEveryListFits(HWND root, const std::string& name)
{
    std::vector<WideList> wide;
    int seen = 0;
    CollectWideLists(root, name, wide, &seen);
    for (const WideList& list : wide) ADD_FAILURE() << Describe(list);
    return seen;
}

} // namespace listfit
