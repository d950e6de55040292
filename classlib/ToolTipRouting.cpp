#include <windows.h>

#include <commctrl.h>

#include "CWnd.h"

// The tool tips of EnableToolTips: one tip control per thread, holding one tool at a time (the
// one OnToolHitTest last reported), fed with the mouse messages before they are dispatched.

namespace {

struct ThreadTips {
    HWND tip = nullptr;
    HWND toolWindow = nullptr;
    UINT_PTR toolId = 0;
    bool hasTool = false;
};

thread_local ThreadTips t_tips;

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL) ||
           message == WM_NCMOUSEMOVE;
}

// Where the message is about, in the owner's client area, from the message itself: a
// client-area message carries its place in its own window, the others (a non-client move, the
// horizontal wheel) the place on the screen. The point stamped on the message is where the
// pointer was when it was queued, which another program's pointer traffic can have moved.
POINT PlaceInOwner(const MSG& msg, HWND owner)
{
    // Signed: a place left of or above the window is negative.
    POINT point = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_XBUTTONDBLCLK)
        ::MapWindowPoints(msg.hwnd, owner, &point, 1);
    else
        ::ScreenToClient(owner, &point);
    return point;
}

void RemoveTool()
{
    if (t_tips.hasTool && ::IsWindow(t_tips.tip)) {
        TTTOOLINFOA info = {};
        info.cbSize = sizeof info;
        info.hwnd = t_tips.toolWindow;
        info.uId = t_tips.toolId;
        ::SendMessageA(t_tips.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    t_tips.hasTool = false;
}

HWND TipFor(HWND window)
{
    if (t_tips.tip && ::IsWindow(t_tips.tip)) return t_tips.tip;
    t_tips.hasTool = false;
    // Owned by the top-level window, so it goes with it.
    t_tips.tip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ::GetAncestor(window, GA_ROOT), nullptr,
                                   nullptr, nullptr);
    return t_tips.tip;
}

} // namespace

BOOL CWnd::EnableToolTips(BOOL enable)
{
    const BOOL was = m_bToolTips;
    m_bToolTips = enable != FALSE;
    if (!enable && t_tips.toolWindow == m_hWnd) RemoveTool();
    return was;
}

HWND KvaThreadToolTipWindow() { return ::IsWindow(t_tips.tip) ? t_tips.tip : nullptr; }

INT_PTR CWnd::OnToolHitTest(CPoint, TTTOOLINFOA*) const { return -1; }

void KvaFilterToolTipMessage(const MSG* msg)
{
    if (!msg || !IsMouseMessage(msg->message)) return;
    CWnd* owner = nullptr;
    for (HWND hwnd = msg->hwnd; hwnd && !owner; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd->ToolTipsEnabled()) owner = wnd;
    }
    if (!owner) {
        RemoveTool();
        return;
    }
    const POINT point = PlaceInOwner(*msg, owner->m_hWnd);
    TTTOOLINFOA info = {};
    info.cbSize = sizeof info;
    const INT_PTR id = owner->OnToolHitTest(CPoint(point.x, point.y), &info);
    HWND tip = TipFor(owner->m_hWnd);
    if (!tip) return;
    if (id == -1) {
        RemoveTool();
        return;
    }
    if (!t_tips.hasTool || t_tips.toolWindow != info.hwnd || t_tips.toolId != info.uId) {
        RemoveTool();
        info.cbSize = sizeof info;
        ::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        t_tips.toolWindow = info.hwnd;
        t_tips.toolId = info.uId;
        t_tips.hasTool = true;
    }
    MSG copy = *msg;
    ::SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}
