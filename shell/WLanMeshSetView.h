#pragma once
#include <windows.h>

#include "base/PropertyView.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanGeneralMeshPage.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanMeshFilter.h"

// The mesh set view (pane index 4): every page that may get a tab in a mesh role.
class CWLanMeshSetView : public CPropertyView {
    DECLARE_DYNCREATE(CWLanMeshSetView)

public:
    CWLanMeshSetView() = default;
    ~CWLanMeshSetView() override = default;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    CWLanGeneralMeshPage m_GeneralMeshPage;
    CWLanAvailableNetworkPage m_AvailableNetworkPage;
    CWLanMeshFilter m_MacFilterPage;
    CWLanAPGeneralPage m_MapGeneralPage; // the General tab of the MAP role

protected:
    DECLARE_MESSAGE_MAP()
};
