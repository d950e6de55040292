/*
 * Carries a top-level frame from creation to self-deletion. LoadFrame creates the window, and
 * during that call OnCreate builds the client pane from the context passed as the creation
 * parameter. InitialUpdateFrame then picks the active view, which OnCmdMsg asks first.
 * RecalcLayout docks the bars and leaves the rest of the client area to the pane. Frames must live
 * on the heap, because PostNcDestroy deletes them.
 */
#include "CFrameWnd.h"

#include <algorithm>

#include "CCmdUI.h"
#include "CDialogBar.h"
#include "CDocument.h"
#include "CWinApp.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    if (m_hMenuDefault && !::IsMenu(m_hMenuDefault)) m_hMenuDefault = nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass) {
        HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(128));
        // A system colour index plus one stands for a brush here, so there is no brush to free.
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId));
    CREATESTRUCTA cs = {};
    cs.lpCreateParams = context;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = menu;
    cs.hwndParent = HwndOf(parent);
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = AfxGetAppName();
    if (!PreCreateWindow(cs)) {
        if (menu) ::DestroyMenu(menu);
        return FALSE;
    }
    // A given x with a default y would leave the position to chance.
    if (cs.x != CW_USEDEFAULT && cs.y == static_cast<int>(CW_USEDEFAULT)) cs.y = 0;

    // If OnCreate returns -1, the window is destroyed inside CreateEx. The flag stops
    // PostNcDestroy from deleting the object, whose members are still used below.
    m_creating = true;
    const BOOL created =
        CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style) & ~FWS_STYLE_MASK, cs.x, cs.y,
                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.lpCreateParams);
    m_creating = false;
    if (!created) {
        // A window that took the menu destroys it as it goes; IsMenu tells whether the handle is
        // still left to free.
        if (cs.hMenu && ::IsMenu(cs.hMenu)) ::DestroyMenu(cs.hMenu);
        return FALSE;
    }
    if (!m_hMenuDefault) m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 from here makes window creation fail, so LoadFrame returns FALSE.
    if (Default() == -1) return -1;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (!OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams))) return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    // A missing context or view class is no error: the frame is simply made without a client pane.
    if (context && context->m_pNewViewClass) return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass) return nullptr;
    auto* view = static_cast<CWnd*>(context->m_pNewViewClass->CreateObject());
    if (!view) return nullptr;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context)) {
        delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    if (!m_pActiveView) {
        // The view in the first pane: the client pane itself, or the first pane of a
        // splitter there (both carry the first pane id).
        HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        for (int depth = 0; pane && !m_pActiveView && depth < 2; ++depth) {
            // The cast gives null for a splitter, which sends the loop one level down to the
            // splitter's first pane.
            m_pActiveView = dynamic_cast<CView*>(FromHandlePermanent(pane));
            pane = ::GetDlgItem(pane, AFX_IDW_PANE_FIRST);
        }
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    CWinThread* thread = AfxGetThread();
    // The first frame to get here becomes the main window; later ones leave it as it is.
    if (thread && !thread->m_pMainWnd) thread->m_pMainWnd = this;
    if (makeVisible) {
        ShowWindow(SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::AddControlBar(CDialogBar* bar)
{
    // A bar listed twice would take its height from the client area twice.
    if (bar && std::find(m_controlBars.begin(), m_controlBars.end(), bar) == m_controlBars.end())
        m_controlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CDialogBar* bar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), bar), m_controlBars.end());
}

// Bars are placed in list order, each taking its height off what is left. In a 400 by 300 client
// area, a top bar of 30 and a bottom bar of 20 leave the pane 400 by 250 at y 30.
void CFrameWnd::RecalcLayout()
{
    if (!m_hWnd) return;
    CRect area;
    GetClientRect(&area);
    for (CDialogBar* bar : m_controlBars) {
        // The bar's own flag: a hidden frame still lays out its bars.
        if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE)) continue;
        const int height = bar->m_sizeDefault.cy;
        if (bar->GetBarStyle() & CBRS_ALIGN_TOP) {
            bar->MoveWindow(area.left, area.top, area.Width(), height);
            area.top += height;
        } else {
            bar->MoveWindow(area.left, area.bottom - height, area.Width(), height);
            area.bottom -= height;
        }
    }
    // Bars taller than the client area would give a negative size: a top bar of 30 in a height of
    // 20 leaves -10, which is passed as 0.
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, area.left, area.top, std::max<LONG>(area.Width(), 0), std::max<LONG>(area.Height(), 0),
                     TRUE);
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    Default();
    // A minimized frame has no useful client area, so the bars and the pane keep their last
    // layout.
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnDestroy()
{
    // WM_DESTROY reaches the frame before its children, so the view is let go here while it still
    // exists, and no later command is routed to it.
    m_pActiveView = nullptr;
    Default();
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, code, extra)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(id, code, extra) : FALSE;
}

// After a normal run this is the last call on the object: nothing may touch the frame once its
// window is gone.
void CFrameWnd::PostNcDestroy()
{
    // A frame that failed to be created is deleted by its creator.
    if (!m_creating) delete this;
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM popup, LPARAM lParam)
{
    // The window menu has no commands of ours.
    if (HIWORD(lParam)) return 0;
    UpdateMenuCommands(reinterpret_cast<HMENU>(popup), this);
    return 0;
}
