/*
 * Draws an owner-drawn button from two shared bitmaps, choosing by hover state and shifting the
 * picture by an offset. The client size is taken when the control is attached to its window, and
 * SetBitmaps scales from it, so attaching must come first. Mouse messages only change the hover
 * flag and invalidate; DrawItem does the drawing, from the sizes kept in m_client and
 * m_bitmapRect.
 */
#include "FloatButton.h"

#include "classlib/CWinApp.h"
#include "classlib/MouseTracking.h"
#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CFloatButton, CButton)

BEGIN_MESSAGE_MAP(CFloatButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CFloatButton::PreSubclassWindow() { GetClientRect(&m_client); }

void CFloatButton::SetBitmaps(WORD hoverId, WORD normalId, HMODULE module, int mode)
{
    if (!module) module = AfxGetInstanceHandle();
    // Cleared before loading, so that after a failed load DrawItem and Relayout find no bitmap and
    // do nothing.
    m_hoverBitmap = nullptr;
    m_normalBitmap = nullptr;
    HBITMAP hover = SharedModuleBitmap(module, hoverId);
    HBITMAP normal = SharedModuleBitmap(module, normalId);
    if (!hover || !normal) return;
    m_hoverBitmap = hover;
    m_normalBitmap = normal;
    // The button type is a number, not a flag: owner-draw replaces it.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    m_bitmapRect = BitmapRect(m_hoverBitmap);
    const int width = m_client.right - m_client.left;
    // The height follows the hover bitmap's proportions, in floating point so that the ratio is
    // not cut to a whole number: a width of 100 with a 200 x 50 bitmap gives 25.
    m_client.bottom =
        m_client.top + static_cast<int>(static_cast<double>(width) / m_bitmapRect.right * m_bitmapRect.bottom);
    SetWindowPos(nullptr, 0, 0, width, m_client.bottom - m_client.top, SWP_NOMOVE | SWP_NOZORDER);
    // The other modes pass the fit flag, so the size just set gives way to the hover bitmap's own.
    if (mode == kKeepWidthMode)
        SetOptions(0, 0, 0);
    else
        SetOptions(1, 0, 1);
}

void CFloatButton::SetOptions(int fit, int hand, int offset)
{
    m_offset = offset;
    if (hand) {
        m_hand = TRUE;
        m_cursor = ::LoadCursorA(nullptr, IDC_HAND);
    }
    if (m_hoverBitmap && fit) {
        m_client = m_bitmapRect;
        SizeWindow(m_hWnd, m_client.right, m_client.bottom);
    }
}

BOOL CFloatButton::Relayout()
{
    if (!m_hoverBitmap) return FALSE;
    m_bitmapRect = BitmapRect(m_hoverBitmap);
    m_client = m_bitmapRect;
    SizeWindow(m_hWnd, m_client.right, m_client.bottom); // nearly always its size already
    return TRUE;
}

void CFloatButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    // The item state (disabled, focus) plays no part: a disabled button looks the same.
    if (!m_hoverBitmap) return;
    HBITMAP picture = m_hover ? m_hoverBitmap : m_normalBitmap;
    const int cw = m_client.right - m_client.left;
    const int ch = m_client.bottom - m_client.top;
    const int bw = m_bitmapRect.right;
    const int bh = m_bitmapRect.bottom;
    const int n = m_offset;
    HDC dc = item->hDC;
    if (item->itemAction & ODA_SELECT) {
        if (n == 0) {
            // Without an offset the press shows as a focus frame. DrawFocusRect inverts pixels, so
            // the picture is first redrawn over the same area; otherwise a second frame would wipe
            // out the first.
            StretchBitmap(dc, 1, 1, cw - 2, ch - 2, picture, 1, 1, bw - 2, bh - 2);
            RECT frame = m_client;
            ::InflateRect(&frame, -1, -1);
            ::DrawFocusRect(dc, &frame);
        } else {
            StretchBitmap(dc, n, n, cw - n, ch - n, picture, 0, 0, bw - n, bh - n);
        }
    } else if (item->itemAction & ODA_DRAWENTIRE) {
        // Skipping the picture's first n rows and columns moves it left and up; the last n of the
        // button stay uncovered, which is why OnMouseMove invalidates with erasing.
        if (m_hover)
            StretchBitmap(dc, 0, 0, cw - n, ch - n, picture, n, n, bw - n, bh - n);
        else
            StretchBitmap(dc, 0, 0, cw, ch, picture, 0, 0, bw, bh);
    }
}

void CFloatButton::OnMouseMove(UINT, CPoint)
{
    if (!m_hover) {
        m_hover = TRUE;
        // Asked for once per visit: OnMouseLeave clears the flag, and the next move starts the
        // tracking again.
        KvaTrackMouseLeave(m_hWnd);
        Invalidate(TRUE);
    }
    Default();
}

void CFloatButton::OnMouseLeave()
{
    m_hover = FALSE;
    // The normal picture covers the whole client area, so nothing needs erasing.
    Invalidate(FALSE);
}

BOOL CFloatButton::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_hand) return static_cast<BOOL>(Default());
    ::SetCursor(m_cursor);
    return TRUE;
}

void CFloatButton::OnLButtonUp(UINT, CPoint)
{
    Invalidate(TRUE);
    Default();
}
