#include "NativeWifiNetworks.h"

#include <wlanapi.h>

#include <cstring>

#include "base/TraceLog.h"
#include "classlib/CString.h"

namespace {

using WlanOpenHandleFn = DWORD(WINAPI*)(DWORD, PVOID, PDWORD, PHANDLE);
using WlanCloseHandleFn = DWORD(WINAPI*)(HANDLE, PVOID);
using WlanEnumInterfacesFn = DWORD(WINAPI*)(HANDLE, PVOID, PWLAN_INTERFACE_INFO_LIST*);
using WlanGetAvailableNetworkListFn = DWORD(WINAPI*)(HANDLE, const GUID*, DWORD, PVOID, PWLAN_AVAILABLE_NETWORK_LIST*);
using WlanFreeMemoryFn = VOID(WINAPI*)(PVOID);

// The service's client library: the copy the process already holds, else the system folder's
// (a copy beside the program or on the search path is never loaded from here).
class NativeWifiLibrary {
public:
    NativeWifiLibrary()
    {
        // The wrapper library may have brought in its service already: one process, one service.
        if (!::GetModuleHandleExA(0, "wlanapi.dll", &m_module)) m_module = LoadFromSystemFolder();
        if (!m_module) return;
        openHandle = Bind<WlanOpenHandleFn>("WlanOpenHandle");
        closeHandle = Bind<WlanCloseHandleFn>("WlanCloseHandle");
        enumInterfaces = Bind<WlanEnumInterfacesFn>("WlanEnumInterfaces");
        getAvailableNetworkList = Bind<WlanGetAvailableNetworkListFn>("WlanGetAvailableNetworkList");
        freeMemory = Bind<WlanFreeMemoryFn>("WlanFreeMemory");
    }
    ~NativeWifiLibrary()
    {
        if (m_module) ::FreeLibrary(m_module);
    }
    NativeWifiLibrary(const NativeWifiLibrary&) = delete;
    NativeWifiLibrary& operator=(const NativeWifiLibrary&) = delete;

    bool IsComplete() const
    {
        return openHandle && closeHandle && enumInterfaces && getAvailableNetworkList && freeMemory;
    }

    WlanOpenHandleFn openHandle = nullptr;
    WlanCloseHandleFn closeHandle = nullptr;
    WlanEnumInterfacesFn enumInterfaces = nullptr;
    WlanGetAvailableNetworkListFn getAvailableNetworkList = nullptr;
    WlanFreeMemoryFn freeMemory = nullptr;

private:
    static HMODULE LoadFromSystemFolder()
    {
        char folder[MAX_PATH] = {};
        const UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
        if (length == 0 || length >= sizeof folder) return nullptr;
        return ::LoadLibraryExA(CString(folder) + "\\wlanapi.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }

    template <typename Fn>
    Fn Bind(const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(m_module, name)));
    }

    HMODULE m_module = nullptr;
};

// One client session of the service, closed with the object.
class NativeWifiSession {
public:
    explicit NativeWifiSession(const NativeWifiLibrary& library) : m_library(library)
    {
        DWORD version = 0;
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
    char text[256] = {};
    ::WideCharToMultiByte(CP_ACP, 0, description, -1, text, sizeof text - 1, nullptr, nullptr);
    return text;
}

bool FindAdapterInterface(const NativeWifiLibrary& library, HANDLE session, const char* adapterText, GUID& guid)
{
    PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
    if (library.enumInterfaces(session, nullptr, &interfaces) != ERROR_SUCCESS || !interfaces) return false;
    bool found = false;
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
