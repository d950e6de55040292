#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "station/MeshGeneralPageIds.h"

// The General tab of the mesh view (roles other than MAP): the labels of a status page laid
// out like the station general page, an IP renewal button and Config, which opens the profile
// editor on the current mesh role's profile. It has no refresh of its own.
class CWLanGeneralMeshPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanGeneralMeshPage)

public:
    enum { IDD = IDD_WLAN_GENERAL_MESH };

    CWLanGeneralMeshPage();
    ~CWLanGeneralMeshPage() override;

    BOOL OnInitDialog() override;
    void OnRenewIp();
    // The editor's OK stores the record as the mesh profile and applies the role again.
    void OnConfig();

    CProgressCtrl m_qualityBar;
    CProgressCtrl m_signalBar;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
