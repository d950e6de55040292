#include "CDocument.h"

#include <algorithm>

#include "CView.h"

CDocument::~CDocument()
{
    // Views that outlive their document must not reach back into it.
    for (CView* view : m_views) view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CCmdTarget* hintObject)
{
    const std::vector<CView*> views = m_views; // a view may add or remove views
    for (CView* view : views)
        if (view != sender) view->OnUpdate(sender, hint, hintObject);
}
