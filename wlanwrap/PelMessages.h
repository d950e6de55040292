#pragma once
// The messages the library posts for Native Wi-Fi notifications, and the rule that picks them.

#include <windows.h>
#include <wlanapi.h>

enum : UINT {
    WM_PEL_CONNECTED = WM_USER + 1,
    WM_PEL_ROAMED = WM_USER + 2,
    WM_PEL_INTERFACE_ARRIVED = WM_USER + 3,
    WM_PEL_SCAN_COMPLETE = WM_USER + 4,
    WM_PEL_DISCONNECTED = WM_USER + 5,
    WM_PEL_SCAN_FAILED = WM_USER + 6,
    WM_PEL_RADIO_ON = WM_USER + 8,
    WM_PEL_RADIO_OFF = WM_USER + 9,
    WM_PEL_CONNECT_ERROR = WM_USER + 10,
    WM_PEL_CONNECT_ATTEMPT_FAILED = WM_USER + 11,
    WM_PEL_CONNECTING = WM_USER + 12,
};

// Subscribes to every WM_PEL_* message.
constexpr UINT kPelAllMessages = 0xFFFFFFFFu;

// MSM codes that the platform header leaves out.
constexpr DWORD kPelMsmRoamingEnd = 6;
constexpr DWORD kPelMsmRadioStateChange = 7;

struct PelNotice {
    UINT message = 0; // 0: nothing is posted
    WPARAM wParam = 0; // to the notification window; subscribers always get 0
};

// What a notification becomes for the interface `selected`.
PelNotice PelNoticeFor(const WLAN_NOTIFICATION_DATA& data, const GUID& selected);
