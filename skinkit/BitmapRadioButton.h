#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "skinkit/TransparentStatic.h"

// A radio button drawn as one of two bitmaps (checked, unchecked) with its caption in a
// transparent label that it makes beside itself in its parent. Clicks never check it: the
// parent sets the states of the radios.
class CBitmapRadioButton : public CButton {
public:
    // The edge between the bitmap and the caption, and the caption's drop below the top.
    enum { kCaptionGap = 2, kCaptionDrop = 3, kHiddenRepaintWiden = 20 };

    CBitmapRadioButton() = default;

    // A null module is the current resource handle. When either bitmap is missing the button
    // keeps its template look and makes no label.
    void SetBitmaps(WORD checkedId, WORD uncheckedId, UINT captionId, HMODULE module);
    void SetText(const char* text);
    // Caption colour and font; null selects Tahoma -11 weight 800.
    void SetFont(COLORREF color, const LOGFONTA* font);
    void SetCheck(int state);
    int GetCheck() const { return m_checked; }
    // FALSE hides the button for good and repaints where it stood.
    void SetDrawEnabled(BOOL enabled);

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    CTransparentStatic& GetCaptionLabel() { return m_caption; }
    COLORREF GetCaptionColor() const { return m_captionColor; }
    HFONT GetCaptionFont() const { return static_cast<HFONT>(m_captionFont.m_hObject); }
    const CString& GetText() const { return m_text; }

protected:
    void PreSubclassWindow() override;

private:
    CString m_text;
    RECT m_templateRect = {};
    RECT m_bitmapRect = {};
    RECT m_captionRect = {};
    // Shared pictures (SharedModuleBitmap): shown, never deleted here.
    HBITMAP m_checkedBitmap = nullptr;
    HBITMAP m_uncheckedBitmap = nullptr;
    COLORREF m_captionColor = RGB(0, 0, 0);
    CFont m_captionFont;
    int m_checked = 0;
    CTransparentStatic m_caption;
    BOOL m_drawEnabled = TRUE;
    DWORD m_templateType = BS_RADIOBUTTON;
};
