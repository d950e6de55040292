#pragma once
// The VureDerodu wizard's access-point selection: scans for the set-up network, lists its
// access points with check boxes (at most one checked) and hands the checked one's BSSID and
// channel to the sheet.
#include <windows.h>

#include "classlib/CPropertyPage.h"
#include "classlib/CString.h"
#include "classlib/CommonControls.h"
#include "sim/include/ZxlLib.h"
#include "wizards/EzConfigScanRecords.h"
#include "wizards/EzConfigWorker.h"

class CEzConfigWizard;

// Posted by the scan worker to its page: wParam 0 the search started, 1 it has ended.
constexpr UINT WM_EZCONFIG_SCAN = WM_APP + 0x161;

class CEzConfigWizardSelectAP : public CPropertyPage {
public:
    CEzConfigWizardSelectAP();
    ~CEzConfigWizardSelectAP() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void OnRefresh();
    void StartScan();
    void StopScan();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDestroy();
    LRESULT OnScanReport(WPARAM wParam, LPARAM lParam);

    CListCtrl m_List;
    CImageList m_ImageList;
    CString m_strSsid;
    SiteSurveyRecord m_Records[kEzScanCapacity];
    int m_nCount = 0;
    int m_nSelected = -1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    // What the worker works on and fills; the page reads the results once it has been told.
    struct ScanJob {
        HWND page = nullptr;
        char ssid[33] = {};
        CEzWorker* worker = nullptr;
        SiteSurveyRecord found[kEzScanCapacity];
        SiteSurveyRecord kept[kEzScanCapacity];
        int keptCount = 0;
    };
    static UINT ScanThread(LPVOID job);
    void SetUpList();
    void FillRows();
    CEzConfigWizard* Wizard() const;
    bool IsFirstPage() const;

    CEzWorker m_scanWorker;
    ScanJob m_job;
    bool m_bChecksOn = false;
};
