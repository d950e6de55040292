/*
 * Translates a Native Wi-Fi notification into the window message to post for it. PelNoticeFor
 * filters by interface, then passes the data to AcmNotice or MsmNotice according to its source.
 * Whatever has no translation ends as a default PelNotice, whose message 0 means that nothing is
 * posted. No state is kept between notifications.
 */
#include "PelMessages.h"

#include <cstring>

namespace {

// Null when the payload is absent or too short, so callers must test the result before reading any
// field.
const WLAN_CONNECTION_NOTIFICATION_DATA* ConnectionData(const WLAN_NOTIFICATION_DATA& data)
{
    if (!data.pData || data.dwDataSize < sizeof(WLAN_CONNECTION_NOTIFICATION_DATA)) return nullptr;
    return static_cast<const WLAN_CONNECTION_NOTIFICATION_DATA*>(data.pData);
}

PelNotice Notice(UINT message, WPARAM wParam = 0)
{
    PelNotice notice;
    notice.message = message;
    notice.wParam = wParam;
    return notice;
}

PelNotice AcmNotice(const WLAN_NOTIFICATION_DATA& data)
{
    const WLAN_CONNECTION_NOTIFICATION_DATA* connection = ConnectionData(data);
    // Also false when there is no payload, so a connection start without data is not reported.
    const bool profileMode = connection && connection->wlanConnectionMode == wlan_connection_mode_profile;
    switch (data.NotificationCode) {
    case wlan_notification_acm_scan_complete:
        return Notice(WM_PEL_SCAN_COMPLETE);
    case wlan_notification_acm_scan_fail:
        return Notice(WM_PEL_SCAN_FAILED);
    case wlan_notification_acm_connection_start:
        return profileMode ? Notice(WM_PEL_CONNECTING) : PelNotice();
    case wlan_notification_acm_connection_complete:
        // Without its data the outcome is unknown: nothing is reported.
        if (!connection) return PelNotice();
        // wParam tells the kind of connection: 1 for one made through a stored profile, 0 for any
        // other mode.
        if (connection->wlanReasonCode == 0) return Notice(WM_PEL_CONNECTED, profileMode ? 1 : 0);
        // A completion with a failure reason is reported only for an ad hoc profile connection.
        // Other failures yield nothing here; the separate attempt-fail code has its own message.
        if (connection->dot11BssType == dot11_BSS_type_independent && profileMode)
            return Notice(WM_PEL_CONNECT_ERROR, 1);
        return PelNotice();
    case wlan_notification_acm_connection_attempt_fail:
        return Notice(WM_PEL_CONNECT_ATTEMPT_FAILED);
    case wlan_notification_acm_disconnected:
        return Notice(WM_PEL_DISCONNECTED);
    default:
        return PelNotice();
    }
}

PelNotice MsmNotice(const WLAN_NOTIFICATION_DATA& data)
{
    if (data.NotificationCode == kPelMsmRoamingEnd) return Notice(WM_PEL_ROAMED);
    if (data.NotificationCode != kPelMsmRadioStateChange) return PelNotice();
    if (!data.pData || data.dwDataSize < sizeof(WLAN_PHY_RADIO_STATE)) return PelNotice();
    const auto* state = static_cast<const WLAN_PHY_RADIO_STATE*>(data.pData);
    // Only the software switch is considered. A state that is neither on nor off gives no message.
    if (state->dot11SoftwareRadioState == dot11_radio_state_on) return Notice(WM_PEL_RADIO_ON);
    if (state->dot11SoftwareRadioState == dot11_radio_state_off) return Notice(WM_PEL_RADIO_OFF);
    return PelNotice();
}

} // namespace

PelNotice PelNoticeFor(const WLAN_NOTIFICATION_DATA& data, const GUID& selected)
{
    // An arriving interface is reported whichever it is; everything else only for ours.
    if (data.NotificationSource == WLAN_NOTIFICATION_SOURCE_ACM &&
        data.NotificationCode == wlan_notification_acm_interface_arrival)
        return Notice(WM_PEL_INTERFACE_ARRIVED);
    if (std::memcmp(&data.InterfaceGuid, &selected, sizeof selected) != 0) return PelNotice();
    if (data.NotificationSource == WLAN_NOTIFICATION_SOURCE_ACM) return AcmNotice(data);
    if (data.NotificationSource == WLAN_NOTIFICATION_SOURCE_MSM) return MsmNotice(data);
    return PelNotice();
}
