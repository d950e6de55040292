/*
 * Paints the window, copies its rectangle from the screen into a 24-bit bitmap in memory and
 * writes headers and pixels out as one BMP file. As the source is the screen, whatever covers the
 * window is in the picture too.
 */
#pragma once
// A window's picture for a person to look at: with KVA_PAGE_SHOTS naming a folder, the window
// is shown and painted and its screen rectangle kept there as <name>.bmp; without it nothing
// happens, so tests can call it freely.
#include <windows.h>

#include <string>

#include "classlib/CHandle.h"
#include "classlib/tests/TestSupport.h"

inline void KeepWindowPicture(HWND window, const char* name)
{
    char folder[MAX_PATH] = {};
    if (!::GetEnvironmentVariableA("KVA_PAGE_SHOTS", folder, sizeof folder) || !window) return;
    ::ShowWindow(window, SW_SHOW);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    PumpMessages();
    RECT r = {};
    ::GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A positive height makes the rows run bottom-up, the order a BMP file keeps, so the bits are
    // written without turning them over.
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP picture = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture) {
        // The old bitmap goes back into the context before DeleteObject, which cannot delete a
        // selected bitmap.
        HGDIOBJ old = ::SelectObject(memory, picture);
        ::BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        ::SelectObject(memory, old);
        // Each row fills whole groups of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3
        // gives 16.
        const DWORD rowBytes = static_cast<DWORD>((w * 3 + 3) & ~3);
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;
        // The pixels follow both headers at once, at 14 + 40 = 54 bytes, since 24-bit pixels need
        // no colour table.
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + rowBytes * static_cast<DWORD>(h);
        const std::string path = std::string(folder) + "\\" + name + ".bmp";
        CHandle out(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(out, &file, sizeof file, &written, nullptr);
        ::WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
        ::WriteFile(out, bits, rowBytes * static_cast<DWORD>(h), &written, nullptr);
        ::DeleteObject(picture);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}
