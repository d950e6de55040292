/*
 * Colours an edit box by answering the colour message its parent reflects to it: with the brush
 * SetBkColor made, or with a hollow brush until that is called.
 */
#include "TransparentEdit.h"

#include "base/Edition.h"
#include "classlib/CDC.h"
#include "skinkit/LanguageFont.h"

IMPLEMENT_DYNAMIC(CTransparentEdit, CEdit)

BEGIN_MESSAGE_MAP(CTransparentEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CTransparentEdit::PreSubclassWindow()
{
    // The XP edition's edit boxes keep their template's character set.
    if constexpr (!kXpEdition) ApplyRussianFont(*this, m_languageFont);
}

void CTransparentEdit::SetBkColor(COLORREF color)
{
    LOGBRUSH solid = {BS_SOLID, color, 0};
    // The old brush is freed before the new handle is attached, so repeated calls leave none
    // behind.
    m_background.DeleteObject();
    m_background.Attach(::CreateBrushIndirect(&solid));
    m_brushSet = TRUE;
}

HBRUSH CTransparentEdit::CtlColor(CDC* dc, UINT)
{
    if (m_brushSet) return static_cast<HBRUSH>(m_background.m_hObject);
    dc->SetTextColor(RGB(0, 0, 0));
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
