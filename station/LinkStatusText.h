#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "sim/include/ZxlLib.h"

// The driver's link state as the texts of the tray, the general page and the link thread.
// Writes the status text (at most 63 characters), the network-type text (at most 31), the
// SSID with each "&" doubled for display (doubled once more while connected; at most 51
// characters) and the 6-byte BSSID. Returns whether the station is connected. An adapter
// that reports itself gone is handed to the frame's adapter-removal handling.
bool GetLinkStatusText(char (&statusText)[64], char (&netTypeText)[32], char (&ssid)[52], BYTE (&bssid)[6]);

// Network types of ZX_GetStatusLinkInfo.
enum LinkNetworkType { kLinkNetworkUnknown = -1, kLinkNetworkAdHoc = 0, kLinkNetworkInfrastructure = 1 };

// What the status read found: the driver's answers and the radio and key flags after the
// link state was acted on.
struct LinkFacts {
    bool mediaConnected = false; // media status connected while the radio was not known off
    int quality = -1; // read only when mediaConnected; -1 means no link
    int state = ZxLinkState::NotAssociated;
    int networkType = kLinkNetworkUnknown;
    CString ssid; // as the driver gave it
    bool hwRadioOff = false; // g_bHwRadioOff
    bool radioOff = false; // g_bRadioOff
    bool wepKeyMismatch = false; // g_bWepKeyMismatch
    bool adHocLinked = false; // a second media read; made only when NeedsAdHocLinkRead
    // XP edition: a mesh role is applied (g_bMeshActive) and which (g_nMeshType, 1 MP,
    // 2 MAP, 3 MPP, 4 MSTA).
    bool meshActive = false;
    int meshRole = 0;
};

// The texts of String.ini [WLanGeneralPage] the status is chosen from.
struct LinkStatusTexts {
    CString radioSwitchOff, radioOff, wepKeyMismatch, checking, associated, adHoc, adHocNoLink, notAssociated, ibss,
        infrastructure;
    CString meshPoint; // XP edition: [MAINMEMU] MeshPoint
};

struct LinkStatusChoice {
    CString status;
    CString networkType;
    CString ssid; // ampersands doubled as GetLinkStatusText describes
    bool connected = false;
    bool relink = false; // no link: the link thread is to link again
};

// Whether the choice looks at a second media read: an ad hoc cell or own access point
// counts as linked only while the media status still says so.
bool NeedsAdHocLinkRead(const LinkFacts& facts);

// Pure choice of the texts and the connected flag. The XP edition's choice keeps no special
// meaning for the gone (-1) and radio-off (4) link states (they read "Not Associated") and
// shows an applied mesh role ahead of the key and link rows.
LinkStatusChoice ChooseLinkStatus(const LinkFacts& facts, const LinkStatusTexts& texts);

// Every "&" doubled (controls and the shell show "&&" as one ampersand).
CString DoubleAmpersands(const char* text);
// The reverse of DoubleAmpersands ("&&" -> "&").
CString UndoubleAmpersands(const char* text);
