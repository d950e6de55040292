#pragma once
#include <windows.h>

#include <vector>

#include "base/PropertyViewPage.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"
#include "classlib/MessageMap.h"
#include "classlib/RuntimeClass.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfilePageIds.h"
#include "station/SurveyRecords.h"
#include "station/WirelessModeChoice.h"

// The Available Network tab: scans through the driver library on its survey thread, shows the
// networks sorted by channel and name, marks the linked one, joins a network on double-click
// or turns it into a new profile. The survey also fills the skin's network rows and tells the
// skin window when it is done.
class CWLanAvailableNetworkPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanAvailableNetworkPage)

public:
    enum { IDD = IDD_WLAN_AVAILABLE_NETWORK };

    CWLanAvailableNetworkPage();
    ~CWLanAvailableNetworkPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // Starts a survey unless one runs; an overdue one is abandoned and a new one started.
    void OnRefresh();
    void OnAddToProfile();
    void OnNetworkDblClk(NMHDR* header, LRESULT* result);
    void OnSetWirelessMode();
    void OnSize(UINT type, int cx, int cy);
    // The page refresh's row while this is the active tab.
    void RefreshButtons();

    LRESULT OnSurveyBegin(WPARAM generation, LPARAM);
    LRESULT OnSurveyResults(WPARAM generation, LPARAM results);

    // The records of the list, row index = record index (tests and the skin pages read them).
    int SurveyCount() const { return m_nSurveyCount; }
    const SiteSurveyRecord* SurveyRecords() const { return m_SurveyBuffer; }
    CListCtrl& ListControl() { return m_List; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillWirelessModes();
    int SelectedRow() const;

    CImageList m_ImageList;
    int m_ModeTable[kWirelessModeTableSize];
    SiteSurveyRecord m_SurveyBuffer[kSurveyCapacity];
    int m_nSurveyCount = 0;
    SiteSurveyRecord m_Cache[kSurveyCapacity];
    int m_nCachedCount = 0;
    CComboBox m_ModeCombo;
    CListCtrl m_List;
    // The columns' widths as made; narrowed to the rows' room whenever the list is sized.
    std::vector<int> m_columnWidths;
    bool m_bRefreshAskedEarly = false; // a survey was asked for before the page had its window
};

// The record last double-clicked on a survey list (the profile page matches profiles to it).
extern SiteSurveyRecord SelectedSurveyRecord;
// The wireless-mode combo index last selected or set (-1: none).
extern int g_nWirelessModeSelection;
