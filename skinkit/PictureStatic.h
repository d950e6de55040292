#pragma once
#include <windows.h>

#include <vector>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"

// A scrolling history graph over a background bitmap: 80 samples on a logarithmic scale of six
// decades, moved one step to the left every second.
class CPictureStatic : public CStatic {
    DECLARE_DYNAMIC(CPictureStatic)

    enum { kSampleCount = 80, kDecades = 6, kTickMs = 1000 };
    static const UINT_PTR kTimerId = 0xFFFFFFFF;

    CPictureStatic();

    // When the bitmap is missing the graph draws nothing of its own.
    void SetBitmap(WORD id, HMODULE module);
    // The newest value, shown from the next tick on.
    void SetValue(double value);
    // One step of the graph (what the one-second timer does).
    void Tick();
    // After the window was sized from outside (the layout replay): the samples are laid out
    // again for the new client rectangle, every point back on the bottom line, and the one-second
    // timer starts over. FALSE, nothing changed, before PreSubclassWindow made the samples.
    BOOL Relayout();

    const std::vector<POINT>& GetPoints() const { return m_points; }
    int GetNewestY() const { return m_newestY; }
    void Paint(HDC dc) const;

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Spreads the samples over the client rectangle's width, right to left, on its bottom line.
    void LaySamplePoints();

    int m_newestY = 0;
    RECT m_client = {};
    int m_lastY = 0;
    std::vector<POINT> m_points; // count + 1: the last is the spare point for the next tick
    CPen m_pen;
    // Shared pictures (SharedModuleBitmap): shown, never deleted here.
    HBITMAP m_background = nullptr;
    int m_count = kSampleCount;
    RECT m_bitmapRect = {};
};
