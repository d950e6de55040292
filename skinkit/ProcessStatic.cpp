/*
 * Shows a percentage as a fill picture uncovered from left to right over a background picture.
 * SetBitmaps has to succeed first: it sets the sizes that FillRect and Paint compute with, and the
 * ready flag without which neither paint handler draws. SetPos then stores the position from which
 * FillRect derives the width.
 */
#include "ProcessStatic.h"

#include <cstdio>
#include <cstring>

#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CProcessStatic, CStatic)

BEGIN_MESSAGE_MAP(CProcessStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

void CProcessStatic::PreSubclassWindow() { GetClientRect(&m_client); }

void CProcessStatic::SetBitmaps(WORD fillId, WORD backgroundId, HMODULE module)
{
    if (!module || !fillId || !backgroundId) return;
    HBITMAP fill = SharedModuleBitmap(module, fillId);
    HBITMAP background = SharedModuleBitmap(module, backgroundId);
    // Both pictures are checked before any member changes, so a failed call leaves an earlier pair
    // and its sizes in use.
    if (!fill || !background) return;
    m_fill = fill;
    m_background = background;
    m_fillRect = BitmapRect(m_fill);
    m_backgroundRect = BitmapRect(m_background);
    m_client = m_backgroundRect;
    m_ready = TRUE;
    m_fillTop = (m_backgroundRect.bottom - m_fillRect.bottom) / 2;
    SetWindowPos(nullptr, 0, 0, m_backgroundRect.right, m_backgroundRect.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

void CProcessStatic::SetPos(UINT position, int redraw)
{
    // 100 stays 100, while 101 becomes 0 and 250 becomes 48.
    m_position = position % kPositionModulus;
    if (redraw == kRedrawNow) Invalidate(TRUE);
}

RECT CProcessStatic::FillRect() const
{
    // A background 206 wide leaves 206 - 4 - 2 = 200 for the fill; at position 50 the fill is 100
    // wide and runs from 4 to 104.
    const unsigned room = static_cast<unsigned>(m_backgroundRect.right - m_leftMargin - m_rightMargin);
    const unsigned width = room * m_position / 100u;
    const unsigned height = static_cast<unsigned>(m_backgroundRect.bottom - 2 * m_fillTop);
    return {m_leftMargin, m_fillTop, m_leftMargin + static_cast<int>(width), m_fillTop + static_cast<int>(height)};
}

void CProcessStatic::Paint(HDC dc) const
{
    const int bw = m_backgroundRect.right;
    const int bh = m_backgroundRect.bottom;
    StretchBitmap(dc, 0, 0, bw, bh, m_background, 0, 0, bw, bh);
    const RECT fill = FillRect();
    const int fw = fill.right - fill.left;
    const int fh = fill.bottom - fill.top;
    // Source and target have the same size, so the fill is cut off at the position, not squeezed.
    StretchBitmap(dc, fill.left, fill.top, fw, fh, m_fill, 0, 0, fw, fh);
    if (m_position == 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%u%%", m_position);
    const int previous = ::SetBkMode(dc, TRANSPARENT);
    const unsigned x = m_position * static_cast<unsigned>(bw) / 200u;
    const unsigned y = static_cast<unsigned>(m_fillTop) / 2u;
    ::TextOutA(dc, static_cast<int>(x), static_cast<int>(y), text, static_cast<int>(std::strlen(text)));
    ::SetBkMode(dc, previous);
}

void CProcessStatic::OnPaint()
{
    // BeginPaint and EndPaint run even when nothing is drawn; without them the window would stay
    // invalid and WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_ready) Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CProcessStatic::OnPrintClient(WPARAM dc, LPARAM)
{
    if (m_ready) Paint(reinterpret_cast<HDC>(dc));
    return 0;
}
