#include "SkinDrawing.h"

#include "classlib/DeviceCaps.h"
#include "classlib/ResourceBitmap.h"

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
    CFont made;
    made.CreateFontIndirect(&font);
    if (control.m_hWnd) control.SetFont(&made); // redraws only a control on screen
    held.DeleteObject();
    held.Attach(made.Detach());
}

void UnscaledFontMemory::Remember(const LOGFONTA& asked, LONG shownHeight)
{
    m_asked = asked;
    m_scaled = shownHeight != asked.lfHeight;
}

BOOL UnscaledFontMemory::Restore(CWnd& control, CFont& held)
{
    if (!m_scaled) return FALSE;
    m_scaled = false;
    ReplaceControlFont(control, held, m_asked);
    return TRUE;
}

void SizeWindow(HWND window, int width, int height)
{
    RECT rect = {};
    if (::GetWindowRect(window, &rect) && rect.right - rect.left == width && rect.bottom - rect.top == height) return;
    ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

HBITMAP LoadModuleBitmap(HMODULE module, UINT id) { return KvaLoadResourceBitmap(module, MAKEINTRESOURCEA(id)); }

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

void RepaintSkinPlace(HWND control)
{
    HWND top = control ? ::GetAncestor(control, GA_ROOT) : nullptr;
    if (!top) return;
    RECT place = {};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&place), 2);
    ::RedrawWindow(top, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
