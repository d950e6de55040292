/*
 * Wraps the Win32 drawing calls on a device context handle. The inline methods pass m_hDC straight
 * to the GDI or USER function of the same name and hand back its result, so coordinates, return
 * values and failure codes are those of Windows. The classes derived from CDC differ in how the
 * handle is obtained and given back; the drawing interface is the same for all of them. Drawing
 * depends on state held in the HDC itself (selected objects, colours, modes, clipping), so whoever
 * changes it for a moment should put it back.
 */
#pragma once
#include <windows.h>

#include "CString.h"
#include "DeviceCaps.h"
#include "Gdi.h"
#include "Geometry.h"

class CWnd;

// A device context. A CDC owns an HDC it created (CreateCompatibleDC) or was given with
// Attach, and deletes it on destruction; CPaintDC, CClientDC and CWindowDC get theirs
// from a window and give it back. FromHandle wraps an HDC made elsewhere (temporary, like
// the GDI object wrappers).
class CDC {
public:
    // Null until a handle is attached or created. The inline methods don't test it, so a call made
    // too early reaches Windows with a null HDC.
    HDC m_hDC = nullptr;

    CDC() = default;
    virtual ~CDC();
    // A copy would hold the same HDC, and both destructors would then release it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC hdc);
    static void DeleteTempMap();

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL DeleteDC();
    // A memory DC compatible with `dc` (the screen when null).
    BOOL CreateCompatibleDC(CDC* dc);

    // Selection returns the previous object as a temporary wrapper.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    // Works on raw handles, so the previous object comes back as a handle, not a wrapper. For a
    // region GDI returns a complexity code instead of an object. Select the previous object back
    // before deleting the one selected here.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    int SelectClipRgn(CRgn* region)
    {
        // A null region removes the clipping altogether. GDI clips with its own copy, so the
        // caller may delete the region afterwards.
        return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
    }
    // Can only shrink the clipping region, never widen it; to undo it, use SaveDC before and
    // RestoreDC after.
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    // Returns the level to pass to RestoreDC, or 0 on failure. Restoring a level also drops those
    // saved after it: with levels 1 and 2 saved, RestoreDC(1) discards both, while RestoreDC(-1)
    // undoes just the latest.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    // Through KvaGetDeviceCaps, the program's one device query (see DeviceCaps.h).
    int GetDeviceCaps(int index) const { return KvaGetDeviceCaps(m_hDC, index); }

    // Like the other colour and mode setters here, returns the previous value, which the caller
    // can set again when done.
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);

    // `count` is in bytes, so a double-byte character counts as two.
    BOOL TextOut(int x, int y, LPCSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    // `rect` is not const because DT_CALCRECT makes Windows write the measured size into it
    // instead of drawing. A `count` of -1 means the text ends at its null.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRICA metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }

    // The right and bottom edges are not filled: a rectangle from 0 to 10 covers pixels 0 to 9.
    // `brush` is dereferenced, so it must not be null.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)); }
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    // `rect` is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    CPoint MoveTo(int x, int y);
    // Starts at the current position, leaves out the end point and then makes it the current
    // position: after MoveTo(0, 0), LineTo(5, 0) draws pixels 0 to 4, and the next LineTo goes on
    // from 5.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL FillRgn(CRgn* region, CBrush* brush)
    {
        return ::FillRgn(m_hDC, static_cast<HRGN>(region->m_hObject), static_cast<HBRUSH>(brush->m_hObject));
    }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    DWORD rop);
    // Copies all but the pixels of colour `transparent` (msimg32).
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparent);

protected:
    bool m_owned = false; // DeleteDC on destruction
};

// BeginPaint/EndPaint for a WM_PAINT handler.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    // Filled by BeginPaint; rcPaint holds the area to redraw. EndPaint needs the same structure,
    // so it must live as long as the DC.
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

// The client area's DC (GetDC/ReleaseDC).
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    // Kept because ReleaseDC needs the window as well as the HDC.
    HWND m_hWnd;
};

// The whole window's DC, frame included (GetWindowDC/ReleaseDC).
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
