/*
 * Builds a view on the system tree control, which keeps its own painting.
 */
#include "CTreeView.h"

BEGIN_MESSAGE_MAP(CTreeView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTreeCtrl& CTreeView::GetTreeCtrl() const
{
    m_tree.m_hWnd = m_hWnd;
    return m_tree;
}

BOOL CTreeView::Create(LPCSTR, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPVOID context)
{
    return CView::Create(WC_TREEVIEWA, windowName, style, rect, parent, id, context);
}

// Without this entry CView's handler would paint through OnDraw and the control would never draw
// its items.
void CTreeView::OnPaint() { Default(); }
