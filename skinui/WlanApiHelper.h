#pragma once
#include <windows.h>

#include <wlanapi.h>

#include <memory>
#include <vector>

#include "skinui/NativeWifiLibrary.h"

// A small client of the Windows Native Wi-Fi service for the skin: finds the adapter's
// interface by its exact description and asks about its current connection. Every block the
// service hands out is freed after use; the client handle is closed with the object. Where the
// service's library is missing, every call answers ERROR_SERVICE_NOT_ACTIVE.
class CWlanApiHelper {
public:
    CWlanApiHelper() = default;
    ~CWlanApiHelper();
    CWlanApiHelper(const CWlanApiHelper&) = delete;
    CWlanApiHelper& operator=(const CWlanApiHelper&) = delete;

    // Opens the client (version 1) when none is held and takes the first interface whose
    // description equals `description`; returns the enumeration's result code.
    DWORD FindInterface(const WCHAR* description);
    // An interface was found and was not in the not-ready state at the look-up.
    bool IsInterfaceKnown() const { return m_interface.isState != wlan_interface_state_not_ready; }
    bool HasHandle() const { return m_handle != nullptr; }
    const WLAN_INTERFACE_INFO& Interface() const { return m_interface; }

    // 1 when the query succeeds and the interface is connected, else 0; the query's result.
    DWORD IsConnected(int* connected);
    // The current connection's algorithms and BSS type; outputs unchanged when the query fails.
    DWORD GetAuthAlgorithm(DOT11_AUTH_ALGORITHM* algorithm);
    DWORD GetCipherAlgorithm(DOT11_CIPHER_ALGORITHM* algorithm);
    DWORD GetBssType(DOT11_BSS_TYPE* type);
    // 1 for infrastructure (or any, or an unanswered query), 0 for an ad hoc cell.
    DWORD IsInfrastructure(int* infrastructure);
    // The interface's channel, else the channel the driver library reports.
    DWORD GetChannel(int* channel);
    // The service's list of available networks, in its order, into `networks`; looks the
    // interface up by `description` first when it is not known. Returns the count.
    int GetAvailableNetworks(std::vector<WLAN_AVAILABLE_NETWORK>& networks, const WCHAR* description);

private:
    DWORD QueryConnection(WLAN_CONNECTION_ATTRIBUTES* attributes);
    // The service's library, bound at the first look-up; null until then.
    std::unique_ptr<NativeWifiLibrary> m_library;
    HANDLE m_handle = nullptr;
    WLAN_INTERFACE_INFO m_interface = {};
};
