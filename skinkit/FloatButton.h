#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/MessageMap.h"

// The skin's picture push button: a normal and a hover bitmap stretched over the button, the
// picture shifted by the offset while hovered (left and up) or pressed (right and down).
class CFloatButton : public CButton {
    DECLARE_DYNAMIC(CFloatButton)

    enum { kKeepWidthMode = 100 }; // SetBitmaps: keep the width, scale the height

    CFloatButton() = default;

    // Both bitmaps or none: when either cannot be loaded the button keeps no bitmap, its size
    // and its style. A null module is the program's own.
    void SetBitmaps(WORD hoverId, WORD normalId, HMODULE module, int mode);
    // A non-zero hand flag switches the hand cursor on for good; a non-zero fit flag sizes the
    // button to the hover bitmap.
    void SetOptions(int fit, int hand, int offset);
    // After the window was moved or sized from outside (the layout replay): the button takes its
    // hover bitmap's size again, whatever its options. FALSE, nothing changed, without bitmaps.
    BOOL Relayout();

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    BOOL IsHovered() const { return m_hover; }
    BOOL HasHandCursor() const { return m_hand; }
    int GetOffset() const { return m_offset; }
    HBITMAP GetHoverBitmap() const { return m_hoverBitmap; }
    HBITMAP GetNormalBitmap() const { return m_normalBitmap; }

protected:
    void PreSubclassWindow() override;
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    HCURSOR m_cursor = nullptr; // shared system cursor, never destroyed
    BOOL m_hand = FALSE;
    int m_offset = 1;
    BOOL m_hover = FALSE;
    RECT m_client = {};
    RECT m_bitmapRect = {};
    // Shared pictures (SharedModuleBitmap): shown, never deleted here.
    HBITMAP m_normalBitmap = nullptr;
    HBITMAP m_hoverBitmap = nullptr;
};
