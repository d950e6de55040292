/*
 * Wraps GDI device contexts and forwards drawing calls to them. A CDC either owns its context,
 * taken in by Attach and deleted at the end, or merely refers to one, as the wrappers made by
 * FromHandle do; those sit in a per-thread map until DeleteTempMap clears it. The paint, client
 * and window classes get their context from a window and give it back in their own destructors.
 */
#include "CDC.h"

#include <memory>
#include <unordered_map>

#include "CWnd.h"
#include "ThreadState.h"

namespace {

std::unordered_map<HDC, std::unique_ptr<CDC>>& TempDCs() { return KvaThisThreadState().tempDCs; }

} // namespace

CDC::~CDC()
{
    if (m_owned && m_hDC) ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC hdc)
{
    // The same handle gives the same wrapper until DeleteTempMap runs; after that the pointer is
    // dangling, so it must not be stored.
    if (!hdc) return nullptr;
    auto& temps = TempDCs();
    auto it = temps.find(hdc);
    if (it == temps.end()) {
        auto wrapper = std::make_unique<CDC>();
        wrapper->m_hDC = hdc; // not owned
        it = temps.emplace(hdc, std::move(wrapper)).first;
    }
    return it->second.get();
}

void CDC::DeleteTempMap() { TempDCs().clear(); }

BOOL CDC::Attach(HDC hdc)
{
    if (!hdc || m_hDC) return FALSE;
    m_hDC = hdc;
    m_owned = true;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return hdc;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    // Detach empties the object first, so the destructor does not delete the context a second
    // time.
    return ::DeleteDC(Detach());
}

// Without `dc` the new context suits the screen. If creation fails, Attach gets null and answers
// FALSE.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

CPen* CDC::SelectObject(CPen* pen)
{
    // The result stands for the pen selected until now; select it back before the new pen is
    // deleted, as GDI objects should not be deleted while selected.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject)));
}
CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}
CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

int CDC::SelectObject(CRgn* region)
{
    // For a region SelectObject answers the region's kind (SIMPLEREGION, ...), not a handle.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, region->m_hObject)));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Stays (0, 0) when the call fails, so a failure looks like an old origin of (0, 0).
    POINT old = {0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, text, count, &size);
    return CSize(size);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // ExtTextOut with an opaque background is the cheapest solid fill, no brush needed.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Right and bottom are exclusive: x = 10 with cx = 5 fills columns 10 to 14.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    // For a rectangle from (0, 0) to (10, 6), the top line covers x 0 to 8 and the left one y 0 to
    // 4, while the right and bottom lines run their full length. The top right and bottom left
    // corners thus take the bottomRight colour.
    int w = r->right - r->left, h = r->bottom - r->top;
    FillSolidRect(r->left, r->top, w - 1, 1, topLeft);
    FillSolidRect(r->left, r->top, 1, h - 1, topLeft);
    FillSolidRect(r->right - 1, r->top, 1, h, bottomRight);
    FillSolidRect(r->left, r->bottom - 1, w, 1, bottomRight);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // A null source suits raster operations that read none, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, srcWidth, srcHeight,
                        rop);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparent)
{
    return ::TransparentBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, srcWidth,
                            srcHeight, transparent);
}

// BeginPaint also validates the update region, so this belongs in a WM_PAINT handler; m_ps is kept
// because EndPaint needs it.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(CWnd::HwndOf(wnd)) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC()
{
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    // Cleared because ~CDC runs next and must find nothing to delete: a context from GetDC is
    // released, not deleted.
    m_hDC = nullptr;
}

// Unlike CClientDC, this covers the whole window, with its frame and title bar, and has its origin
// at the window's corner.
CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(CWnd::HwndOf(wnd)) { m_hDC = ::GetWindowDC(m_hWnd); }
CWindowDC::~CWindowDC()
{
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}
