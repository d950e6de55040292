#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/CDataExchange.h"
#include "classlib/CDialog.h"
#include "classlib/DialogTemplate.h"
#include "classlib/tests/TestSupport.h"

// KavloIMG.dll of the program folder, loaded by full path once per run and kept (as the skin
// keeps it).
inline HMODULE SkinLibrary()
{
    static HMODULE library = [] {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        folder.erase(folder.find_last_of('\\') + 1);
        return ::LoadLibraryA((folder + "KavloIMG.dll").c_str());
    }();
    return library;
}

// A colour no control paints by itself: what a capture holds where nothing was drawn.
constexpr COLORREF kSentinel = RGB(0xCC, 0x0C, 0xC0);

// A memory picture to draw into and read back, filled with the sentinel first.
class Capture {
public:
    Capture(int width, int height) : m_width(width), m_height(height)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_previous = ::SelectObject(m_dc, m_bitmap);
        HBRUSH fill = ::CreateSolidBrush(kSentinel);
        RECT all = {0, 0, width, height};
        ::FillRect(m_dc, &all, fill);
        ::DeleteObject(fill);
    }
    ~Capture()
    {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

// A bitmap of the skin library read pixel by pixel.
class SkinPicture {
public:
    explicit SkinPicture(UINT id) : m_bitmap(::LoadBitmapA(SkinLibrary(), MAKEINTRESOURCEA(id)))
    {
        BITMAP info = {};
        ::GetObjectA(m_bitmap, sizeof info, &info);
        m_width = info.bmWidth;
        m_height = info.bmHeight;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_previous = ::SelectObject(m_dc, m_bitmap);
    }
    ~SkinPicture()
    {
        ::SelectObject(m_dc, m_previous);
        ::DeleteDC(m_dc);
        ::DeleteObject(m_bitmap);
    }
    SkinPicture(const SkinPicture&) = delete;
    SkinPicture& operator=(const SkinPicture&) = delete;

    bool loaded() const { return m_bitmap != nullptr; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    HBITMAP m_bitmap;
    int m_width = 0, m_height = 0;
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A real dialog made from an in-memory template, inside a host window (so that labels have
// more than one ancestor). Controls are added to the template before Open.
class TestDialog {
public:
    TestDialog() : m_template("skin test", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200) {}
    ~TestDialog()
    {
        if (m_dialog.m_hWnd) m_dialog.DestroyWindow();
    }
    void Add(const char* className, const char* text, WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        m_template.AddControl(className, text, id, style, x, y, cx, cy);
    }
    bool Open()
    {
        if (!m_dialog.CreateIndirect(m_template.Get(), &m_host)) return false;
        m_dialog.SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER);
        return true;
    }
    // Only a shown window collects what is waiting to be repainted; hiding a shown top-level
    // window costs the test run a wait, so only the tests that look at repaints show it.
    void Show() { m_host.ShowWindow(SW_SHOW); }
    // Puts a control at a size in pixels (before it is bound, so that it records that size).
    void Place(WORD id, int x, int y, int width, int height)
    {
        ::SetWindowPos(::GetDlgItem(m_dialog.m_hWnd, id), nullptr, x, y, width, height, SWP_NOZORDER);
    }
    // Binds a control object the way a page does in its data exchange.
    void Bind(WORD id, CWnd& control)
    {
        CDataExchange dx(&m_dialog, FALSE);
        DDX_Control(&dx, id, control);
    }
    CDialog& dialog() { return m_dialog; }
    HostWindow& host() { return m_host; }

private:
    HostWindow m_host{700, 500};
    KvaDialogTemplate m_template;
    CDialog m_dialog;
};

// Whether a window has anything waiting to be repainted; ValidateAll forgets it.
inline bool NeedsRepaint(HWND window) { return ::GetUpdateRect(window, nullptr, FALSE) != FALSE; }
inline void ValidateAll(HWND window) { ::ValidateRect(window, nullptr); }

inline LOGFONTA FontOf(HWND window)
{
    LOGFONTA info = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)), sizeof info, &info);
    return info;
}
inline bool IsLiveFont(HGDIOBJ font) { return font && ::GetObjectType(font) == OBJ_FONT; }
