// The XP edition's pages of the station set view that the main edition does not have: the
// CCX page, a tab while CCXSetPage_SHOW is on.
#include <new>

#include "shell/WLanSetView.h"
#include "xp/WLanCCX.h"

void CWLanSetView::CreateXpPages() { m_pCcxPage = new (std::nothrow) CWLanCCX(); }

void CWLanSetView::DestroyXpPages()
{
    if (m_pCcxPage && m_pCcxPage->m_hWnd) m_pCcxPage->DestroyWindow();
    delete m_pCcxPage;
    m_pCcxPage = nullptr;
}
