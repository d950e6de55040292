#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

// An edit box of the skin: a solid background colour, or none at all (black text over the
// page), and the Russian font when the UI language is Russian.
class CTransparentEdit : public CEdit {
    DECLARE_DYNAMIC(CTransparentEdit)

    void SetBkColor(COLORREF color);
    HFONT GetLanguageFont() const { return static_cast<HFONT>(m_languageFont.m_hObject); }

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_brushSet = FALSE;
    CBrush m_background;
    CFont m_languageFont;
};
