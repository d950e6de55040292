#include "classlib/ListRowRoom.h"

int ListRowRoom(HWND list)
{
    RECT client = {};
    if (!list || !::GetClientRect(list, &client)) return 0;
    const bool barShown = (::GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) != 0;
    const int room = client.right - (barShown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL));
    return room > 0 ? room : 0;
}
