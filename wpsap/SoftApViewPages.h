#pragma once

class CNetworkProperty;
class CWLanAPGeneralPage;
class CWLanMeshFilter;

// The classic pages of the access-point set view that the skin's access-point pages drive.
// The view fills these at construction and clears them when it goes; a page's window comes
// later (when the view is built), so the skin asks for the page only together with its window.
extern CNetworkProperty* g_pApEditorPage;
extern CWLanAPGeneralPage* g_pApGeneralPage;
extern CWLanMeshFilter* g_pApMacFilterPage;

// Each page while it has a window; otherwise null.
CNetworkProperty* ApEditorWithWindow();
CWLanAPGeneralPage* ApGeneralPageWithWindow();
CWLanMeshFilter* ApMacFilterWithWindow();
