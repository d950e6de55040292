#pragma once
// The library's one Native Wi-Fi client session and what hangs off it once an interface is
// selected. Every export works through g_pPelSession.

#include <windows.h>
#include <wlanapi.h>

#include <memory>
#include <vector>

#include "PelSubscriberTable.h"

// What profile operations need; profiles are always stored for all users.
struct PelProfileStore {
    PelProfileStore(const HANDLE& clientHandle, const WLAN_INTERFACE_INFO& selectedInterface)
        : client(clientHandle), selected(selectedInterface)
    {
    }
    const HANDLE& client;
    const WLAN_INTERFACE_INFO& selected;
    int allUsers = 1;
};

// What a connect needs.
struct PelConnector {
    PelConnector(HWND notificationWindow, const HANDLE& clientHandle, const WLAN_INTERFACE_INFO& selectedInterface,
                 PelProfileStore* profileStore)
        : window(notificationWindow), client(clientHandle), selected(selectedInterface), store(profileStore)
    {
    }
    HWND window;
    const HANDLE& client;
    const WLAN_INTERFACE_INFO& selected;
    PelProfileStore* store;
};

struct PelSession {
    HWND window = nullptr;
    HANDLE client = nullptr;
    WLAN_INTERFACE_INFO selected = {}; // all zero until an interface is selected
    PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
    std::unique_ptr<PelConnector> connector;
    std::unique_ptr<PelSubscriberTable> subscribers;
    std::unique_ptr<PelProfileStore> store;
    // Tables replaced by a later selection: the service's thread may still be inside a callback
    // with one of them, so they live until the client handle is closed (which waits for it).
    std::vector<std::unique_ptr<PelSubscriberTable>> retiredSubscribers;
    int autoConfig = 0;
};

extern PelSession* g_pPelSession;

// True when an interface was selected (PelSelectInterface has run on this session).
inline bool PelHasSelection() { return g_pPelSession && g_pPelSession->subscribers; }

// Closes the session: the client handle (waiting for a running callback) and everything it owns.
void PelCloseSession();

// The ANSI form of an interface description, as the exports compare and report it (at most
// as many bytes as the description has characters, like the original conversion).
void PelDescriptionToAnsi(const WCHAR* description, char (&slot)[256]);
