#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "station/GeneralPageText.h"
#include "station/MeshGeneralPageIds.h"

// The General tab of the mesh view (roles other than MAP): the labels of a status page laid
// out like the station general page, an IP renewal button and Config, which opens the profile
// editor on the current mesh role's profile. In the main edition it has no refresh of its own;
// the XP edition's page shows the mesh link like the general page (RefreshStatus, xp/).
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

#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // The view timer's page refresh (xp/XpMeshGeneralPage.cpp): MAC, mesh ID, status,
    // security, signal and quality, every fourth call the throughput, and the address block;
    // only while the driver is started.
    void RefreshStatus();
    unsigned m_nRefreshCount = 0;
    ByteCounters m_baseline;
#endif

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
