/*
 * Ties a child window to a document for as long as the view object lives. Create parks the
 * creation context in a member, OnCreate reads it there to join the document, and the destructor
 * leaves the document again. Paint messages end in OnDraw, while the initial update ends in
 * OnUpdate, which by default just invalidates the window.
 */
#include "CView.h"

#include "CDC.h"
#include "CDocument.h"
#include "CFrameWnd.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    // The search starts at the parent; windows without a permanent object yield null from the cast
    // and are passed over.
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h))
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) return frame;
    return nullptr;
}

BOOL CView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   LPVOID context)
{
    if (!className)
        className =
            RegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    m_pCreateContext = static_cast<CCreateContext*>(context);
    // While this is set, PostNcDestroy leaves the object alive, so the members can still be used
    // after a failed creation.
    m_creating = true;
    const BOOL created = CWnd::Create(className, windowName, style, rect, parent, id, nullptr);
    m_creating = false;
    m_pCreateContext = nullptr;
    // OnCreate may already have joined the document before creation failed.
    if (!created && m_pDocument) m_pDocument->RemoveView(this);
    return created;
}

void CView::JoinContext()
{
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc) m_pCreateContext->m_pCurrentDoc->AddView(this);
}

int CView::OnCreate(LPCREATESTRUCT)
{
    // The original window procedure goes first, so a refusal there leaves the document untouched.
    if (Default() == -1) return -1;
    JoinContext();
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CCmdTarget*) { Invalidate(TRUE); }

void CView::OnDraw(CDC*) {}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra)) return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id, code, extra) : FALSE;
}

void CView::PostNcDestroy()
{
    // A view that failed to be created is deleted by its creator.
    if (!m_creating) delete this;
}
