/*
 * Draws a line graph that a timer moves to the left. PreSubclassWindow lays out the points and
 * starts the timer. SetValue only turns a value into a height; the next Tick copies it into the
 * spare last point and from there into the moving ones, then asks for a repaint.
 */
#include "PictureStatic.h"

#include <cmath>

#include "skinkit/SharedBitmaps.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CPictureStatic, CStatic)

BEGIN_MESSAGE_MAP(CPictureStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureStatic::CPictureStatic() : m_pen(PS_SOLID, 0, RGB(0xFF, 0xFF, 0xFF)) {}

void CPictureStatic::PreSubclassWindow()
{
    GetClientRect(&m_client);
    m_bitmapRect = m_client;
    m_points.resize(m_count + 1);
    LaySamplePoints();
    SetTimer(kTimerId, kTickMs);
}

BOOL CPictureStatic::Relayout()
{
    if (m_points.empty()) return FALSE;
    KillTimer(kTimerId);
    GetClientRect(&m_client);
    // With a background set, this rectangle holds the picture's own size, which Paint takes as its
    // source size, so it must not follow the window.
    if (!m_background) m_bitmapRect = m_client;
    LaySamplePoints();
    SetTimer(kTimerId, kTickMs);
    return TRUE;
}

void CPictureStatic::LaySamplePoints()
{
    const unsigned width = static_cast<unsigned>(m_client.right - m_client.left);
    const int bottom = (m_client.bottom - m_client.top) - 1;
    for (POINT& point : m_points) point = POINT{0, bottom};
    unsigned remaining = width;
    unsigned step = 0;
    for (int i = 0; i < m_count; ++i) {
        m_points[i] = {static_cast<LONG>(remaining - step), bottom};
        // Dividing what is left by the samples left spreads the rounding remainder over the steps.
        step = remaining / static_cast<unsigned>(m_count - i);
        remaining -= step;
    }
    m_points[m_count - 1].x = 0;
    m_points[m_count] = {0, bottom};
}

void CPictureStatic::SetBitmap(WORD id, HMODULE module)
{
    HBITMAP loaded = SharedModuleBitmap(module, id);
    if (!loaded) return;
    m_background = loaded;
    m_bitmapRect = BitmapRect(m_background);
}

void CPictureStatic::SetValue(double value)
{
    // Values below 1 count as 1, which keeps the logarithm from going negative. In a client area
    // 120 high, 1000 gives 120 - 120 * 3 / 6 - 1 = 59 and 1 gives the bottom line, 119.
    const double decades = value >= 1.0 ? std::log10(value) : 0.0;
    const double height = m_client.bottom - m_client.top;
    m_newestY = static_cast<int>(height - height * decades / kDecades - 1);
}

void CPictureStatic::Tick()
{
    if (m_points.empty()) return;
    if (m_newestY != m_lastY) {
        m_lastY = m_newestY;
        m_points[m_count].y = m_newestY;
    }
    m_points[0].y = m_points[m_count].y;
    // Runs down from the oldest sample, so each point takes its neighbour's height before that
    // neighbour is overwritten.
    for (int i = m_count - 1; i >= 1; --i) m_points[i].y = m_points[i - 1].y;
    if (m_hWnd) Invalidate(TRUE);
}

void CPictureStatic::OnTimer(UINT_PTR id)
{
    if (id == kTimerId) Tick();
    Default();
}

void CPictureStatic::OnDestroy()
{
    KillTimer(kTimerId);
    Default();
}

void CPictureStatic::Paint(HDC dc) const
{
    StretchBitmap(dc, m_client.left, m_client.top, m_client.right - m_client.left, m_client.bottom - m_client.top,
                  m_background, 0, 0, m_bitmapRect.right, m_bitmapRect.bottom);
    // Polyline gets m_count points, which leaves the spare one at the end out of the curve.
    HGDIOBJ previous = ::SelectObject(dc, m_pen.m_hObject);
    ::Polyline(dc, m_points.data(), m_count);
    ::SelectObject(dc, previous);
}

void CPictureStatic::OnPaint() { PaintOwnLookOrDefault(*this, m_background != nullptr); }

LRESULT CPictureStatic::OnPrintClient(WPARAM dc, LPARAM) { return PrintOwnLookOrDefault(*this, m_background != nullptr, dc); }
