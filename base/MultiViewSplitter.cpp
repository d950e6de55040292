/*
 * Swaps the views of a pane by passing the pane's control id from one window to the next. AddView
 * and ShowView both run HideCurrentView first, which sets the old view's id to 0, then
 * SetCurrentView, which records the new view and gives it the id. The three maps tie view ids,
 * packed panes and windows together.
 */
#include "MultiViewSplitter.h"

AW_CMultiViewSplitter::~AW_CMultiViewSplitter()
{
    m_viewPane.clear();
    m_paneCurrent.clear();
    m_views.clear();
}

int AW_CMultiViewSplitter::AddView(int row, int column, const CRuntimeClass* viewClass, CCreateContext* context)
{
    // Hiding comes first so that the pane's control id is free: the GetDlgItem below must find the
    // new window, not the old one.
    const int previous = HideCurrentView(row, column);
    if (!CreateView(row, column, viewClass, CSize(10, 10), context)) {
        if (previous != -1) SetCurrentView(row, column, previous);
        return -1;
    }
    const int viewId = m_nextViewId;
    m_viewPane[viewId] = PackPane(row, column);
    m_views[viewId] = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, column)));
    SetCurrentView(row, column, viewId);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    ++m_nextViewId;
    return viewId;
}

void AW_CMultiViewSplitter::SetCurrentView(int row, int column, int viewId)
{
    // The view shown before is not hidden here; callers run HideCurrentView first, or two windows
    // would carry the same id.
    m_paneCurrent[PackPane(row, column)] = viewId;
    if (CWnd* view = GetView(viewId)) {
        ::SetWindowLongPtrA(view->m_hWnd, GWLP_ID, IdFromRowCol(row, column));
        view->ShowWindow(SW_SHOW);
    }
}

int AW_CMultiViewSplitter::HideCurrentView(int row, int column)
{
    auto current = m_paneCurrent.find(PackPane(row, column));
    if (current == m_paneCurrent.end()) return -1;
    if (CWnd* view = GetView(current->second)) {
        ::SetWindowLongPtrA(view->m_hWnd, GWLP_ID, 0);
        view->ShowWindow(SW_HIDE);
    }
    // The pane's entry stays, so GetCurrentView still answers with the hidden view until
    // SetCurrentView replaces it.
    return current->second;
}

void AW_CMultiViewSplitter::ShowView(int viewId)
{
    if (!GetView(viewId)) return;
    int pane = 0;
    GetViewPane(viewId, &pane);
    const int row = pane & 0xFFFF, column = pane >> 16;
    HideCurrentView(row, column);
    SetCurrentView(row, column, viewId);
    RecalcLayout();
}

CWnd* AW_CMultiViewSplitter::GetView(int viewId) const
{
    auto found = m_views.find(viewId);
    return found == m_views.end() ? nullptr : found->second;
}

CWnd* AW_CMultiViewSplitter::GetCurrentView(int row, int column, int* viewId) const
{
    auto current = m_paneCurrent.find(PackPane(row, column));
    if (current == m_paneCurrent.end()) return nullptr;
    if (viewId) *viewId = current->second;
    return GetView(current->second);
}

BOOL AW_CMultiViewSplitter::GetViewPane(int viewId, int* pane) const
{
    auto found = m_viewPane.find(viewId);
    if (found == m_viewPane.end()) return FALSE;
    if (pane) *pane = found->second;
    return TRUE;
}
