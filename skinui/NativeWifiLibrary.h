#pragma once
#include <windows.h>

#include <wlanapi.h>

// The Windows Native Wi-Fi service's client library, bound at run time: the programs import
// nothing from it, so that they start where it does not exist (Windows XP x64, 2000). The
// copy the process already holds is used (the wrapper library brings in the one it runs on),
// else the system folder's; a copy beside the program or on the search path is never loaded
// from here. Released with the object.
class NativeWifiLibrary {
public:
    using OpenHandleFn = DWORD(WINAPI*)(DWORD, PVOID, PDWORD, PHANDLE);
    using CloseHandleFn = DWORD(WINAPI*)(HANDLE, PVOID);
    using EnumInterfacesFn = DWORD(WINAPI*)(HANDLE, PVOID, PWLAN_INTERFACE_INFO_LIST*);
    using GetAvailableNetworkListFn = DWORD(WINAPI*)(HANDLE, const GUID*, DWORD, PVOID,
                                                     PWLAN_AVAILABLE_NETWORK_LIST*);
    using QueryInterfaceFn = DWORD(WINAPI*)(HANDLE, const GUID*, WLAN_INTF_OPCODE, PVOID, PDWORD, PVOID*,
                                            PWLAN_OPCODE_VALUE_TYPE);
    using FreeMemoryFn = VOID(WINAPI*)(PVOID);

    NativeWifiLibrary();
    ~NativeWifiLibrary();
    NativeWifiLibrary(const NativeWifiLibrary&) = delete;
    NativeWifiLibrary& operator=(const NativeWifiLibrary&) = delete;

    // Every function below was found.
    bool IsComplete() const
    {
        return openHandle && closeHandle && enumInterfaces && getAvailableNetworkList && queryInterface && freeMemory;
    }

    OpenHandleFn openHandle = nullptr;
    CloseHandleFn closeHandle = nullptr;
    EnumInterfacesFn enumInterfaces = nullptr;
    GetAvailableNetworkListFn getAvailableNetworkList = nullptr;
    QueryInterfaceFn queryInterface = nullptr;
    FreeMemoryFn freeMemory = nullptr;

private:
    HMODULE m_module = nullptr;
};
