/*
 * Shows a tab's caption through two nested static controls that paint no background of their own.
 * The outer one takes the clicks and the hand cursor, keeps the caption and owns the font; the
 * inner one, created when the outer is attached to its window, lays out and colours the text.
 * Since neither erases anything, a change of text or colour makes the main window repaint the
 * tab's area.
 */
#include "FingerStatic.h"

#include "base/Globals.h"
#include "classlib/CDC.h"
#include "skinkit/SkinDrawing.h"

namespace {

// The caption area: the lower four ninths of the tab.
RECT CaptionArea(const RECT& tab)
{
    RECT area = tab;
    // The multiplication comes first to keep the precision: a tab 90 pixels high starts its
    // caption at 50 and leaves it 40.
    area.top = tab.top + ((tab.bottom - tab.top) * 5) / 9;
    return area;
}

} // namespace

BEGIN_MESSAGE_MAP(CFingerInnerStatic, CStatic)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

int CFingerInnerStatic::OnCreate(LPCREATESTRUCT create)
{
    const int result = CStatic::OnCreate(create);
    // Without SS_NOTIFY a static control is transparent to hit testing, so clicks on the label
    // reach the tab control around it.
    ModifyStyle(SS_NOTIFY, WS_VISIBLE | SS_CENTER);
    m_textColor = RGB(0, 0, 0);
    return result;
}

CString CFingerInnerStatic::ShownText(const char* text)
{
    CString shown(text);
    shown.Replace("+", "\n");
    return shown;
}

void CFingerInnerStatic::SetText(const char* text)
{
    if (!m_hWnd) return;
    RECT tab;
    ::GetClientRect(::GetParent(m_hWnd), &tab);
    const RECT area = CaptionArea(tab);
    SetWindowPos(nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_NOZORDER);

    const CString shown = ShownText(text);
    RECT measured = area;
    {
        CClientDC dc(this);
        // A fresh DC holds the system font; measuring needs the label's own.
        HGDIOBJ previous = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        dc.DrawText(shown, &measured, DT_CALCRECT | DT_CENTER);
        ::SelectObject(dc.m_hDC, previous);
    }
    const int labelWidth = area.right - area.left;
    const int labelHeight = area.bottom - area.top;
    // Text narrower than the label and lower than four fifths of it is centred vertically: in a
    // label 40 pixels high, text of 31 is and text of 32 is not.
    if (measured.right - measured.left < labelWidth && measured.bottom - measured.top < (labelHeight * 4) / 5)
        ModifyStyle(0, SS_CENTERIMAGE);
    else
        ModifyStyle(SS_CENTERIMAGE, WS_VISIBLE | SS_CENTER);
    SetWindowText(shown);
    RepaintBehind();
}

void CFingerInnerStatic::SetTextColor(COLORREF color)
{
    m_textColor = color;
    RepaintBehind();
}

// The text is drawn transparently over a null brush, so the old caption would stay visible unless
// the window behind redraws the tab.
void CFingerInnerStatic::RepaintBehind()
{
    HWND tab = ::GetParent(m_hWnd);
    if (!g_pMainUIDlg || !g_pMainUIDlg->m_hWnd || !tab) return;
    RECT rect;
    ::GetWindowRect(tab, &rect);
    ::MapWindowPoints(nullptr, g_pMainUIDlg->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    ::InvalidateRect(g_pMainUIDlg->m_hWnd, &rect, TRUE);
}

HBRUSH CFingerInnerStatic::CtlColor(CDC* dc, UINT)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_textColor);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

IMPLEMENT_DYNAMIC(CFingerStatic, CStatic)

BEGIN_MESSAGE_MAP(CFingerStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CFingerStatic::PreSubclassWindow()
{
    GetWindowText(m_caption);
    // The inner label shows the caption from here on; left in place, the text would be drawn by
    // this control too.
    SetWindowText("");
    ModifyStyle(0, SS_NOTIFY);
    RECT tab;
    GetClientRect(&tab);
    m_inner.Create(m_caption, WS_CHILD, CaptionArea(tab), this, CFingerInnerStatic::kControlId);
    m_inner.SetFont(GetFont());
}

void CFingerStatic::SetText(const char* text)
{
    m_caption = text;
    m_inner.SetText(text);
}

void CFingerStatic::SetFont(LOGFONTA* font)
{
    if (!font) return;
    const LONG callersHeight = font->lfHeight;
    font->lfHeight = static_cast<LONG>(callersHeight * DisplayScaleFactor());
    font->lfPitchAndFamily = FF_MODERN;
    LOGFONTA made = *font;
    // The record must have its own height back before Remember takes it; the scaled height goes
    // along separately. At a factor of 1.5, -12 is remembered with -18.
    font->lfHeight = callersHeight;
    m_unscaled.Remember(*font, made.lfHeight);
    // The label shows the font; this control keeps it alive.
    ReplaceControlFont(m_inner, m_font, made);
}

BOOL CFingerStatic::UnscaleFont() { return m_unscaled.Restore(m_inner, m_font); }

HBRUSH CFingerStatic::CtlColor(CDC* dc, UINT)
{
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CFingerStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
    return TRUE;
}
