#pragma once
#include <windows.h>

#include <vector>

#include "base/PropertyViewPage.h"
#include "classlib/CString.h"
#include "classlib/CommonControls.h"
#include "classlib/Controls.h"
#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlICS.h"
#include "wpsap/SoftApPageIds.h"

// The soft access point's general page ("Soft AP"; also the Virtual WiFi tab of the station
// view and the General tab of the mesh MAP role). The XP edition's page has no hosted network:
// SSID, mesh ID (while a mesh role is on), MAC address and clients; its Config links the
// profile or, in a mesh role, switches the mesh again. The main edition's has two faces,
// chosen at every step:
//  - while the system's hosted network can serve next to the station link (the virtual
//    Wi-Fi condition: VWiFi_SHOW, the hosted network usable, the adapter not in its own AP
//    mode): its start box, status, SSID, MAC address, the sharing of a public connection to
//    it and its clients; start, stop and sharing changes run on the soft-AP worker;
//  - otherwise the adapter's own access point: SSID, MAC address and clients.
// The page also owns the soft-AP profile operations the VI-Zed wizard calls.
class CWLanAPGeneralPage : public CPropertyViewPage {
public:
    enum { IDD = IDD_WLAN_AP_GENERAL };

    CWLanAPGeneralPage();
    ~CWLanAPGeneralPage() override = default;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The page refresh (adapter view's timer, the worker's end, the skin's AP status page).
    void RefreshStatus(BOOL force);
    // Fills the list of public connections and chooses the one to share.
    void FillSharedNetworkList();

    void OnSoftApStart();
    void OnIcsEnable();
    void OnApplySharedNetwork();
    void OnStartAtLaunch();
    void OnAutoSelect();
    void OnConfig();

    // The stored soft-AP profile linked again as "Access Point Mode".
    void RelinkApProfile();
    // The VI-Zed wizard's profile operations.
    int LoadApProfile(ProfileRecord* record);
    void SaveApProfileAndRelink(ProfileRecord* record);
    void BuildSoftApProfile(const char* ssid, uint16_t channel, int cipher, int auth, const char* key, bool fourKeys,
                            const char* const keys[4]);

    // The clients of the last refresh, in the driver's order: empty when that refresh could
    // not read the station list (radio off, adapter gone or busy, access point not running).
    std::vector<CString> m_AssociatedMacs;
    IcsConnectionEntry m_IcsEntries[kMaxIcsConnections];
    BYTE m_bAutoSelect = 0;

    CListCtrl m_Clients;
    CComboBox m_SharedNetworks;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnWorkerFillRequest(WPARAM, LPARAM);
    LRESULT OnWorkerRefreshRequest(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
    // The XP edition's page (xp/XpApGeneralPage.cpp): the mesh ID's caption and visibility,
    // and the refresh of its SSID, mesh ID, MAC address and clients.
    void InitMeshIdControls();
    void RefreshMeshStatus();
    // A saved access-point profile ends the port checks of an 802.1X link.
    void ForgetLinked8021xProfile();
#endif
    void Show(int id, bool show);
    void Enable(int id, bool enable);
    void ShowSharingChoice(bool show);
    void SetStartCaption();
    void ReadAutoSelect();
    void RefreshHostedNetworkFace();
    void RefreshAdapterApFace();
    void ShowSharingControls();
    void WatchFastestAdapter();
    // Reads the station list into the table and m_AssociatedMacs; a failed read leaves both empty.
    void RefreshClientTable();
    // No clients known: the table and m_AssociatedMacs empty.
    void ForgetClients();
    void ReshareToFastestAdapter();
};

// The virtual Wi-Fi condition (the first face of the page).
bool IsVirtualWiFiFace();

// Seam for tests: where the page learns the Windows product type (11: Starter edition).
// nullptr restores the system's; returns the previous reader.
using ProductTypeReader = int (*)();
ProductTypeReader SetProductTypeReader(ProductTypeReader reader);

// The name of the network connection of the adapter `guid` ("{...}") as Windows keeps it
// (HKLM ...\Network\{4D36E972-...}\<guid>\Connection, value Name); empty when missing.
CString ReadConnectionName(const char* guid);
