#pragma once
#include <windows.h>

#include <wlanapi.h>

// The Windows Native Wi-Fi service's client library, bound at run time: the copy the process
// already holds is used, else the system folder's; a copy beside the program or on the search
// path is never loaded from here. Released with the object. The XP edition imports nothing
// from it, so that it starts where it does not exist (Windows XP x64, 2000).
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

    // RunTime: as above. Imported: the main edition's imported functions (the XP edition, which
    // imports none, binds at run time all the same).
    enum class Binding { RunTime, Imported };
    explicit NativeWifiLibrary(Binding binding = Binding::RunTime);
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
