#pragma once
// The XP edition's own parts of the profile editor (station/NetworkProperty.h): the controls
// of its template that the main edition lacks and the driver library's lists behind them.
#include "classlib/Controls.h"
#include "sim/include/ZxlLib.h"
#include "station/NetworkProperty.h"
#include "xp/CheckComboBox.h"

struct CNetworkProperty::XpParts {
    CCheckComboBox credentialSource; // 1354
    CEdit meshId; // 11146
    CEdit domain; // 11107
    CButton radioMeasurement; // 1385
    CComboBox provision; // 1158
    CComboBox pac; // 1161
    CButton autoPac; // 1162
    CButton settings; // 1379
    const char* const* pacNames = nullptr; // ZX_GetPacFileNameList, owned by the library
    int pacCount = 0;
    ZxUserCertEntry* userCertHead = nullptr; // ZX_GetUserCertList, owned by the library
    bool credentialSourceShown = false; // CCX_UseMS_SHOW not "0"
    bool cckmShown = false; // CCX_CCKM_SHOW "1": "FAST" and the CCKM entries
    bool offer8021x = false; // set up: the station list has its 802.1X entries
};

// The editor runs for the adapter's mesh mode (its list is the ad hoc one, its SSID the mesh ID).
bool EditorInMeshMode();

// The SSID the last OK of a mesh access point (mesh role 2) stored.
extern char g_szMapSsid[33];
