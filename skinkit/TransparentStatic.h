#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

// A text label of the skin: its own font and text colour, and either no background (the
// parent shows through) or a solid one.
class CTransparentStatic : public CStatic {
public:
    CTransparentStatic() = default;

    // Stores the text colour; with a font record, makes that font with its height scaled by
    // the screen's pixels per inch / 96 (the record itself is left as it is) and sets it on
    // the control; without one, Arial, height 14, weight 600.
    void SetFont(COLORREF textColor, const LOGFONTA* font);
    // From now on the background is painted in this colour.
    void SetBkColor(COLORREF color);
    // Sets the text and repaints the label's place in the parent when the text changed.
    void SetText(const char* text);

    COLORREF GetTextColor() const { return m_textColor; }
    CFont& GetTextFont() { return m_font; }

protected:
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_textColor = RGB(0, 0, 0);
    CFont m_font;
    CBrush m_background;
};
