#pragma once
#include <windows.h>

#include <vector>

#include "classlib/CString.h"
#include "skinkit/FloatButton.h"
#include "skinkit/ImageQuickList.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The skin's soft-AP status page (template 1023 of the skin library), the first access-point
// tab: SSID, channel, security and MAC address of the soft AP, and its associated clients. The
// status values come from the stored soft-AP profile as the access-point view's profile editor
// reads it; the clients from that view's general page, copied after its refresh.
class CKavloPageApLinkInfoDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageApLinkInfoDlg)

public:
    enum { IDD = 1023 };
    // 4099 refreshes the client list while the page is shown; 4100 retries the status values
    // while the profile editor has no window.
    enum : UINT_PTR { kListTimer = 4099, kStatusRetryTimer = 4100 };
    enum : UINT { kListMs = 2000, kStatusRetryMs = 2000 };
    enum { kSsidShownChars = 16 };

    CKavloPageApLinkInfoDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnRefresh();
    void RefreshStatus();
    void RefreshAssociationList();
    void UpdateListCount();

    CImageQuickList m_list;
    CTransparentStatic m_stcSsidLabel, m_stcChannelLabel, m_stcRateLabel, m_stcSecurityLabel, m_stcMacLabel,
        m_stcPowerLabel, m_stcStatusTitle, m_stcListTitle, m_stcSsid, m_stcChannel, m_stcRate, m_stcSecurity, m_stcMac,
        m_stcPower;
    CFloatButton m_btnRefresh;
    std::vector<CString> m_AssociatedMacs;
    UINT_PTR m_nListTimer = 0;
    // Ticks of the list timer still to skip: each Refresh click takes the place of one.
    int m_nSkipTicks = 0;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    LRESULT OnGetCellInfo(WPARAM list, LPARAM cell);

    DECLARE_MESSAGE_MAP()
};
