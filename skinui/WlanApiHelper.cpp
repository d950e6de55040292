/*
 * Asks the Native Wi-Fi service about one interface, held between calls as a client handle and a
 * copied interface record. FindInterface must come first: it binds the library, opens the handle
 * and fills the record the queries take their GUID from. GetAvailableNetworks does this itself
 * when needed, while the other queries answer ERROR_INVALID_HANDLE without a handle. The algorithm
 * and BSS type getters all go through QueryConnection.
 */
#include "skinui/WlanApiHelper.h"

#include "sim/include/ZxlLib.h"

CWlanApiHelper::~CWlanApiHelper()
{
    // A handle exists only if the library was bound, and m_library is destroyed after this body,
    // so the call is still possible here.
    if (m_handle) m_library->closeHandle(m_handle, nullptr);
}

DWORD CWlanApiHelper::FindInterface(const WCHAR* description)
{
    // A held handle is reused; after a failed open the handle stays null and the next call tries
    // again.
    if (!m_handle) {
        m_interface.isState = wlan_interface_state_not_ready;
        if (!m_library) m_library = std::make_unique<NativeWifiLibrary>(NativeWifiLibrary::Binding::Imported);
        if (!m_library->IsComplete()) return ERROR_SERVICE_NOT_ACTIVE;
        DWORD version = 0;
        const DWORD opened = m_library->openHandle(1, nullptr, &version, &m_handle);
        if (opened != ERROR_SUCCESS) {
            m_handle = nullptr;
            m_interface.isState = wlan_interface_state_not_ready;
            return opened;
        }
    }
    // The not-ready state doubles as the mark for "not found". Setting it before the enumeration
    // keeps an adapter that has since gone from still counting as known.
    m_interface.isState = wlan_interface_state_not_ready;
    PWLAN_INTERFACE_INFO_LIST list = nullptr;
    const DWORD result = m_library->enumInterfaces(m_handle, nullptr, &list);
    if (result == ERROR_SUCCESS && list) {
        for (DWORD i = 0; i < list->dwNumberOfItems; ++i) {
            if (description && ::lstrcmpW(list->InterfaceInfo[i].strInterfaceDescription, description) == 0) {
                // Copied by value, so the record outlives the list freed below.
                m_interface = list->InterfaceInfo[i];
                break;
            }
        }
    }
    if (list) m_library->freeMemory(list);
    // Success says only that the enumeration worked; with no matching description it is still
    // ERROR_SUCCESS, and IsInterfaceKnown tells the difference.
    return result;
}

DWORD CWlanApiHelper::IsConnected(int* connected)
{
    *connected = 0;
    if (!m_handle) return ERROR_INVALID_HANDLE;
    DWORD size = 0;
    PVOID data = nullptr;
    const DWORD result = m_library->queryInterface(m_handle, &m_interface.InterfaceGuid, wlan_intf_opcode_interface_state,
                                              nullptr, &size, &data, nullptr);
    // The size is checked before the block is read as a state; an answer too short leaves 0 with a
    // successful result.
    if (result == ERROR_SUCCESS && data && size >= sizeof(WLAN_INTERFACE_STATE))
        *connected = *static_cast<WLAN_INTERFACE_STATE*>(data) == wlan_interface_state_connected ? 1 : 0;
    if (data) m_library->freeMemory(data);
    return result;
}

DWORD CWlanApiHelper::QueryConnection(WLAN_CONNECTION_ATTRIBUTES* attributes)
{
    if (!m_handle) return ERROR_INVALID_HANDLE;
    DWORD size = 0;
    PVOID data = nullptr;
    DWORD result = m_library->queryInterface(m_handle, &m_interface.InterfaceGuid, wlan_intf_opcode_current_connection,
                                        nullptr, &size, &data, nullptr);
    // A missing or short block becomes an error, so for the callers ERROR_SUCCESS means that
    // attributes was filled.
    if (result == ERROR_SUCCESS && (!data || size < sizeof(WLAN_CONNECTION_ATTRIBUTES))) result = ERROR_INVALID_DATA;
    if (result == ERROR_SUCCESS) *attributes = *static_cast<WLAN_CONNECTION_ATTRIBUTES*>(data);
    if (data) m_library->freeMemory(data);
    return result;
}

DWORD CWlanApiHelper::GetAuthAlgorithm(DOT11_AUTH_ALGORITHM* algorithm)
{
    // Left uninitialised, so it may be read only after QueryConnection succeeds.
    WLAN_CONNECTION_ATTRIBUTES attributes;
    const DWORD result = QueryConnection(&attributes);
    if (result == ERROR_SUCCESS) *algorithm = attributes.wlanSecurityAttributes.dot11AuthAlgorithm;
    return result;
}

DWORD CWlanApiHelper::GetCipherAlgorithm(DOT11_CIPHER_ALGORITHM* algorithm)
{
    WLAN_CONNECTION_ATTRIBUTES attributes;
    const DWORD result = QueryConnection(&attributes);
    if (result == ERROR_SUCCESS) *algorithm = attributes.wlanSecurityAttributes.dot11CipherAlgorithm;
    return result;
}

DWORD CWlanApiHelper::GetBssType(DOT11_BSS_TYPE* type)
{
    WLAN_CONNECTION_ATTRIBUTES attributes;
    const DWORD result = QueryConnection(&attributes);
    if (result == ERROR_SUCCESS) *type = attributes.wlanAssociationAttributes.dot11BssType;
    return result;
}

DWORD CWlanApiHelper::IsInfrastructure(int* infrastructure)
{
    // This starting value survives a failed query and makes the answer 1.
    DOT11_BSS_TYPE type = dot11_BSS_type_infrastructure;
    const DWORD result = GetBssType(&type);
    *infrastructure = type == dot11_BSS_type_independent ? 0 : 1;
    return result;
}

DWORD CWlanApiHelper::GetChannel(int* channel)
{
    DWORD size = 0;
    PVOID data = nullptr;
    DWORD result = ERROR_INVALID_HANDLE;
    if (m_handle)
        result = m_library->queryInterface(m_handle, &m_interface.InterfaceGuid, wlan_intf_opcode_channel_number, nullptr,
                                      &size, &data, nullptr);
    // A missing handle, a failed query and a short answer all lead to the driver library's
    // channel. The result remains that of the query, so an error code can come with a channel
    // filled in by the fallback.
    if (result == ERROR_SUCCESS && data && size >= sizeof(ULONG)) {
        *channel = static_cast<int>(*static_cast<ULONG*>(data));
    } else {
        int plan = 0;
        ZX_GetStatusChannelInfo(&plan, channel);
    }
    if (data) m_library->freeMemory(data);
    return result;
}

int CWlanApiHelper::GetAvailableNetworks(std::vector<WLAN_AVAILABLE_NETWORK>& networks, const WCHAR* description)
{
    if (!IsInterfaceKnown()) FindInterface(description);
    // A known interface implies an open handle and a bound library, so the query below needs no
    // check of its own. Without one the count is 0 and networks is left as it was.
    if (!IsInterfaceKnown()) return 0;
    PWLAN_AVAILABLE_NETWORK_LIST list = nullptr;
    const DWORD result = m_library->getAvailableNetworkList(m_handle, &m_interface.InterfaceGuid, 0, nullptr, &list);
    networks.clear();
    // The entries are copied out before the service's list is freed.
    if (result == ERROR_SUCCESS && list) networks.assign(list->Network, list->Network + list->dwNumberOfItems);
    if (list) m_library->freeMemory(list);
    return static_cast<int>(networks.size());
}
