#pragma once
// The windows that asked for WM_PEL_* messages, and the context of the notification
// registration. The service's thread reads the slots while the caller's thread changes them,
// so every slot access holds the table's lock (a torn (window, message) pair would post to the
// wrong window).

#include <windows.h>
#include <wlanapi.h>

#include "classlib/Sync.h"

struct PelSession;

struct PelSubscriberSlot {
    HWND window = nullptr; // null: free
    UINT message = 0; // kPelAllMessages: every message
};

class PelSubscriberTable {
public:
    static constexpr int kSlotCount = 32;

    PelSubscriberTable(PelSession* session, const HANDLE& client, const WLAN_INTERFACE_INFO& selected, HWND window);

    // 0, or -1 when no slot is free.
    int Add(HWND window, UINT message);
    // 0, or -1 when a single subscription was asked for and is not there.
    int Remove(HWND window, UINT message);
    void PostToSubscribers(UINT message) const;
    // The notification callback's work: posts what the notification means for our interface.
    void OnWlanNotification(const WLAN_NOTIFICATION_DATA* data) const;

    PelSubscriberSlot Slot(int index) const;
    const GUID& InterfaceGuid() const { return m_guid; }
    HWND NotificationWindow() const { return m_window; }

private:
    PelSession* m_session;
    const HANDLE& m_client;
    const WLAN_INTERFACE_INFO& m_selected;
    GUID m_guid; // copied when the table is built
    HWND m_window;
    mutable CCriticalSection m_lock;
    PelSubscriberSlot m_slots[kSlotCount];
};

// The callback given to WlanRegisterNotification; the context is the table.
void WINAPI PelNotificationCallback(PWLAN_NOTIFICATION_DATA data, PVOID context);
