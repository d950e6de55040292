#include "SkinDrawing.h"

#include "classlib/DeviceCaps.h"

double DisplayScaleFactor()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = KvaGetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi / 96.0;
}

void ReplaceControlFont(CWnd& control, CFont& held, const LOGFONTA& font)
{
    HFONT made = ::CreateFontIndirectA(&font);
    if (control.m_hWnd) control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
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
