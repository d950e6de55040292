#include "WLanMeshSetView.h"

IMPLEMENT_DYNCREATE(CWLanMeshSetView, CPropertyView)

BEGIN_MESSAGE_MAP(CWLanMeshSetView, CPropertyView)
END_MESSAGE_MAP()

void CWLanMeshSetView::OnInitialUpdate()
{
    // Only the pages' OnUpdate here (the plain view's initial update), not their data.
    CView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}
