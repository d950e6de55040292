#pragma once
#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/MessageMap.h"

// A bar of ten segments: the first `level` drawn with the "on" bitmap, the rest "off".
class CSignalStatic : public CStatic {
    DECLARE_DYNAMIC(CSignalStatic)

    enum { kSegmentCount = 10, kLevelModulus = 11 };

    CSignalStatic() = default;

    // A null module is the program's own; when either bitmap is missing the bar keeps none.
    void SetBitmaps(WORD onId, WORD offId, HMODULE module);
    // Reduced modulo 11; repaints only when the level changes.
    void SetLevel(UINT level);
    // After the window was sized from outside (the layout replay): the bar takes the new client
    // width, the segments their bitmap's own size, and the gap what is left over (negative when
    // the segments overlap). FALSE, nothing changed, without bitmaps.
    BOOL Relayout();
    double GetGap() const { return m_gap; }
    const RECT& GetSegment() const { return m_segment; }
    UINT GetLevel() const { return m_level; }

    // Where segment k starts: the later segments sit a little closer together.
    int SegmentX(int k) const;
    // Draws the bar into `dc` (what WM_PAINT and WM_PRINTCLIENT show).
    void Paint(HDC dc) const;

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    RECT m_client = {};
    UINT m_level = 0;
    RECT m_segment = {};
    double m_gap = 0.0;
    RECT m_bitmapRect = {};
    // Shared pictures (SharedModuleBitmap): shown, never deleted here.
    HBITMAP m_offBitmap = nullptr;
    HBITMAP m_onBitmap = nullptr;
};
