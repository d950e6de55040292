/*
 * Holds the access-point pages as members and publishes the view and three of its pages through
 * global pointers, from construction until destruction.
 */
#include "WLanAPSetView.h"

#include "wpsap/SoftApViewPages.h"

IMPLEMENT_DYNCREATE(CWLanAPSetView, CPropertyView)

BEGIN_MESSAGE_MAP(CWLanAPSetView, CPropertyView)
END_MESSAGE_MAP()

CWLanAPSetView* g_pApSetView = nullptr;

CWLanAPSetView::CWLanAPSetView() : m_WdsPage(nullptr)
{
    g_pApSetView = this;
    g_pApEditorPage = &m_NetworkProperty;
    g_pApGeneralPage = &m_GeneralPage;
    g_pApMacFilterPage = &m_MacFilterPage;
}

CWLanAPSetView::~CWLanAPSetView()
{
    // Pages of the skin reach the view through this pointer: it must not outlive the view.
    if (g_pApSetView == this) g_pApSetView = nullptr;
    // Each pointer is cleared only if it still names this view's page, so destroying an old view
    // leaves a newer one's pointers alone.
    if (g_pApEditorPage == &m_NetworkProperty) g_pApEditorPage = nullptr;
    if (g_pApGeneralPage == &m_GeneralPage) g_pApGeneralPage = nullptr;
    if (g_pApMacFilterPage == &m_MacFilterPage) g_pApMacFilterPage = nullptr;
}

void CWLanAPSetView::OnInitialUpdate()
{
    CPropertyView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}
