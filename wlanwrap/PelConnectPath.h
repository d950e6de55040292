#pragma once
// The connect path of a PelProfile: the driver's private settings, the WLAN profile and EAP
// user data stored in the service, and the service's connect request.

#include <windows.h>
#include <wlanapi.h>

#include "PelProfile.h"
#include "PelSession.h"

// The private OIDs a connect sends the driver.
constexpr DWORD kPelOidProfileConnect = 0xFF8C0030;
constexpr DWORD kPelOidNetworkValue = 0xFFF10101;
constexpr DWORD kPelOidDriverConfig = 0xFF0C003B;
constexpr DWORD kPelOidPowerSave = 0xFF8C0007;
constexpr int kPelOidSetTries = 3;

// What the driver's power-save OID takes for a profile's level (0 to 6; others: -1).
int PelPowerSaveValue(int level);

// The service's connection modes as the connect requests name them.
enum PelConnectionMode {
    kPelModeProfile = 0,
    kPelModeTemporaryProfile = 1,
    kPelModeDiscoverySecure = 2,
    kPelModeDiscoveryUnsecure = 3,
};

// The DOT11 desired-BSSID list block: one entry of one.
struct PelDesiredBssidBlock {
    BYTE bytes[20];
};
PelDesiredBssidBlock PelDesiredBssidFor(const BYTE (&bssid)[6]);

struct PelConnectRequest {
    const wchar_t* profileName = L"";
    const wchar_t* profileXml = L"";
    DWORD bssType = dot11_BSS_type_infrastructure;
    DOT11_SSID ssid = {};
    DWORD mode = kPelModeProfile;
    PelDesiredBssidBlock bssidList = {};
    bool useList = false;
    bool hidden = false;
    bool adhocJoinOnly = false;
};

// WlanConnect with the request; a failure is posted to the notification window as
// WM_PEL_CONNECT_ERROR. The service's answer.
DWORD ExecWlanConnect(const PelConnector& connector, const PelConnectRequest& request);

// What a profile connect needs besides the profile: the stored profile name and the last
// BSSID-list image (may be null).
struct PelConnectContext {
    const char* profileName;
    const BYTE* bssidImage;
    size_t bssidImageSize;
};

// Stores the profile (selector 0) or asks for discovery, and connects.
DWORD SetProfileAndConnect(const PelConnector& connector, PelProfile& profile, int adhocJoinOnly,
                           const PelConnectContext& context);
// The driver's private settings, then SetProfileAndConnect.
DWORD ConnectWithProfile(const PelConnector& connector, int mode, PelProfile& profile, int adhocJoinOnly,
                         const PelConnectContext& context);
