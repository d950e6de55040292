/*
 * Fits a list view's columns to the width its rows keep beside a vertical scroll bar.
 */
#include "classlib/ListRowRoom.h"

#include <commctrl.h>

int ListRowRoom(HWND list)
{
    RECT client = {};
    if (!list || !::GetClientRect(list, &client)) return 0;
    const bool barShown = (::GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0;
    // A visible bar is already outside the client area, so its width comes off only while it is
    // hidden: 400 less 17 gives 383.
    const int room = client.right - (barShown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL));
    return room > 0 ? room : 0;
}

std::vector<int> ColumnsWithinRoom(const std::vector<int>& widths, int room)
{
    long long total = 0;
    for (int width : widths) total += width > 0 ? width : 0;
    if (total <= room || total == 0) return widths;
    std::vector<int> fitted;
    fitted.reserve(widths.size());
    // Widths 100, 200, 100 in a room of 300 become 75, 150, 75; rounding down keeps the sum within
    // the room.
    for (int width : widths) fitted.push_back(static_cast<int>((width > 0 ? width : 0) * static_cast<long long>(room) / total));
    return fitted;
}

void SetColumnsWithinRowRoom(HWND list, const std::vector<int>& widths)
{
    const std::vector<int> fitted = ColumnsWithinRoom(widths, ListRowRoom(list));
    for (size_t i = 0; i < fitted.size(); ++i)
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(static_cast<WORD>(fitted[i]), 0));
}
