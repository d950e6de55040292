#pragma once
// DevListLib: the adapter maker's device-enumeration library. Lists the wireless adapters
// into the program's tree control and reports plug and unplug of the selected adapter.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// What the library knows of one adapter (GetDeviceInfo). Only the adapter name at 2184 is
// relied on by the programs; the other fields are this library's own description.
struct DeviceInfoRecord {
    char description[260]; //    0 text of the tree item
    char friendlyName[260]; //  260
    char hardwareId[260]; //  520
    char driverDescription[260]; //  780
    char driverVersion[64]; // 1040
    char driverFileName[260]; // 1104
    char driverPath[300]; // 1364
    char macText[32]; // 1664 "00:1D:7A:44:10:01"
    uint8_t mac[6]; // 1696
    uint8_t reserved1702[2]; // 1702
    uint32_t key; // 1704 the tree item data of this adapter
    uint32_t state; // 1708 DeviceState
    uint32_t isUsb; // 1712
    uint8_t reserved1716[468]; // 1716
    char adapterName[50]; // 2184 "{GUID}" interface name
    uint8_t reserved2234[2]; // 2234
};
#pragma pack(pop)
static_assert(sizeof(DeviceInfoRecord) == 2236, "DeviceInfoRecord is 2236 bytes");
static_assert(offsetof(DeviceInfoRecord, key) == 1704, "layout");
static_assert(offsetof(DeviceInfoRecord, adapterName) == 2184, "layout");

namespace DeviceState {
constexpr uint32_t Present = 0, Disabled = 1;
}

#ifdef SIMAIR_BUILD
#define DEVLISTAPI extern "C" __declspec(dllexport)
#else
#define DEVLISTAPI extern "C" __declspec(dllimport)
#endif

// Inserts one item per adapter under parentItem of the tree control (an HWND and an
// HTREEITEM), in the order of ZX_GetAdapterList: text = description, item data = the
// adapter's key; a removed or disabled adapter carries overlay image 2 (TVIS_OVERLAYMASK
// state 0x200). An unplugged adapter is not listed. Returns the number of items inserted.
DEVLISTAPI int __cdecl ShowDeviceX410(void* treeWindow, void* parentItem);

// The record of the adapter with that key (tree item data); null for an unknown key. The
// record belongs to the library and stays valid for the life of the process.
DEVLISTAPI const DeviceInfoRecord* __cdecl GetDeviceInfo(intptr_t key);

// For WM_DEVICECHANGE. Answers FALSE (and leaves the outputs alone) unless wParam is
// DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE. Otherwise *changed is 1 when the message
// concerns adapterName (a device-interface broadcast whose name holds it, or, without one,
// a presence change since the last answer) and *unplug is 1 while that adapter is absent: not
// listed (an unknown name counts as absent), or listed as removed; a further adapter that is
// listed and not removed is present. With no adapter named (an empty or null name: none
// selected yet) *unplug is 0.
// Both outputs are single bytes (settled here: the program keeps bIsUnplug as a byte).
DEVLISTAPI int __cdecl EnumDevicesChange(const char* adapterName, uintptr_t wParam, intptr_t lParam,
                                         unsigned char* changed, unsigned char* unplug);
