#include "TransparentStatic.h"

#include <cstring>

#include "classlib/CDC.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CTransparentStatic, CStatic)

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnFontGiven)
    ON_MESSAGE(WM_GETFONT, OnFontNeeded)
    ON_MESSAGE(WM_PAINT, OnFontNeeded)
    ON_MESSAGE(WM_PRINTCLIENT, OnFontNeeded)
END_MESSAGE_MAP()

CTransparentStatic::~CTransparentStatic()
{
    // The tip is a pop-up of its own: it goes with the label.
    if (m_toolTip && m_toolTip->m_hWnd) m_toolTip->DestroyWindow();
}

void CTransparentStatic::EnableTruncate(int maxLength)
{
    m_truncate = TRUE;
    m_maxLength = maxLength;
    if (!m_toolTip) m_toolTip = std::make_unique<CToolTipCtrl>();
}

void CTransparentStatic::PreSubclassWindow()
{
    if (m_truncate) ModifyStyle(0, SS_NOTIFY); // the tip needs the mouse messages
    // The default font is given when the label first draws itself or is asked for its font:
    // nearly every page gives its labels fonts of their own as soon as they are bound, and each
    // font given to a control is a round trip to the window server.
    m_defaultFontPending = true;
}

void CTransparentStatic::GiveDefaultFont()
{
    if (!m_defaultFontPending || !m_hWnd) return;
    m_defaultFontPending = false;
    LOGFONTA font = {};
    font.lfHeight = 12;
    font.lfWeight = 600;
    std::strcpy(font.lfFaceName, "Arial");
    ReplaceControlFont(*this, m_font, font);
}

LRESULT CTransparentStatic::OnFontNeeded(WPARAM, LPARAM)
{
    GiveDefaultFont();
    return Default();
}

LRESULT CTransparentStatic::OnFontGiven(WPARAM, LPARAM)
{
    // A font given from outside (a generic window's SetFont) stands as the label's own.
    m_defaultFontPending = false;
    return Default();
}

HFONT CTransparentStatic::GetFontHandle()
{
    GiveDefaultFont();
    return static_cast<HFONT>(m_font.m_hObject);
}

void CTransparentStatic::MakeTipWindow()
{
    // Made with the first text that is cut: until then the tip would have no text and never
    // show, and a tip is a top-level window of its own, costly to make while the pages are built.
    if (!m_hWnd || !m_toolTip || m_toolTip->m_hWnd) return;
    m_toolTip->Create(this, TTS_ALWAYSTIP | TTS_NOFADE | TTS_BALLOON | TTS_CLOSE);
    m_toolTip->Activate(TRUE);
    m_toolTip->AddTool(this);
    m_toolTip->SetDelayTime(TTDT_AUTOMATIC, 150);
}

BOOL CTransparentStatic::PreTranslateMessage(MSG* msg)
{
    if (m_truncate && m_toolTip && m_toolTip->m_hWnd) m_toolTip->RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

void CTransparentStatic::SetFont(COLORREF textColor, const LOGFONTA* font)
{
    m_textColor = textColor;
    m_defaultFontPending = false;
    LOGFONTA made = {};
    m_unscaled.Forget();
    if (font) {
        made = *font;
        made.lfHeight = static_cast<LONG>(font->lfHeight * DisplayScaleFactor());
        m_unscaled.Remember(*font, made.lfHeight);
    } else {
        made.lfHeight = 14;
        made.lfWeight = 600;
        std::strcpy(made.lfFaceName, "Arial");
    }
    ReplaceControlFont(*this, m_font, made);
}

BOOL CTransparentStatic::UnscaleFont() { return m_unscaled.Restore(*this, m_font); }

void CTransparentStatic::SetBkColor(COLORREF color)
{
    m_background.DeleteObject();
    m_background.CreateSolidBrush(color);
    m_brushSet = TRUE;
}

CString CTransparentStatic::TruncatedText(const CString& text, int maxLength)
{
    if (maxLength <= 0 || text.GetLength() < maxLength) return text;
    int kept = maxLength;
    if (static_cast<unsigned char>(text[maxLength - 1]) > 0x7F) ++kept;
    if (kept > text.GetLength()) kept = text.GetLength();
    return text.Left(kept) + "...";
}

void CTransparentStatic::SetText(const char* text)
{
    const CString whole(text);
    m_shownText = whole;
    if (m_truncate && m_toolTip) {
        if (whole.GetLength() >= m_maxLength) {
            m_shownText = TruncatedText(whole, m_maxLength);
            MakeTipWindow();
            if (m_toolTip->m_hWnd) m_toolTip->UpdateTipText(whole, this);
        } else if (m_toolTip->m_hWnd) {
            m_toolTip->UpdateTipText("", this);
        }
    }
    // The pages set every label on every refresh, most of them to what they show already: a
    // text the window is known to show is not sent again (each sending, and each reading back,
    // is a message through the window's procedures).
    if (m_hWnd && !(KnowsWindowText() && m_windowText == m_shownText)) SetWindowText(m_shownText);
    if (whole == m_lastText) return;
    m_lastText = whole;
    if (!m_brushSet) InvalidateInParents();
}

bool CTransparentStatic::KnowsWindowText() const { return m_hWnd && m_windowTextOf == m_hWnd; }

LRESULT CTransparentStatic::OnSetText(WPARAM, LPARAM text)
{
    // The text it already shows changes nothing: the static control would draw it again.
    const char* wanted = text ? reinterpret_cast<const char*>(text) : "";
    const bool shown = KnowsWindowText() ? m_windowText == wanted : KvaWindowShowsText(m_hWnd, wanted);
    LRESULT result = TRUE;
    if (!shown) result = Default();
    m_windowText = result ? wanted : "";
    m_windowTextOf = result ? m_hWnd : nullptr;
    return result;
}

void CTransparentStatic::InvalidateInParents()
{
    // A label that is not on screen (its page, or the whole window, hidden) has nothing there to
    // repaint: showing it again repaints all of it, and the ancestors' area shows other pages.
    if (!m_hWnd || !::IsWindowVisible(m_hWnd)) return;
    RECT onScreen;
    GetWindowRect(&onScreen);
    for (HWND ancestor = ::GetParent(m_hWnd); ancestor; ancestor = ::GetParent(ancestor)) {
        RECT rect = onScreen;
        ::MapWindowPoints(nullptr, ancestor, reinterpret_cast<POINT*>(&rect), 2);
        ::InvalidateRect(ancestor, &rect, TRUE);
    }
}

HBRUSH CTransparentStatic::CtlColor(CDC* dc, UINT)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_textColor);
    if (m_brushSet) return static_cast<HBRUSH>(m_background.m_hObject);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
