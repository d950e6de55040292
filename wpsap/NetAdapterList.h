#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "classlib/CString.h"

// The other network adapters of the computer, by friendly name, as partners of the bridge
// tool (BridgeTool.h). The system's device lists (SetupDi, the configuration manager and
// GetAdaptersInfo) are read by the DevCtrl* functions; tests swap in tables of devices.

// One present device of the network class, in device-index order, as the listing reads it.
struct DevCtrlDevice {
    bool statusRead = false; // CM_Get_DevNode_Status answered; the walk stops at the first that does not
    ULONG status = 0;
    ULONG problem = 0;
    CString name; // friendly name, else device description
    bool driverKeyOpened = false;
    CString netCfgInstanceId;
    bool matchingIdRead = false;
    CString matchingDeviceId;
};

// One adapter of GetAdaptersInfo: its GUID name and address.
struct DevCtrlAdapterAddress {
    CString adapterName;
    BYTE address[6] = {};
};

// Where the device lists come from. Empty functions: the system's.
struct DevCtrlSource {
    // The present devices of the class name; false when the class or its set cannot be had.
    std::function<bool(const char* className, std::vector<DevCtrlDevice>& devices)> listClassDevices;
    // The adapters with addresses; false when the system gives none.
    std::function<bool(std::vector<DevCtrlAdapterAddress>& adapters)> listAdapterAddresses;
};
// Swaps the source in; returns the one it replaces.
DevCtrlSource SetDevCtrlSource(DevCtrlSource source);

// The system's listings (the default source).
bool DevCtrlListClassDevices(const char* className, std::vector<DevCtrlDevice>& devices);
bool DevCtrlListAdapterAddresses(std::vector<DevCtrlAdapterAddress>& adapters);

// Status bits that keep a device off the list.
constexpr ULONG kDevNodeNoShowInDm = 0x40000000; // DN_NO_SHOW_IN_DM
constexpr ULONG kDevNodeHasProblem = 0x00000400; // DN_HAS_PROBLEM

// The list rule for one device: shown, not a problem device, its driver key read, not the
// own adapter, no "BLUETOOTH" in its name, and a USB or PCI matching id.
bool IsListedPartnerAdapter(const DevCtrlDevice& device, const char* ownGuidName);

// Fills `names` with the other adapters' names; the own adapter (NetCfgInstanceId equal to
// ownGuidName) gives its name to ownName when one is passed.
void EnumOtherNetAdapters(std::vector<CString>& names, const char* ownGuidName, CString* ownName);

// The same for the adapter of the given address (found through GetAdaptersInfo, the first
// with that address): returns the number of names.
int EnumOtherAdaptersByMac(std::vector<CString>& names, const BYTE mac[6]);
