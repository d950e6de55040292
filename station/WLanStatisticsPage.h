#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/CommonControls.h"
#include "classlib/RuntimeClass.h"
#include "sim/include/ZxlLib.h"
#include "station/StatusPageIds.h"

// The Statistics tab of the station and access-point views: six of the driver's twelve
// counters, counted from a baseline that Reset moves to the current counts.
class CWLanStatisticsPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanStatisticsPage)

public:
    enum { IDD = IDD_WLAN_STATISTICS };

    CWLanStatisticsPage();
    ~CWLanStatisticsPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The view's page refresh (force: the baseline goes back to zero) and OnSetActive.
    void RefreshCounters(BOOL force);
    void OnResetCounters();

    StatisticsCounters m_baseline = {}; // the values that count as zero
    CListCtrl m_List;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};

// The counter names, String.ini [WLanStatisticsPage] over the defaults.
extern char g_szStatisticsNames[kStatCount][100];
extern BYTE g_bStatisticsRefreshing; // RefreshCounters runs (either page)
