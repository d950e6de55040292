/*
 * Publishes the station view and its profile editor through global pointers for as long as the
 * view lives, and in the XP edition also makes and frees the extra page.
 */
#include "WLanSetView.h"

IMPLEMENT_DYNCREATE(CWLanSetView, CPropertyView)

BEGIN_MESSAGE_MAP(CWLanSetView, CPropertyView)
END_MESSAGE_MAP()

CWLanSetView* g_pStationSetView = nullptr;

CWLanSetView::CWLanSetView()
{
    g_pStationSetView = this;
    g_pStationEditorPage = &m_NetworkProperty;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    CreateXpPages();
#endif
}

CWLanSetView::~CWLanSetView()
{
    // If a second view has taken over the pointers, they stay with it.
    if (g_pStationSetView == this) g_pStationSetView = nullptr;
    if (g_pStationEditorPage == &m_NetworkProperty) g_pStationEditorPage = nullptr;
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    DestroyXpPages();
#endif
}

void CWLanSetView::OnInitialUpdate()
{
    CPropertyView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}
