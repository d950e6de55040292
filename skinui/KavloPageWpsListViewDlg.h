#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CommonControls.h"
#include "skinkit/FloatButton.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"
#include "station/SurveyRecords.h"

// The skin's WPS network list page (template 1017 of the skin library). Every showing and Scan
// start a survey in the classic site survey page; when it ends the page keeps the networks that
// advertise WPS, and Next hands the chosen one to the WPS status page (or, for the access
// point's PIN, first offers the registrar settings page).
class CKavloPageWpsListViewDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWpsListViewDlg)

public:
    enum { IDD = 1017 };
    enum Control { kScanButton = 1000, kNextButton = 1001, kExitButton = 1002, kList = 1003, kTitle = 1004 };
    CKavloPageWpsListViewDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnScan();
    void OnNext();
    void OnExit();
    LRESULT OnSiteSurveyDone(WPARAM, LPARAM);
    // Sets the list's item count to the number of rows and redraws the visible ones.
    void RefreshList();

    CFloatButton m_btnScan, m_btnNext, m_btnExit;
    CImageQuickList m_list;
    CTransparentStatic m_stcTitle;

    // 1 once a survey has ended since the page was shown or Scan was pressed.
    int m_bSurveyDone = 0;
    std::vector<NetworkListEntry> m_WpsNetworks;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnGetCellInfo(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
};
