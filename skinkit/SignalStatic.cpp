/*
 * Shows a level as a row of lit and unlit segments spread over the control's width. SetBitmaps
 * needs the window attached first, since it spaces the segments by the client area
 * PreSubclassWindow measured; Relayout measures again.
 */
#include "SignalStatic.h"

#include "classlib/CWinApp.h"
#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CSignalStatic, CStatic)

BEGIN_MESSAGE_MAP(CSignalStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

void CSignalStatic::PreSubclassWindow() { GetClientRect(&m_client); }

void CSignalStatic::SetBitmaps(WORD onId, WORD offId, HMODULE module)
{
    if (!module) module = AfxGetInstanceHandle();
    m_onBitmap = SharedModuleBitmap(module, onId);
    m_offBitmap = SharedModuleBitmap(module, offId);
    if (!m_onBitmap || !m_offBitmap) {
        // Both are cleared, as m_onBitmap alone tells the other methods whether the bar has
        // pictures.
        m_onBitmap = m_offBitmap = nullptr;
        return;
    }
    m_bitmapRect = BitmapRect(m_onBitmap);
    const double factor = DisplayScaleFactor();
    m_segment = {0, 0, static_cast<int>(m_bitmapRect.right * factor), static_cast<int>(m_bitmapRect.bottom * factor)};
    // Ten segments leave nine gaps: 200 pixels with segments 11 wide give (200 - 110) / 9 = 10.
    m_gap = ((m_client.right - m_client.left) - kSegmentCount * m_segment.right) / 9.0;
}

BOOL CSignalStatic::Relayout()
{
    if (!m_onBitmap) return FALSE;
    GetClientRect(&m_client);
    m_client.bottom = (2 * m_client.bottom) / 5;
    m_bitmapRect = BitmapRect(m_onBitmap);
    m_segment = m_bitmapRect;
    m_gap = static_cast<double>(m_client.right - kSegmentCount * m_segment.right - m_client.left) / 9.0;
    return TRUE;
}

void CSignalStatic::SetLevel(UINT level)
{
    // Level 10 lights every segment; 11 wraps to 0.
    const UINT reduced = level % kLevelModulus;
    if (reduced == m_level) return;
    m_level = reduced;
    Invalidate(TRUE);
}

int CSignalStatic::SegmentX(int k) const
{
    // The smaller gap counts for every step up to k: with width 11 and gap 10, segment 3 starts at
    // 62 instead of 63, segment 5 at 103 instead of 105.
    double gap = m_gap;
    if (k >= 5)
        gap = m_gap * 0.98 * 0.98;
    else if (k >= 3)
        gap = m_gap * 0.98;
    return static_cast<int>((m_segment.right + gap) * k);
}

void CSignalStatic::Paint(HDC dc) const
{
    for (int k = 0; k < kSegmentCount; ++k) {
        HBITMAP picture = static_cast<UINT>(k) < m_level ? m_onBitmap : m_offBitmap;
        StretchBitmap(dc, SegmentX(k), 0, m_segment.right, m_segment.bottom, picture, 0, 0, m_bitmapRect.right,
                      m_bitmapRect.bottom);
    }
}

void CSignalStatic::OnPaint() { PaintOwnLookOrDefault(*this, m_onBitmap != nullptr); }

LRESULT CSignalStatic::OnPrintClient(WPARAM dc, LPARAM) { return PrintOwnLookOrDefault(*this, m_onBitmap != nullptr, dc); }
