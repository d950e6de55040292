#pragma once
#include <windows.h>

#include "base/PropertyView.h"
#include "station/NetworkProperty.h"
#include "station/WLanStatisticsPage.h"
#include "wpsap/WLanAPAdvancedPage.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanMeshFilter.h"
#include "wpsap/WLanSoft.h"
#include "wpsap/WlanAPWDS.h"

// The access-point set view (pane index 3): every page that may get a tab in access-point
// mode, as members in tab order.
class CWLanAPSetView : public CPropertyView {
    DECLARE_DYNCREATE(CWLanAPSetView)

public:
    CWLanAPSetView();
    ~CWLanAPSetView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    CWLanAPGeneralPage m_GeneralPage;
    CWLanAPAdvancedPage m_AdvancedPage;
    CWLanStatisticsPage m_StatisticsPage;
    WLanSoft m_IcsPage;
    WlanAPWDS m_WdsPage;
    CWLanMeshFilter m_MacFilterPage;
    // The soft-AP profile editor comes last.
    CNetworkProperty m_NetworkProperty;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CWLanAPSetView* g_pApSetView;
