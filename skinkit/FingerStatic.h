#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

#include "skinkit/SkinDrawing.h"

// The caption label inside a tab caption: centred text, "+" starting a new line.
class CFingerInnerStatic : public CStatic {
public:
    enum { kControlId = 0xFFFF };

    void SetText(const char* text);
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

    // The caption as shown: every "+" is a line break.
    static CString ShownText(const char* text);

protected:
    int OnCreate(LPCREATESTRUCT create);
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    // The main window draws the tab itself: it repaints behind the caption.
    void RepaintBehind();

    COLORREF m_textColor = RGB(0, 0, 0);
};

// A tab caption of the skin's main window: the window's background picture is the tab, this
// control is clickable (STN_CLICKED), shows the hand cursor and its caption in the lower four
// ninths of its area.
class CFingerStatic : public CStatic {
    DECLARE_DYNAMIC(CFingerStatic)

    CFingerStatic() = default;

    void SetText(const char* text);
    // Scales the height by the display scale factor and sets the pitch and family to
    // FF_MODERN; the caller's record keeps its height but takes FF_MODERN as well.
    void SetFont(LOGFONTA* font);
    // The caption's font of the last SetFont again at the caller's height, unscaled (a stored
    // layout of the XP edition, recorded at 96 DPI); FALSE, with nothing changed, when it was not
    // scaled.
    BOOL UnscaleFont();
    void SetTextColor(COLORREF color) { m_inner.SetTextColor(color); }

    const CString& GetCaption() const { return m_caption; }
    CFingerInnerStatic& GetInner() { return m_inner; }
    HFONT GetFontHandle() const { return static_cast<HFONT>(m_font.m_hObject); }
    // The font the layout replay made for this control; it lives as long as the control's object.
    CFont& DpiFont() { return m_dpiFont; }

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    CFingerInnerStatic m_inner;
    CString m_caption;
    CFont m_font;
    CFont m_dpiFont;
    UnscaledFontMemory m_unscaled; // the caption's
};
