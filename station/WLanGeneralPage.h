#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "station/GeneralPageText.h"
#include "station/WLanGeneralPageIds.h"

struct IpAdapterRecord;

// The General tab of the station view: the station link (status, speed, type, encryption,
// SSID, signal and quality), the adapter's addresses, a throughput estimate, the transmit
// power and an IP renewal button. The status, type and SSID come from the tray's link-state
// snapshot (GetLinkStatusText); the rest the page reads from the driver when it refreshes.
class CWLanGeneralPage : public CPropertyViewPage {
    DECLARE_DYNCREATE(CWLanGeneralPage)

public:
    enum { IDD = IDD_WLAN_GENERAL };

    CWLanGeneralPage();
    ~CWLanGeneralPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The page refresh of the adapter view's timer while General is the current tab, or a
    // forced one. Returns at once while another refresh runs or the adapter is unplugged.
    void RefreshStatus(BOOL force);

    void OnRenewIp();
    void OnApplyTxPower();
    void OnTxPowerSliderDraw(NMHDR* header, LRESULT* result);

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void ShowControls(const int* ids, size_t count, bool show);
    void ShowLowerAddressSet(bool show);
    void ResetQuality();
    void ShowTxPower();
    void ShowLink();
    void ShowNoLink();
    void ShowAddresses();
    void ShowNoAddresses();
    void FillUpperAddressSet(const IpAdapterRecord& record);
    void FillLowerAddressSet(const IpAdapterRecord& record, bool onlyNonEmpty);
    void SetTextIfNotEmpty(int id, const char* text);

    ByteCounters m_baseline; // the counters of the last refresh (throughput baseline)
    CProgressCtrl m_qualityBar;
    CProgressCtrl m_signalBar;
    CSliderCtrl m_txPowerSlider;
};

// Program-wide state of the general page.
extern BYTE g_bGeneralFirstRefresh; // set by OnInitDialog; the first activation then forces a refresh
extern BYTE g_bShowThroughput; // X432.ini [UI Config] Throughput_SHOW
extern BYTE g_bShowCcxTxPower; // CCXTxPower_SHOW: transmit power shown in dBm
extern int g_nTxPowerPercent; // last percentage read from or given to the driver; 0 = not read
extern BYTE g_bStatusRefreshBusy; // RefreshStatus runs
