#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

// A clickable picture (STN_CLICKED) that shows a second bitmap, one pixel up and left, while
// the mouse is over it.
class CFloatStatic : public CStatic {
    DECLARE_DYNAMIC(CFloatStatic)

    // A null module is the current resource handle. The normal bitmap shows first.
    void SetBitmaps(WORD hoverId, WORD normalId, HMODULE module);
    // After the window was moved or sized from outside (the layout replay): the control and its
    // drawing rectangle take the hover bitmap's size. FALSE, nothing changed, without bitmaps.
    BOOL Relayout();

    BOOL IsHoverShown() const { return m_current == &m_hover; }
    void Paint(HDC dc) const;

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();

    DECLARE_MESSAGE_MAP()

private:
    RECT m_source = {};
    // Shared pictures (SharedModuleBitmap): shown, never deleted here.
    const HBITMAP* m_lastDrawn = nullptr;
    const HBITMAP* m_current = nullptr;
    HBITMAP m_normal = nullptr;
    HBITMAP m_hover = nullptr;
    RECT m_client = {};
};
