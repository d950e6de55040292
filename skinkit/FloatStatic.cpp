/*
 * Paints one of two shared bitmaps, stretched over the control, and swaps them as the mouse enters
 * and leaves. The mouse handlers move m_current and invalidate when it differs from m_lastDrawn;
 * WM_PAINT and WM_PRINTCLIENT both end in Paint, which draws nothing until SetBitmaps has supplied
 * a picture.
 */
#include "FloatStatic.h"

#include "classlib/CWinApp.h"
#include "classlib/MouseTracking.h"
#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CFloatStatic, CStatic)

BEGIN_MESSAGE_MAP(CFloatStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void CFloatStatic::PreSubclassWindow()
{
    GetClientRect(&m_client);
    ModifyStyle(0, WS_VISIBLE | SS_NOTIFY);
}

void CFloatStatic::SetBitmaps(WORD hoverId, WORD normalId, HMODULE module)
{
    if (!module) module = AfxGetResourceHandle();
    m_hover = SharedModuleBitmap(module, hoverId);
    m_normal = SharedModuleBitmap(module, normalId);
    // Points at the member, not at the bitmap, so the two states stay distinct even if both
    // handles are equal.
    m_current = &m_normal;
    // The hover bitmap's size serves as the source area for the normal picture too.
    m_source = BitmapRect(m_hover);
}

BOOL CFloatStatic::Relayout()
{
    if (!m_hover) return FALSE;
    m_source = BitmapRect(m_hover);
    m_client = m_source;
    SizeWindow(m_hWnd, m_client.right, m_client.bottom);
    return TRUE;
}

void CFloatStatic::Paint(HDC dc) const
{
    if (!m_current || !*m_current) return;
    RECT target = m_client;
    if (m_current == &m_hover) ::OffsetRect(&target, -1, -1);
    const int previous = ::SetBkMode(dc, TRANSPARENT);
    StretchBitmap(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
                  *m_current, 0, 0, m_source.right, m_source.bottom);
    ::SetBkMode(dc, previous);
}

void CFloatStatic::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CFloatStatic::OnPrintClient(WPARAM dc, LPARAM)
{
    Paint(reinterpret_cast<HDC>(dc));
    return 0;
}

void CFloatStatic::OnMouseMove(UINT, CPoint)
{
    m_current = &m_hover;
    if (m_current != m_lastDrawn) {
        m_lastDrawn = m_current;
        KvaTrackMouseLeave(m_hWnd);
        // The hover picture sits one pixel up and left, so the last row and column must be erased.
        Invalidate(TRUE);
    }
    Default();
}

void CFloatStatic::OnMouseLeave()
{
    m_current = &m_normal;
    if (m_current != m_lastDrawn) {
        m_lastDrawn = m_current;
        Invalidate(TRUE);
    }
}
