#pragma once
#include <windows.h>

#include "classlib/CWnd.h"
#include "classlib/Gdi.h"

// Small drawing chores that every skin control shares.

// The screen's horizontal pixels per inch / 96 (the shell pins the answer at 96: 1.0).
double DisplayScaleFactor();

// Makes a font from `font` and gives it to `control` (CWnd::SetFont); `held` then owns
// it and the font it held before is deleted, after the control has let go of it.
void ReplaceControlFont(CWnd& control, CFont& held, const LOGFONTA& font);

// The font a skin control's page asked for, when the display scale factor made the one it shows
// larger or smaller: a stored layout of the XP edition, recorded at 96 DPI, gives it back.
class UnscaledFontMemory {
public:
    // `asked` as the page gave it; `shownHeight`, the height the control shows.
    void Remember(const LOGFONTA& asked, LONG shownHeight);
    void Forget() { m_scaled = false; }
    // Gives `control` the asked font (ReplaceControlFont with `held`); FALSE, with nothing
    // changed, when the shown font was not scaled.
    BOOL Restore(CWnd& control, CFont& held);

private:
    LOGFONTA m_asked = {};
    bool m_scaled = false;
};

// Gives a window that size, keeping its place; a window of that size already is left alone: each
// sizing is a round trip to the window system, and a stored layout sizes hundreds of windows that
// mostly have their size.
void SizeWindow(HWND window, int width, int height);

// A bitmap resource of `module` (a 16-bit id); null when there is none.
HBITMAP LoadModuleBitmap(HMODULE module, UINT id);
// (0, 0, width, height) of a bitmap; empty for none.
RECT BitmapRect(HBITMAP bitmap);

// Copies (StretchBlt, SRCCOPY) from the bitmap's source rectangle to the destination.
void StretchBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int xSrc, int ySrc, int srcWidth,
                   int srcHeight);

// Repaints the place of `control` in its top-level window and in every window over that place,
// background first. The skin pages paint no background of their own (the main window's shows
// through), so a control hidden on them would otherwise leave its picture behind.
void RepaintSkinPlace(HWND control);

// WM_PAINT and WM_PRINTCLIENT of a skin control that draws itself with Paint(dc) once it has
// its bitmaps and looks like the plain system control without them.
template <class Control>
void PaintOwnLookOrDefault(Control& control, bool hasOwnLook)
{
    if (!hasOwnLook) {
        control.Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(control.m_hWnd, &ps);
    control.Paint(dc);
    ::EndPaint(control.m_hWnd, &ps);
}

template <class Control>
LRESULT PrintOwnLookOrDefault(Control& control, bool hasOwnLook, WPARAM dc)
{
    if (!hasOwnLook) return control.Default();
    control.Paint(reinterpret_cast<HDC>(dc));
    return 0;
}
