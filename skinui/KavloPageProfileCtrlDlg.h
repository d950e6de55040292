#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CommonControls.h"
#include "skinkit/FloatButton.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"
#include "station/SurveyRecords.h"

// The profile wizard's profile step (template 1003 of the skin library): profile name, SSID and
// network type, and a scan list from which a network is taken over. It keeps no profile data:
// it reads the profile editor whenever it is shown and writes into it on Next.
class CKavloPageProfileCtrlDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageProfileCtrlDlg)

public:
    enum { IDD = 1003 };
    enum { kNameLimit = 36, kSsidLimit = 32 };
    // X432.ini [UI Config] keys of the name and SSID whose Exit offers the debug button.
    static constexpr const char* kDebugNameKey = "DebugButtonName";
    static constexpr const char* kDebugSsidKey = "DebugButtonSsid";

    CKavloPageProfileCtrlDlg() : CSkinPage(IDD) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnNext();
    void OnExit();
    void OnScan();
    void OnSelect();
    LRESULT OnSiteSurveyDone(WPARAM, LPARAM);

    // 1 once a survey result has been copied in since the last Scan.
    int m_bSurveyDone = 0;
    int m_bSortAscending = 1;
    std::vector<NetworkListEntry> m_rows;

    CTransparentStatic m_stcAdHocText, m_stcInfraText, m_stcTypeLabel, m_stcSsidLabel, m_stcNameLabel;
    CTransparentStatic m_stcTitle, m_stcScanTitle;
    CSkinPageEdit m_editName, m_editSsid;
    CRadioButton m_radioInfra, m_radioAdHoc;
    CFloatButton m_btnNext, m_btnExit, m_btnScan, m_btnSelect;
    CImageQuickList m_list;

protected:
    void SetupSkin() override;
    bool CheckInput();
    void LoadFromEditor();
    void ApplyToEditor();
    void RefreshList();
    void SetNetworkType(bool adHoc);

    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnGetCellInfo(WPARAM, LPARAM lParam);
    void OnColumnClick(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
};
