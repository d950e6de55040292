#include "skinkit/SkinPage.h"

#include <algorithm>

#include "base/Globals.h"
#include "classlib/CDC.h"
#include "classlib/CWinApp.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/WindowPlacement.h"

ScopedResourceHandle::ScopedResourceHandle(HINSTANCE resources) : m_saved(AfxGetResourceHandle())
{
    AfxSetResourceHandle(resources);
}

ScopedResourceHandle::~ScopedResourceHandle() { AfxSetResourceHandle(m_saved); }

BEGIN_MESSAGE_MAP(CSkinPage, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CSkinPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetupSkin();
    return TRUE;
}

namespace {

// The bitmap statics of the skin's templates (the bullets before labels) load their bitmap
// themselves, and not every system frees it with the control (Wine keeps it): each one is
// taken from its control and freed. The page's children still exist while it is destroyed.
void FreeTemplateBitmaps(HWND page)
{
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        ::GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") != 0) continue;
        if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
        if (HGDIOBJ image = reinterpret_cast<HGDIOBJ>(::SendMessageA(child, STM_SETIMAGE, IMAGE_BITMAP, 0)))
            ::DeleteObject(image);
    }
}

} // namespace

LRESULT CSkinPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) return 1;
    if (message == WM_DESTROY) FreeTemplateBitmaps(m_hWnd);
    return CDialog::WindowProc(message, wParam, lParam);
}

void PaintSkinBackground(HWND window, HDC dc, HBITMAP bitmap)
{
    if (!bitmap) return;
    RECT client = {};
    ::GetClientRect(window, &client);
    const RECT picture = BitmapRect(bitmap);
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(dc, 0, 0, std::min(client.right, picture.right), std::min(client.bottom, picture.bottom), memory, 0, 0,
             SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}

BEGIN_MESSAGE_MAP(CSkinPopup, CSkinPage)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

BOOL CSkinPopup::OnInitDialog()
{
    CSkinPage::OnInitDialog();
    CenterOverMainWindow();
    return TRUE;
}

void CSkinPopup::LoadPopupBackground(HMODULE module, UINT id)
{
    // A popup opened again loads its background again: the one before is freed, not kept.
    m_ownedBackground.DeleteObject();
    m_ownedBackground.LoadBitmap(module, id);
    m_hbmBackground = static_cast<HBITMAP>(m_ownedBackground.m_hObject);
}

void CSkinPopup::CenterOverMainWindow()
{
    CenterWindowOver(m_hWnd, g_pMainUIDlg ? g_pMainUIDlg->m_hWnd : nullptr);
}

void CSkinPopup::OnPaint()
{
    CPaintDC dc(this);
    PaintSkinBackground(m_hWnd, dc.m_hDC, m_hbmBackground);
}

LRESULT CSkinPopup::OnNcHitTest(CPoint point)
{
    // The popups have no caption: the whole client area drags them.
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    POINT inside = {point.x, point.y};
    ::ScreenToClient(m_hWnd, &inside);
    if (::PtInRect(&client, inside)) return HTCAPTION;
    return Default();
}
