#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/MessageMap.h"

// A progress bar: a background bitmap, a fill bitmap over it and the percentage on the fill.
class CProcessStatic : public CStatic {
    DECLARE_DYNAMIC(CProcessStatic)

    enum { kPositionModulus = 101, kRedrawNow = 1 };

    CProcessStatic() = default;

    // The fill first, the background second. Nothing happens for a null module or a zero id;
    // when a bitmap is missing the bar stays not ready and draws nothing of its own.
    void SetBitmaps(WORD fillId, WORD backgroundId, HMODULE module);
    // Reduced modulo 101; repaints only for a redraw flag of exactly 1.
    void SetPos(UINT position, int redraw);
    UINT GetPos() const { return m_position; }
    BOOL IsReady() const { return m_ready; }

    // The fill's place for the present position.
    RECT FillRect() const;
    void Paint(HDC dc) const;

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    int m_fillTop = 0;
    UINT m_position = 0;
    int m_rightMargin = 2;
    int m_leftMargin = 4;
    BOOL m_ready = FALSE;
    // Shared pictures (SharedModuleBitmap): shown, never deleted here.
    HBITMAP m_background = nullptr;
    HBITMAP m_fill = nullptr;
    RECT m_client = {};
    RECT m_fillRect = {};
    RECT m_backgroundRect = {};
};
