#include "xp/TBalloon.h"

#include <algorithm>

#include "classlib/CDC.h"

int CTBalloon::s_onScreen = 0;
CTBalloon* g_pBalloon = nullptr;

BEGIN_MESSAGE_MAP(CTBalloon, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTBalloon::CTBalloon() { ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_workArea, 0); }

CTBalloon::~CTBalloon()
{
    // Whoever still points at this balloon must not reach it once it is gone.
    if (g_pBalloon == this) g_pBalloon = nullptr;
}

BOOL CTBalloon::Show()
{
    const char* windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    const int right = m_workArea.right - kRightMargin - kRightMargin * s_onScreen;
    const int left = right - kWidth;
    const int bottom = m_workArea.bottom;
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, windowClass, "", WS_POPUP,
                  left, bottom - kHeight, kWidth, kHeight, nullptr, nullptr))
        return FALSE;
    ++s_onScreen;
    // It starts with no height and grows on each tick.
    m_current = CRect(left, bottom, right, bottom);
    // Plain light blue on the right half, fading to white towards the left.
    m_gradient.SetDirection(CGradient::kRightToLeft);
    m_gradient.SetColors(3, RGB(154, 190, 255), RGB(154, 190, 255), RGB(255, 255, 255));
    SetTimer(kTimerId, kTickMs, nullptr);
    return TRUE;
}

void CTBalloon::OnTimer(UINT_PTR)
{
    m_elapsed += kTickMs;
    if (m_elapsed > m_showTime) m_direction = 0;
    if (m_direction == 1)
        m_current.top = std::max(m_current.top - kStepPixels, m_current.bottom - kHeight);
    else
        m_current.top = std::min(m_current.top + kStepPixels, m_current.bottom);
    MoveWindow(&m_current);

    if (m_current.top == m_current.bottom) {
        KillTimer(kTimerId);
        DestroyWindow(); // deletes this object (PostNcDestroy)
        return;
    }
    // The balloon never keeps the keyboard focus: it goes back where it was.
    HWND focus = ::GetFocus();
    ShowWindow(SW_RESTORE);
    ::SetFocus(focus);
    Default();
}

void CTBalloon::OnPaint()
{
    CPaintDC dc(this);
    CRect area(0, 0, kWidth, m_current.Height());
    m_gradient.Draw(&dc, area, 0, -1, 0);
    dc.SelectStockObject(ANSI_VAR_FONT);
    dc.SetBkMode(TRANSPARENT);
    CRect measured = area;
    dc.DrawText(m_text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    // Centred vertically too; a text taller than the balloon starts above its top edge.
    CRect text = area;
    text.top = (area.Height() - measured.Height()) / 2;
    dc.DrawText(m_text, -1, &text, DT_WORDBREAK | DT_CENTER);
}

void CTBalloon::PostNcDestroy()
{
    --s_onScreen;
    delete this;
}
