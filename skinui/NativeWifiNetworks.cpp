/*
 * Asks the Native Wi-Fi service for the networks on one adapter and copies them into plain records
 * that outlive the service's own memory. ReadVisibleNetworks binds the library, opens a session,
 * finds the interface whose description resembles the adapter text, then reads that interface's
 * list by its GUID. Library and session are locals in that order, so the session closes while the
 * library is still loaded. Lists the service allocates go back through its own freeMemory.
 */
#include "NativeWifiNetworks.h"

#include <cstring>

#include "base/TraceLog.h"
#include "classlib/CString.h"
#include "skinui/NativeWifiLibrary.h"

namespace {

// One client session of the service, closed with the object.
class NativeWifiSession {
public:
    explicit NativeWifiSession(const NativeWifiLibrary& library) : m_library(library)
    {
        DWORD version = 0;
        // A failed open leaves the handle null, which both the destructor and the caller test.
        if (library.openHandle(2, nullptr, &version, &m_handle) != ERROR_SUCCESS) m_handle = nullptr;
    }
    ~NativeWifiSession()
    {
        if (m_handle) m_library.closeHandle(m_handle, nullptr);
    }
    NativeWifiSession(const NativeWifiSession&) = delete;
    NativeWifiSession& operator=(const NativeWifiSession&) = delete;

    HANDLE Handle() const { return m_handle; }

private:
    const NativeWifiLibrary& m_library;
    HANDLE m_handle = nullptr;
};

CString AnsiDescription(const WCHAR* description)
{
    // The conversion is offered one byte less than the buffer, so the zeroed last byte ends the
    // text whatever is written.
    char text[256] = {};
    ::WideCharToMultiByte(CP_ACP, 0, description, -1, text, sizeof text - 1, nullptr, nullptr);
    return text;
}

bool FindAdapterInterface(const NativeWifiLibrary& library, HANDLE session, const char* adapterText, GUID& guid)
{
    PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
    if (library.enumInterfaces(session, nullptr, &interfaces) != ERROR_SUCCESS || !interfaces) return false;
    bool found = false;
    // A match ends the loop through its condition, not a return, so the list is still freed below.
    for (DWORD i = 0; i < interfaces->dwNumberOfItems && !found; ++i) {
        const WLAN_INTERFACE_INFO& entry = interfaces->InterfaceInfo[i];
        if (IsDescriptionLikeAdapter(AnsiDescription(entry.strInterfaceDescription), adapterText)) {
            guid = entry.InterfaceGuid;
            found = true;
        }
    }
    library.freeMemory(interfaces);
    return found;
}

} // namespace

bool ReadVisibleNetworks(const char* adapterText, std::vector<VisibleNetwork>& networks)
{
    // Cleared before anything can fail, so a false answer never leaves networks of an earlier
    // call.
    networks.clear();
    NativeWifiLibrary library;
    if (!library.IsComplete()) {
        DbgLogText("Native Wi-Fi service not available");
        return false;
    }
    NativeWifiSession session(library);
    if (!session.Handle()) return false;
    GUID guid = {};
    if (!FindAdapterInterface(library, session.Handle(), adapterText, guid)) {
        DbgLogValue("No Native Wi-Fi interface like the adapter", adapterText);
        return false;
    }
    PWLAN_AVAILABLE_NETWORK_LIST list = nullptr;
    if (library.getAvailableNetworkList(session.Handle(), &guid, 0, nullptr, &list) != ERROR_SUCCESS || !list)
        return false;
    for (DWORD i = 0; i < list->dwNumberOfItems; ++i) {
        const WLAN_AVAILABLE_NETWORK& entry = list->Network[i];
        VisibleNetwork network = {};
        // Capped at the record's 32 bytes: a reported length of 40 would copy 32.
        network.ssidLength =
            entry.dot11Ssid.uSSIDLength < sizeof network.ssid ? entry.dot11Ssid.uSSIDLength : sizeof network.ssid;
        std::memcpy(network.ssid, entry.dot11Ssid.ucSSID, network.ssidLength);
        network.authAlgorithm = static_cast<uint32_t>(entry.dot11DefaultAuthAlgorithm);
        network.cipherAlgorithm = static_cast<uint32_t>(entry.dot11DefaultCipherAlgorithm);
        networks.push_back(network);
    }
    library.freeMemory(list);
    return true;
}
