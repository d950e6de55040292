#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

#include "skinkit/SkinDrawing.h"

// A radio button or check box of a page whose text the system draws in the page's font and
// colour, over a solid colour or over nothing.
class CRadioButton : public CButton {
    DECLARE_DYNAMIC(CRadioButton)

    // Scales the record's height by the display scale factor (the record keeps its height).
    void SetFont(const LOGFONTA* font, COLORREF textColor);
    // The font of the last SetFont again at the record's own height, unscaled (a stored layout
    // of the XP edition, recorded at 96 DPI); FALSE, with nothing changed, when it was not scaled.
    BOOL UnscaleFont();
    void SetBkColor(COLORREF color);

    COLORREF GetTextColor() const { return m_textColor; }
    HFONT GetFontHandle() const { return static_cast<HFONT>(m_font.m_hObject); }

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    COLORREF m_textColor = RGB(0, 0, 0);
    CBrush m_background;
    BOOL m_brushSet = FALSE;
    UnscaledFontMemory m_unscaled;
};
