#include "NetAdapterList.h"

#include <cfgmgr32.h>
#include <iphlpapi.h>
#include <setupapi.h>

#include <cstring>
#include <utility>

#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "classlib/SystemFolder.h"

namespace {

DevCtrlSource g_source;

constexpr DWORD kNameSize = 256;
constexpr ULONG kFirstAdapterBuffer = 32768;

// The IP helper library is asked only for an adapter's address, which no start needs; it is
// loaded from the system folder on first use rather than with the program (it brings two more
// libraries along).
using GetAdaptersInfoFn = ULONG(WINAPI*)(IP_ADAPTER_INFO*, ULONG*);
GetAdaptersInfoFn AdaptersInfoFunction()
{
    static const GetAdaptersInfoFn function = SystemFunction<GetAdaptersInfoFn>("iphlpapi.dll", "GetAdaptersInfo");
    return function;
}

bool Contains(const CString& text, const char* part) { return std::strstr(text, part) != nullptr; }

CString UpperCase(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return upper;
}

// The first class GUID of the class name; the system is asked twice.
bool DevCtrlGetClassGuid(const char* className, GUID* guid)
{
    DWORD count = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::SetupDiClassGuidsFromNameA(className, guid, 1, &count) && count > 0) return true;
    }
    return false;
}

} // namespace

// The present devices of the class name. False when the class or its device set cannot be had.
BOOL DevCtrlGetClassDevices(const char* className, HDEVINFO* set)
{
    GUID guid;
    if (!DevCtrlGetClassGuid(className, &guid)) return FALSE;
    *set = ::SetupDiGetClassDevsA(&guid, nullptr, nullptr, DIGCF_PRESENT);
    return *set != INVALID_HANDLE_VALUE;
}

// The friendly name, or the device description when there is none.
void DevCtrlGetDeviceName(HDEVINFO set, SP_DEVINFO_DATA* device, char* buffer, DWORD size)
{
    buffer[0] = '\0';
    if (!::SetupDiGetDeviceRegistryPropertyA(set, device, SPDRP_FRIENDLYNAME, nullptr, reinterpret_cast<BYTE*>(buffer),
                                             size - 1, nullptr) ||
        buffer[0] == '\0')
        ::SetupDiGetDeviceRegistryPropertyA(set, device, SPDRP_DEVICEDESC, nullptr, reinterpret_cast<BYTE*>(buffer),
                                            size - 1, nullptr);
    buffer[size - 1] = '\0';
}

BOOL DevCtrlGetDeviceStatus(DEVINST instance, ULONG* status, ULONG* problem)
{
    return ::CM_Get_DevNode_Status(status, problem, instance, 0) == CR_SUCCESS;
}

bool DevCtrlListClassDevices(const char* className, std::vector<DevCtrlDevice>& devices)
{
    devices.clear();
    HDEVINFO set = INVALID_HANDLE_VALUE;
    if (!DevCtrlGetClassDevices(className, &set)) return false;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!::SetupDiEnumDeviceInfo(set, index, &device)) break;
        DevCtrlDevice entry;
        entry.statusRead = DevCtrlGetDeviceStatus(device.DevInst, &entry.status, &entry.problem) != FALSE;
        if (entry.statusRead) {
            char name[kNameSize];
            DevCtrlGetDeviceName(set, &device, name, sizeof name);
            entry.name = name;
            HKEY driverKey = ::SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ);
            if (driverKey != INVALID_HANDLE_VALUE) {
                entry.driverKeyOpened = true;
                CRegKey key;
                key.Attach(driverKey);
                char text[kNameSize];
                ULONG size = sizeof text;
                if (key.QueryStringValue("NetCfgInstanceId", text, &size) == ERROR_SUCCESS)
                    entry.netCfgInstanceId = text;
                size = sizeof text;
                entry.matchingIdRead = key.QueryStringValue("MatchingDeviceId", text, &size) == ERROR_SUCCESS;
                if (entry.matchingIdRead) entry.matchingDeviceId = text;
            }
        }
        devices.push_back(entry);
        if (!entry.statusRead) break;
    }
    ::SetupDiDestroyDeviceInfoList(set);
    return true;
}

bool DevCtrlListAdapterAddresses(std::vector<DevCtrlAdapterAddress>& adapters)
{
    adapters.clear();
    std::vector<BYTE> buffer(kFirstAdapterBuffer);
    ULONG size = kFirstAdapterBuffer;
    const GetAdaptersInfoFn getAdaptersInfo = AdaptersInfoFunction();
    if (!getAdaptersInfo) {
        DbgLogText("IP helper library not loaded: no adapter addresses");
        return false;
    }
    DWORD rc = getAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    if (rc == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        rc = getAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (rc != ERROR_SUCCESS) return false;
    for (auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()); info; info = info->Next) {
        DevCtrlAdapterAddress adapter;
        adapter.adapterName = info->AdapterName;
        std::memcpy(adapter.address, info->Address, sizeof adapter.address);
        adapters.push_back(adapter);
    }
    return true;
}

DevCtrlSource SetDevCtrlSource(DevCtrlSource source) { return std::exchange(g_source, std::move(source)); }

bool IsListedPartnerAdapter(const DevCtrlDevice& device, const char* ownGuidName)
{
    if (device.status & (kDevNodeNoShowInDm | kDevNodeHasProblem)) return false;
    if (!device.driverKeyOpened || !device.matchingIdRead) return false;
    if (ownGuidName && device.netCfgInstanceId == ownGuidName) return false;
    if (Contains(device.name, "BLUETOOTH")) return false;
    const CString matching = UpperCase(device.matchingDeviceId);
    return Contains(matching, "USB") || Contains(matching, "PCI");
}

void EnumOtherNetAdapters(std::vector<CString>& names, const char* ownGuidName, CString* ownName)
{
    names.clear();
    std::vector<DevCtrlDevice> devices;
    const bool listed =
        g_source.listClassDevices ? g_source.listClassDevices("NET", devices) : DevCtrlListClassDevices("NET", devices);
    if (!listed) return;
    for (const DevCtrlDevice& device : devices) {
        if (!device.statusRead) break;
        if (device.status & (kDevNodeNoShowInDm | kDevNodeHasProblem)) continue;
        if (!device.driverKeyOpened || !device.matchingIdRead) continue;
        if (ownGuidName && device.netCfgInstanceId == ownGuidName) {
            if (ownName) *ownName = device.name;
            continue;
        }
        if (IsListedPartnerAdapter(device, ownGuidName)) names.push_back(device.name);
    }
}

int EnumOtherAdaptersByMac(std::vector<CString>& names, const BYTE mac[6])
{
    std::vector<DevCtrlAdapterAddress> adapters;
    const bool listed =
        g_source.listAdapterAddresses ? g_source.listAdapterAddresses(adapters) : DevCtrlListAdapterAddresses(adapters);
    if (!listed) DbgLogText("Adapter addresses not listed");
    names.clear();
    CString ownGuid;
    for (const DevCtrlAdapterAddress& adapter : adapters) {
        if (mac && std::memcmp(adapter.address, mac, 6) == 0) {
            ownGuid = adapter.adapterName;
            break;
        }
    }
    EnumOtherNetAdapters(names, ownGuid, nullptr);
    return static_cast<int>(names.size());
}
