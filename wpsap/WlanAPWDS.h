#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/Controls.h"
#include "classlib/RuntimeClass.h"
#include "wpsap/ApPageIds.h"

// The WDS tab of the access-point view: the peer access point's MAC address in six byte
// edits, handed to the driver with WDS mode switched on, and a fixed TCP/IP configuration
// for the adapter, stored and applied with it.
class WlanAPWDS : public CPropertyViewPage {
    DECLARE_DYNCREATE(WlanAPWDS)

public:
    enum { IDD = IDD_WLAN_AP_WDS };

    explicit WlanAPWDS(CWnd* parent = nullptr);
    // Takes the edit and address controls down before the page.
    ~WlanAPWDS() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // A forced refresh in WDS mode shows the stored values and applies them again.
    void Refresh(BOOL forced);
    void OnChangeMacByte(UINT id);
    void OnDnsAuto();
    void OnDnsManual();
    // Button 11038.
    BOOL OnApply() override;
    void SendPeerList();
    void ApplyTcpip();
    void LoadTcpipSettings();
    void SaveTcpipSettings();

    int m_bDnsAuto = 1;
    char m_szIp[48] = {};
    char m_szMask[48] = {};
    char m_szGateway[48] = {};
    char m_szDns[96] = {};

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowStoredPeer();
    void SetAddressControl(int id, const char* dotted);
    DWORD AddressOf(int id) const;

    BYTE m_bFilteringByte = 0; // OnChangeMacByte's own edits must not start it again
};
