#include "ZxWLanView.h"

IMPLEMENT_DYNCREATE(CZxWLanView, CTreeView)

BEGIN_MESSAGE_MAP(CZxWLanView, CTreeView)
END_MESSAGE_MAP()

BYTE g_bAdapterPresent = 0;

void CZxWLanView::OnInitialUpdate() { CTreeView::OnInitialUpdate(); }
