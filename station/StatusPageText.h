#pragma once
// The rules by which the status page turns driver values into its rows: which list row each
// of the 16 items gets, the rate, authentication and link-state texts. No state and no driver
// calls: the page gathers the values and asks.

#include <windows.h>

#include <functional>

#include "classlib/CString.h"

enum { kStatusItemCount = 16, kStatusSeparatorItem = 9 };

// The value texts of String.ini [WLanStatusPage], in the page's table order.
enum StatusTextId {
    kStatusYes,
    kStatusNo,
    kStatusWep,
    kStatusTkip,
    kStatusAes,
    kStatusDisabled,
    kStatusOpen,
    kStatusShared,
    kStatusAutoSwitch,
    kStatusRadioSwitchingOff,
    kStatusRadioOff,
    kStatusWepKeyMismatch,
    kStatusChecking,
    kStatusAssociated,
    kStatusAdHocMode,
    kStatusAdHocNoLink,
    kStatusNotAssociated,
    kStatusIbss,
    kStatusInfrastructure,
    kStatusNone,
    kStatusMax,
    kStatusMin,
    kStatusTextCount
};

// The list row of each item whose bit is set in mask, in item order; -1 for the others.
// Returns the number of rows.
int AssignStatusRows(DWORD mask, int rows[kStatusItemCount]);

// Chips 1, 2, 3, 4 and 7 report one rate: "1.5 Mbps"; the others "Tx:150 Mbps Rx:130 Mbps".
// Rates in units of 100 bit/s.
bool StatusShowsOneRate(int chipType);
CString FormatStatusRate(int chipType, unsigned txRate, unsigned rxRate);

// The encryption item's text for an NDIS encryption status (0 WEP, 4/5 TKIP, 6/7 AES, else
// Disabled).
StatusTextId StatusEncryptionText(int encryptionStatus);
// The authentication item: one of the page's texts, or a fixed one ("WPA-PSK", "WPA2-802.1x",
// "WPA") when fixedText is set on return.
StatusTextId StatusAuthenticationText(int authenticationMode, bool defaultProfileUses8021x, const char** fixedText);

// What the link-state item shows, and what it means for the rows that follow.
struct StatusLinkFacts {
    bool hardwareRadioOff = false;
    bool radioOff = false;
    bool wepKeyMismatch = false;
    bool connected = false;
    int state = 0; // ZX_GetStatusLinkInfo
    int networkType = -1;
};
struct StatusLinkChoice {
    StatusTextId text = kStatusNotAssociated;
    bool connected = false;
    int networkType = -1;
};
// askMediaStatus is asked only for an ad hoc state while connected.
StatusLinkChoice ChooseStatusLinkText(const StatusLinkFacts& facts, const std::function<bool()>& askMediaStatus);

// The network-type item (IBSS, Infrastructure or empty: kStatusTextCount).
StatusTextId StatusNetworkTypeText(int networkType);
// An infrastructure type without a link shows no SSID and no type.
bool StatusHidesSsidAndType(int networkType, bool connected);
// The power-save item: 0 None, 1 Max, anything else Min.
StatusTextId StatusPowerSaveText(int powerMode);
