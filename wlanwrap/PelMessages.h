#pragma once
// The messages the library posts for Native Wi-Fi notifications, and the rule that picks them.

#include <windows.h>
#include <wlanapi.h>

#include "wlanwrap/Pellum.h"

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
