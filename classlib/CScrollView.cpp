/*
 * Scrolls a view whose contents are larger than its client area, using the window's own scroll
 * bars as the only store of the position. SetScrollSizes and OnSize lead to UpdateBars, which
 * decides which bars are needed and sets their ranges. Bar messages go through ScrollBy to
 * ScrollToPosition, which moves the pixels and child windows by the change. OnPaint then shifts
 * the drawing origin by the same position, so OnDraw works in coordinates of the whole contents.
 */
#include "CScrollView.h"

#include <algorithm>

#include "CDC.h"

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    m_nMapMode = mapMode;
    m_totalSize = CSize(std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0));
    // A total width of 800 gives a default page of 80 and a line of 8. The line is at least 1,
    // since a total of 50 would otherwise give 0 and the arrows would not move.
    m_pageSize = CSize(page.cx ? page.cx : m_totalSize.cx / 10, page.cy ? page.cy : m_totalSize.cy / 10);
    m_lineSize = CSize(line.cx ? line.cx : std::max<LONG>(m_totalSize.cx / 100, 1),
                       line.cy ? line.cy : std::max<LONG>(m_totalSize.cy / 100, 1));
    // Without a window the sizes are just kept; the next WM_SIZE applies them.
    if (m_hWnd) UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    if (!m_hWnd) return CPoint(0, 0);
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

void CScrollView::ScrollToPosition(POINT position)
{
    if (!m_hWnd) return;
    const CPoint old = GetScrollPosition();
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
    info.nPos = position.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    const CPoint now = GetScrollPosition(); // the system clamps to the range
    // The contents move against the position: going from 0 to 30 scrolls the window by -30. Using
    // the clamped position keeps the pixels in step with the bars.
    if (now != old)
        ::ScrollWindowEx(m_hWnd, old.x - now.x, old.y - now.y, nullptr, nullptr, nullptr, nullptr,
                         SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void CScrollView::SetBar(int bar, const SCROLLINFO& wanted, bool shown)
{
    // A view is sized again and again while the frame is laid out; a bar that already has the
    // range, page and position, and is already shown or hidden as wanted, is left alone (each
    // setting recomputes the window's frame).
    SCROLLINFO now = {};
    now.cbSize = sizeof now;
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const DWORD barStyle = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if (::GetScrollInfo(m_hWnd, bar, &now) && now.nMin == wanted.nMin && now.nMax == wanted.nMax &&
        now.nPage == wanted.nPage && now.nPos == wanted.nPos && ((GetStyle() & barStyle) != 0) == shown)
        return;
    ::SetScrollInfo(m_hWnd, bar, &wanted, TRUE);
    ::ShowScrollBar(m_hWnd, bar, shown);
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar changes the client area and can send WM_SIZE, which comes back here
    // through OnSize; the flag stops that nested call.
    if (m_updatingBars || !m_hWnd) return;
    m_updatingBars = true;
    // The client size without any scroll bar, then which bars that size needs.
    CRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    // A bar now shown has already been taken out of the client size, so its thickness is added
    // back. The decision then doesn't depend on which bars happen to be visible.
    int cx = client.Width() + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    int cy = client.Height() + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool needH = m_totalSize.cx > cx, needV = m_totalSize.cy > cy;
    // A bar takes room from the other direction, so both needs are tested again: a total width of
    // 500 fits a client width of 500 until a vertical bar of 17 leaves 483.
    if (needH) cy -= ::GetSystemMetrics(SM_CYHSCROLL);
    if (needV) cx -= ::GetSystemMetrics(SM_CXVSCROLL);
    needH = m_totalSize.cx > cx;
    needV = m_totalSize.cy > cy;

    const CPoint old = GetScrollPosition();
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range is inclusive, hence the -1. For a total of 1000 and a page of 400 the range is 0
    // to 999 and the last reachable position is 600, which is total minus page.
    info.nMax = needH ? m_totalSize.cx - 1 : 0;
    info.nPage = needH ? static_cast<UINT>(cx) : 0;
    // When the window grows, the old position may lie past the new last one; it is pulled back so
    // that no empty strip shows at the end.
    info.nPos = needH ? std::min<int>(old.x, m_totalSize.cx - cx) : 0;
    SetBar(SB_HORZ, info, needH);
    info.nMax = needV ? m_totalSize.cy - 1 : 0;
    info.nPage = needV ? static_cast<UINT>(cy) : 0;
    info.nPos = needV ? std::min<int>(old.y, m_totalSize.cy - cy) : 0;
    SetBar(SB_VERT, info, needV);

    const CPoint now = GetScrollPosition();
    // Changing the ranges may have moved the position, and the child windows and pixels must
    // follow.
    if (now != old)
        ::ScrollWindowEx(m_hWnd, old.x - now.x, old.y - now.y, nullptr, nullptr, nullptr, nullptr,
                         SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    m_updatingBars = false;
}

void CScrollView::OnSize(UINT, int, int)
{
    Default();
    UpdateBars();
}

void CScrollView::ScrollBy(int bar, UINT code, UINT thumb)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, bar, &info)) return;
    const int line = bar == SB_HORZ ? m_lineSize.cx : m_lineSize.cy;
    // The bar's page is the visible client length; m_pageSize serves only when the bar has none.
    const int page = info.nPage ? static_cast<int>(info.nPage) : (bar == SB_HORZ ? m_pageSize.cx : m_pageSize.cy);
    int pos = info.nPos;
    switch (code) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_TOP:
        pos = info.nMin;
        break;
    case SB_BOTTOM:
        // This lies past the last reachable position; ScrollToPosition relies on the system to
        // clamp it, for example from 999 to 600.
        pos = info.nMax;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = static_cast<int>(thumb);
        break;
    default:
        return;
    }
    // Starting from the current position keeps the other axis unchanged.
    CPoint target = GetScrollPosition();
    (bar == SB_HORZ ? target.x : target.y) = pos;
    ScrollToPosition(target);
}

void CScrollView::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // A non-null bar means a scroll bar control sent the message, not the view's own bar, so the
    // view must not scroll.
    if (bar) {
        CWnd::OnHScroll(code, position, bar);
        return;
    }
    ScrollBy(SB_HORZ, code, position);
}

void CScrollView::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar) {
        CWnd::OnVScroll(code, position, bar);
        return;
    }
    ScrollBy(SB_VERT, code, position);
}

void CScrollView::OnPaint()
{
    CPaintDC dc(this);
    const CPoint pos = GetScrollPosition();
    // At position (0, 200) a point drawn at y 200 lands on the first client row.
    dc.SetViewportOrg(-pos.x, -pos.y);
    OnDraw(&dc);
}
