#include "SkinDrawing.h"

#include "classlib/DeviceCaps.h"

double DisplayScaleFactor()
{
    // A memory DC made for the screen answers with the screen's pixels per inch, and one made
    // once costs nothing to ask. The screen's own DC costs a round trip to the display server
    // for each control that gets its font (hundreds while the skin's pages are built).
    static const HDC screenInfo = ::CreateCompatibleDC(nullptr);
    if (screenInfo) return KvaGetDeviceCaps(screenInfo, LOGPIXELSX) / 96.0;
    HDC screen = ::GetDC(nullptr);
    const int dpi = KvaGetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi / 96.0;
}

void ReplaceControlFont(CWnd& control, CFont& held, const LOGFONTA& font)
{
    HFONT made = ::CreateFontIndirectA(&font);
    // Only a control on screen is redrawn now. One that is not (its page is hidden while the
    // pages are built) is drawn whole when it shows, and a redraw asked for meanwhile is two
    // round trips to the display server for nothing.
    if (control.m_hWnd)
        control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made), ::IsWindowVisible(control.m_hWnd) ? TRUE : FALSE);
    held.DeleteObject();
    held.Attach(made);
}

HBITMAP LoadModuleBitmap(HMODULE module, UINT id) { return ::LoadBitmapA(module, MAKEINTRESOURCEA(id)); }

RECT BitmapRect(HBITMAP bitmap)
{
    RECT rect = {};
    BITMAP info = {};
    if (bitmap && ::GetObjectA(bitmap, sizeof info, &info)) {
        rect.right = info.bmWidth;
        rect.bottom = info.bmHeight;
    }
    return rect;
}

void StretchBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int xSrc, int ySrc, int srcWidth,
                   int srcHeight)
{
    HDC memory = ::CreateCompatibleDC(target);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::StretchBlt(target, x, y, width, height, memory, xSrc, ySrc, srcWidth, srcHeight, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}
