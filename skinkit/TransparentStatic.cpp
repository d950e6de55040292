#include "TransparentStatic.h"

#include <cstring>

#include "classlib/CDC.h"
#include "classlib/DeviceCaps.h"

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CTransparentStatic::SetFont(COLORREF textColor, const LOGFONTA* font)
{
    m_textColor = textColor;
    LOGFONTA scaled = {};
    if (font) {
        scaled = *font;
        HDC screen = ::GetDC(nullptr);
        scaled.lfHeight = ::MulDiv(font->lfHeight, KvaGetDeviceCaps(screen, LOGPIXELSX), 96);
        ::ReleaseDC(nullptr, screen);
    } else {
        scaled.lfHeight = 14;
        scaled.lfWeight = 600;
        std::strcpy(scaled.lfFaceName, "Arial");
    }
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&scaled);
    if (m_hWnd) CWnd::SetFont(&m_font, TRUE);
}

void CTransparentStatic::SetBkColor(COLORREF color)
{
    m_background.DeleteObject();
    m_background.CreateSolidBrush(color);
    if (m_hWnd) Invalidate();
}

void CTransparentStatic::SetText(const char* text)
{
    if (!m_hWnd) return;
    CString current;
    GetWindowText(current);
    if (current == (text ? text : "")) return;
    SetWindowText(text);
    if (CWnd* parent = GetParent()) {
        CRect rect;
        GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        parent->InvalidateRect(&rect, TRUE);
        parent->UpdateWindow();
    }
}

HBRUSH CTransparentStatic::CtlColor(CDC* dc, UINT)
{
    dc->SetTextColor(m_textColor);
    if (m_background.m_hObject) {
        LOGBRUSH info = {};
        m_background.GetObject(sizeof info, &info);
        dc->SetBkColor(info.lbColor);
        return static_cast<HBRUSH>(m_background.m_hObject);
    }
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
