/*
 * Holds the shared pointers to three access-point pages, null until set from elsewhere, and hands
 * each out only while its page has a live window.
 */
#include "wpsap/SoftApViewPages.h"

#include "station/NetworkProperty.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanMeshFilter.h"

CNetworkProperty* g_pApEditorPage = nullptr;
CWLanAPGeneralPage* g_pApGeneralPage = nullptr;
CWLanMeshFilter* g_pApMacFilterPage = nullptr;

namespace {

template <typename Page>
Page* WithWindow(Page* page)
{
    // The pointer is tested before m_hWnd is read, and IsWindow rejects a handle whose window is
    // already destroyed.
    return page && page->m_hWnd && ::IsWindow(page->m_hWnd) ? page : nullptr;
}

} // namespace

CNetworkProperty* ApEditorWithWindow() { return WithWindow(g_pApEditorPage); }
CWLanAPGeneralPage* ApGeneralPageWithWindow() { return WithWindow(g_pApGeneralPage); }
CWLanMeshFilter* ApMacFilterWithWindow() { return WithWindow(g_pApMacFilterPage); }
