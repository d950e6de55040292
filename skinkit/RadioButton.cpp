/*
 * Hands the system a text colour and a background brush each time the button reflects its colour
 * request, and keeps the font the button shows as a member.
 */
#include "RadioButton.h"

#include <cstring>

#include "classlib/CDC.h"
#include "skinkit/SkinDrawing.h"

IMPLEMENT_DYNAMIC(CRadioButton, CButton)

BEGIN_MESSAGE_MAP(CRadioButton, CButton)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CRadioButton::PreSubclassWindow()
{
    LOGFONTA font = {};
    font.lfHeight = 14;
    font.lfWeight = FW_LIGHT;
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    ReplaceControlFont(*this, m_font, font);
}

void CRadioButton::SetFont(const LOGFONTA* font, COLORREF textColor)
{
    m_textColor = textColor;
    if (!font) return;
    LOGFONTA made = *font;
    // At a factor of 1.25 a height of -12 becomes -15; a null font has changed the colour only.
    made.lfHeight = static_cast<LONG>(font->lfHeight * DisplayScaleFactor());
    m_unscaled.Remember(*font, made.lfHeight);
    ReplaceControlFont(*this, m_font, made);
}

BOOL CRadioButton::UnscaleFont() { return m_unscaled.Restore(*this, m_font); }

void CRadioButton::SetBkColor(COLORREF color)
{
    m_background.DeleteObject();
    m_background.CreateSolidBrush(color);
    m_brushSet = TRUE;
}

HBRUSH CRadioButton::CtlColor(CDC* dc, UINT)
{
    // Transparent text lets the brush show behind the letters.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_textColor);
    if (m_brushSet) return static_cast<HBRUSH>(m_background.m_hObject);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
