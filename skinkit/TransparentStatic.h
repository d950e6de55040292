#pragma once
#include <windows.h>

#include <memory>

#include "classlib/CString.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"
#include "classlib/ToolTipCtrl.h"

#include "skinkit/SkinDrawing.h"

// The skin's general text label: its own font and text colour, over nothing (the page's
// background shows through) or over a solid colour; optionally cut to a maximum length with
// "..." and the whole text in a balloon tip.
class CTransparentStatic : public CStatic {
    DECLARE_DYNAMIC(CTransparentStatic)

    enum { kDefaultMaxLength = 20 };

    CTransparentStatic() = default;
    ~CTransparentStatic() override;

    // Switches truncation on; call it before the control is bound. The balloon tip's window is
    // made with the first text that is cut.
    void EnableTruncate(int maxLength);
    // Stores the text colour; with a font record, makes that font with its height scaled by
    // the display scale factor (the record itself is left as it is); without one, Arial 14
    // weight 600 unscaled.
    void SetFont(COLORREF textColor, const LOGFONTA* font);
    // The font of the last SetFont again at the record's own height, unscaled: a stored layout
    // of the XP edition gives the label the size it had on the 96-DPI screen it was recorded on.
    // FALSE, with nothing changed, when the font was not scaled.
    BOOL UnscaleFont();
    // From now on the background is painted in this colour and text changes no longer repaint
    // the ancestors.
    void SetBkColor(COLORREF color);
    // Shows the text (cut when truncating); the window text is set on every call, but the
    // control draws itself again only when the window text changes, and the ancestors repaint
    // only when the text changed.
    void SetText(const char* text);
    // Repaints the control's area in its parent, the parent's parent and so on; nothing while
    // the control is not on screen.
    void InvalidateInParents();

    BOOL PreTranslateMessage(MSG* msg) override;

    COLORREF GetTextColor() const { return m_textColor; }
    CToolTipCtrl* GetToolTip() { return m_toolTip.get(); }
    HFONT GetFontHandle();

    // The text shown for `text` when it is cut at `maxLength` bytes: a double-byte character
    // whose lead byte ends the kept part stays whole.
    static CString TruncatedText(const CString& text, int maxLength);

protected:
    void PreSubclassWindow() override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    LRESULT OnSetText(WPARAM, LPARAM text);
    bool KnowsWindowText() const;
    void MakeTipWindow();
    void GiveDefaultFont();
    LRESULT OnFontNeeded(WPARAM, LPARAM);
    LRESULT OnFontGiven(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_textColor = RGB(0, 0, 0);
    CString m_lastText;
    CString m_shownText;
    // What the window shows, as the last text set through WM_SETTEXT (every change of a window's
    // text comes that way), for the window m_windowTextOf; unknown (null) until then (the
    // template's text) and after a refused text.
    HWND m_windowTextOf = nullptr;
    CString m_windowText;
    BOOL m_truncate = FALSE;
    std::unique_ptr<CToolTipCtrl> m_toolTip;
    int m_maxLength = kDefaultMaxLength;
    BOOL m_brushSet = FALSE;
    // Bound, with the default font not given yet (see PreSubclassWindow).
    bool m_defaultFontPending = false;
    CBrush m_background;
    CFont m_font;
    UnscaledFontMemory m_unscaled;
};
