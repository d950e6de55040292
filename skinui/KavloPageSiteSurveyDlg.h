#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "classlib/CString.h"
#include "classlib/CommonControls.h"
#include "skinkit/FloatButton.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"
#include "station/SurveyRecords.h"

// The skin's site survey page (template 1025 of the skin library), the second station tab. The
// scan itself runs in the classic site survey page; this page copies its rows when it is done,
// sorts them, shows a clicked network's details and connects to a network: an open one at once
// under the hidden profile name, any other through the security wizard.
class CKavloPageSiteSurveyDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSiteSurveyDlg)

public:
    enum { IDD = 1025 };
    // The stored name of the profile Connect makes for an open network; never listed.
    static constexpr const char* kHiddenProfileName = "SbsyTuveexjDeci_93525817";

    CKavloPageSiteSurveyDlg() : CSkinPage(IDD) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The Rescan button: refused while the radio is off (the list then says so), else a survey.
    void OnRescan();
    void OnConnect();
    LRESULT OnSiteSurveyDone(WPARAM, LPARAM);
    // Sets the list's item count to the number of rows and redraws the visible ones.
    void RefreshList();
    // The security kind text of a row (a wizard kind of the security-name table).
    CString GetSecurityText(const NetworkListEntry& row) const;

    CFloatButton m_btnRescan;
    CFloatButton m_btnConnect;
    CImageQuickList m_list;
    CTransparentStatic m_stcListTitle, m_stcInfoTitle;
    enum { kFirstLabel = 1003, kFirstValue = 1008, kInfoCount = 5 };
    CTransparentStatic m_stcLabels[kInfoCount];
    CTransparentStatic m_stcValues[kInfoCount];

    // 1 once a survey result has been copied in since the last Rescan; 0 shows the searching row.
    int m_bSurveyDone = 0;
    // The one row without a survey says that the radio is off, not that the page searches.
    bool m_bRadioOffRow = false;
    // The first header click sorts ascending.
    int m_bSortAscending = 1;
    // Time of the last Rescan, seconds since 1970.
    int64_t m_tSurveyTime = 0;
    std::vector<NetworkListEntry> m_rows;

protected:
    void SetupSkin() override;
    void ClearValues();
    // A survey, or while the radio is off the row that says so.
    void StartSurvey();
    void ShowOneRow(bool radioOff);

    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnGetCellInfo(WPARAM, LPARAM lParam);
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
};

// "hour:minute:second" of a time in local time, without leading zeros; each part -1 when the
// time cannot be converted.
CString FormatSurveyTime(int64_t secondsSince1970);

// The classic page's record of the network a row shows: the first record with the row's BSSID,
// else the first with its SSID (exact); -1 when none has either.
int FindSurveyRecordForRow(const SiteSurveyRecord* records, int count, const NetworkListEntry& row);
