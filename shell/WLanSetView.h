#pragma once
#include <windows.h>

#include "base/PropertyView.h"
#include "station/NetworkProperty.h"
#include "station/WLanAdvancedPage.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanDbgWndPage.h"
#include "station/WLanGeneralPage.h"
#include "station/WLanProfilePage.h"
#include "station/WLanStatisticsPage.h"
#include "station/WLanStatusPage.h"
#include "wizards/WLanEzConfigPage.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanNormalSCPage.h"
#include "wpsap/WLanSimpleConfigPage.h"

// The station set view (pane index 2): every page that may get a tab in station mode, as
// members in tab order. The frame decides which of them get tabs.
class CWLanSetView : public CPropertyView {
    DECLARE_DYNCREATE(CWLanSetView)

public:
    CWLanSetView();
    ~CWLanSetView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // The station pages (general, profile, available network, advanced, status, statistics)
    // come first, the debug page after the WPS page, the profile editor last.
    CWLanGeneralPage m_GeneralPage;
    CWLanProfilePage m_ProfilePage;
    CWLanAvailableNetworkPage m_AvailableNetworkPage;
    CWLanAdvancedPage m_AdvancedPage;
    CWLanStatusPage m_StatusPage;
    CWLanStatisticsPage m_StatisticsPage;
    CWLanEzConfigPage m_EzConfigPage;
    CWLanSimpleConfigPage m_SimpleConfigPage;
    CWLanNormalSCPage m_NormalSCPage;
    CWLanDbgWndPage m_DbgWndPage;
    CWLanAPGeneralPage m_VirtualWiFiPage;
    CNetworkProperty m_NetworkProperty;
    // The XP edition's CCX page (xp/WLanCCX.h), made and freed with the view; null in the main
    // edition.
    CPropertyViewPage* m_pCcxPage = nullptr;

#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // The XP edition's 802.1X port watch (xp/PortAuthMonitor.h), on every tick of the adapter
    // view's timer.
    void CheckPortAuthState();

private:
    // Make and free m_pCcxPage (xp/XpStationSetViewPages.cpp).
    void CreateXpPages();
    void DestroyXpPages();
#endif

protected:
    DECLARE_MESSAGE_MAP()
};

extern CWLanSetView* g_pStationSetView;
