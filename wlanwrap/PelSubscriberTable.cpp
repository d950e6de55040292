/*
 * Passes Native Wi-Fi notifications on to windows as posted messages. The service calls
 * PelNotificationCallback with the table as context; OnWlanNotification translates the
 * notification and posts it to the main window, then to the matching subscribers. The slots are
 * shared between that thread and the callers of Add and Remove, so each access holds m_lock.
 */
#include "PelSubscriberTable.h"

#include "PelMessages.h"

PelSubscriberTable::PelSubscriberTable(PelSession* session, const HANDLE& client, const WLAN_INTERFACE_INFO& selected,
                                       HWND window)
    : m_session(session), m_client(client), m_selected(selected), m_guid(selected.InterfaceGuid), m_window(window)
{
}

int PelSubscriberTable::Add(HWND window, UINT message)
{
    CSingleLock lock(&m_lock, TRUE);
    // Clearing first also frees room, so a window that had a slot finds one even in a full table.
    if (message == kPelAllMessages) {
        // One slot then holds every message for this window.
        for (PelSubscriberSlot& slot : m_slots)
            if (slot.window == window) slot.window = nullptr;
    } else {
        // A repeated subscription succeeds without taking a second slot, so the message is not
        // posted twice.
        for (const PelSubscriberSlot& slot : m_slots)
            if (slot.window == window && slot.message == message) return 0;
    }
    for (PelSubscriberSlot& slot : m_slots) {
        // A null window marks a free slot; the message left in it has no meaning.
        if (slot.window) continue;
        slot.window = window;
        slot.message = message;
        return 0;
    }
    return -1;
}

// Removing all messages succeeds even if the window had none, while a single message must match a
// slot exactly or the result is -1.
int PelSubscriberTable::Remove(HWND window, UINT message)
{
    CSingleLock lock(&m_lock, TRUE);
    if (message == kPelAllMessages) {
        for (PelSubscriberSlot& slot : m_slots)
            if (slot.window == window) slot.window = nullptr;
        return 0;
    }
    for (PelSubscriberSlot& slot : m_slots) {
        if (slot.window == window && slot.message == message) {
            slot.window = nullptr;
            return 0;
        }
    }
    return -1;
}

void PelSubscriberTable::PostToSubscribers(UINT message) const
{
    // Posting only queues the message and does not wait for the window, so the lock is held
    // briefly.
    CSingleLock lock(&m_lock, TRUE);
    for (const PelSubscriberSlot& slot : m_slots) {
        if (slot.window && (slot.message == kPelAllMessages || slot.message == message))
            ::PostMessageA(slot.window, message, 0, 0);
    }
}

void PelSubscriberTable::OnWlanNotification(const WLAN_NOTIFICATION_DATA* data) const
{
    if (!data) return;
    const PelNotice notice = PelNoticeFor(*data, m_guid);
    // A zero message means there is nothing to report for this notification. Otherwise the main
    // window also gets the notice's wParam, while subscribers receive the bare message.
    if (!notice.message) return;
    ::PostMessageA(m_window, notice.message, notice.wParam, 0);
    PostToSubscribers(notice.message);
}

PelSubscriberSlot PelSubscriberTable::Slot(int index) const
{
    CSingleLock lock(&m_lock, TRUE);
    // The slot is returned as a copy, which stays valid after the lock is released; an index out
    // of range gives an empty slot.
    return index >= 0 && index < kSlotCount ? m_slots[index] : PelSubscriberSlot();
}

void WINAPI PelNotificationCallback(PWLAN_NOTIFICATION_DATA data, PVOID context)
{
    if (context) static_cast<const PelSubscriberTable*>(context)->OnWlanNotification(data);
}
