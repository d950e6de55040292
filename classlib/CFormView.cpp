/*
 * Builds a view's window from a dialog template. Create makes a modeless dialog under a creation
 * scope, then does by hand what the dialog call could not: it joins the document context, sets the
 * child id and styles, and fixes the scroll size. OnInitialUpdate later fills the controls before
 * the base class's update runs.
 */
#include "CFormView.h"

#include "CWinApp.h"
#include "DialogLayout.h"

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CFormView::CFormView(UINT templateId) : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)) {}

CFormView::CFormView(LPCSTR templateName) : m_lpszTemplateName(templateName) {}

// Every message reaches the form through its subclassed window procedure first.
INT_PTR CALLBACK CFormView::FormProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPVOID context)
{
    if (m_hWnd || !parent) return FALSE;
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(resources, m_lpszTemplateName, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = found ? ::LoadResource(resources, found) : nullptr;
    auto* dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATE>(::LockResource(loaded)) : nullptr;
    if (!dialogTemplate) return FALSE;

    m_pCreateContext = static_cast<CCreateContext*>(context);
    m_creating = true;
    HWND hwnd;
    {
        // Binds the window to this object while it is being made; the check of hwnd against m_hWnd
        // below relies on that.
        KvaCreationScope scope(this);
        hwnd = ::CreateDialogIndirectParamA(resources, dialogTemplate, parent->m_hWnd, &CFormView::FormProc, 0);
    }
    m_creating = false;
    if (!hwnd || hwnd != m_hWnd) {
        if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
        m_pCreateContext = nullptr;
        return FALSE;
    }
    m_createdHere = true;
    if (const int dpi = KvaDialogLayoutDpi()) {
        SIZE units = {0, 0};
        KvaLayDialogOutAt(m_hWnd, dialogTemplate, dpi, m_pinnedFont, units);
    }
    JoinContext(); // a dialog's WM_CREATE comes before the context could be read
    m_pCreateContext = nullptr;

    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    ModifyStyle(WS_POPUP | WS_CAPTION, WS_CHILD | (style & WS_BORDER));
    CRect client;
    GetClientRect(&client);
    // Measured before MoveWindow, so the scroll range is the template's size.
    // CFrameWnd::CreateView passes an empty rect, which would otherwise give a range of 0 by 0.
    SetScrollSizes(MM_TEXT, client.Size());
    MoveWindow(&rect, FALSE);
    if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

void CFormView::OnPaint() { Default(); }
