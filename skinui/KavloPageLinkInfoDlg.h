#pragma once
#include <windows.h>

#include <vector>

#include "base/SkinListRows.h"
#include "classlib/CDialog.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SignalStatic.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/LinkInfoRules.h"
#include "skinui/WlanApiHelper.h"

// The last link reading of the link information page: 1 only when the Native Wi-Fi query
// succeeded and the interface was connected. The trend chart reads it.
extern int g_bWlanConnected;

// The skin's link information page (template 1000 of the skin library), the first station
// page: while visible it shows, once a second, the current link's profile, network, access
// point, type, speed, security, channel, throughput, packet totals, wireless mode, signal and
// link quality. Its Trend Chart button runs the trend chart popup.
class CKavloPageLinkInfoDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageLinkInfoDlg)

public:
    enum { IDD = 1000, kRefreshTimer = 0, kRefreshMs = 1000 };
    CKavloPageLinkInfoDlg();
    ~CKavloPageLinkInfoDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // One refresh (what each timer tick does): while the radio is off, every value empty and
    // the profile row naming the switch that holds it off; otherwise the link's values.
    void Refresh();
    // The link's values (an edition's own reading).
    void RefreshLink();
    // Every value empty, both bars at 0, throughput and packet baselines reset.
    void ClearFields();
    bool IsTimerRunning() const { return m_nTimerId != 0; }
    // The main window was shown again: a timer that stopped while the page was off screen
    // starts again as when the page is shown.
    void ResumeOnScreen();

    CWlanApiHelper m_wlan;
    // The adapter's own MAC address, read once by the XP edition (the trend chart shows it).
    BYTE m_abAdapterMac[6] = {};
    WCHAR m_wszAdapterName[256] = {};
    int m_nTxRateMbps = 0;
    ThroughputState m_throughput;
    uint32_t m_statisticsBaseline[kLinkStatCount] = {};
    UINT_PTR m_nTimerId = 0;
    // The trend chart popup while it runs, else null.
    CDialog* m_pPopup = nullptr;
    // The profile page's list, which names the profile of the current link: handed over by the
    // main window, which makes both pages (null: no list, no profile name).
    const std::vector<ProfileListEntry>* m_pProfileRows = nullptr;

    // Titles, labels (ids 1001 to 1008, 1023 to 1029, 1037 to 1039, 1042) and values.
    enum { kFirstLabel = 1001, kLastLabel = 1044 };
    CTransparentStatic m_statics[kLastLabel - kFirstLabel + 1];
    CSignalStatic m_barSignal;
    CSignalStatic m_barQuality;
    CFloatButton m_btnTrendChart;

    CTransparentStatic& Static(int id) { return m_statics[id - kFirstLabel]; }

protected:
    void SetupSkin() override;
    void RelayoutSpeedRows();
    void FormatSecurity(CString& security, CString& authentication);
    void FormatLinkRates(CString& tx, CString& rx);
    // The value rows both editions fill alike: transmit and receive speed (1020, 1044); link
    // quality and the two bars (1036); throughput, packet totals and wireless mode (1030,
    // 1031, 1034, 1035, 1033).
    void ShowLinkRates();
    // Profile name, network name and access point address (1016-1018) of the current link;
    // `placeholderMatched`: the placeholder default profile is the one linked.
    void ShowProfileAndNetwork(bool placeholderMatched);
    void ShowSignalAndQuality();
    void ShowTrafficTotals();
    void OnTrendChart();
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void StartRefreshTimer();
    void StopRefreshTimer();

    DECLARE_MESSAGE_MAP()
};
