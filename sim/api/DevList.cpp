// DevListLib: the adapter items of the program's tree, the device record and device changes.

#include "../core/IniText.h"
#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../include/DevListLib.h"

#include <commctrl.h>
#include <dbt.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// One record per device key, so that a record handed out stays valid and keeps its adapter.
DeviceInfoRecord g_records[kMaxAdapters];

// Rebuilds the record of a key in its own slot and returns a pointer to that slot. A pointer
// handed out earlier for the same key therefore shows the new values after the next call, while
// other keys' records stay as they were.
const DeviceInfoRecord* DeviceRecord(SimCore& core, intptr_t key)
{
    if (key < kSimAdapterKey || key >= kSimAdapterKey + kMaxAdapters) return nullptr;
    DeviceInfoRecord& record = g_records[key - kSimAdapterKey];
    // Fields not set below stay zero. For the scenario's other adapters that covers the MAC, the
    // hardware id, the driver version and the driver path.
    std::memset(&record, 0, sizeof record);
    record.key = static_cast<uint32_t>(key);
    record.isUsb = 1;
    if (key == kSimAdapterKey) {
        const AdapterConfig& a = core.scenario.adapter;
        CopyText(record.description, sizeof record.description, a.description);
        CopyText(record.friendlyName, sizeof record.friendlyName, a.description);
        CopyText(record.hardwareId, sizeof record.hardwareId, "USB\\VID_1D7A&PID_4410");
        CopyText(record.driverDescription, sizeof record.driverDescription, a.description);
        CopyText(record.driverVersion, sizeof record.driverVersion, a.driverVersion);
        CopyText(record.driverFileName, sizeof record.driverFileName, a.driverFile);
        CopyText(record.driverPath, sizeof record.driverPath, "ZXK_" + a.driverKey);
        CopyText(record.macText, sizeof record.macText, a.mac.ToText());
        std::memcpy(record.mac, a.mac.bytes, 6);
        record.state = core.enabled ? DeviceState::Present : DeviceState::Disabled;
        CopyText(record.adapterName, sizeof record.adapterName, a.guid);
        return &record;
    }
    // Keys after the simulated adapter's count through the scenario's list: kSimAdapterKey + 1 is
    // index 0, kSimAdapterKey + 2 is index 1.
    const size_t other = static_cast<size_t>(key - kSimAdapterKey - 1);
    if (other >= core.scenario.otherAdapters.size()) return nullptr;
    const OtherAdapterConfig& a = core.scenario.otherAdapters[other];
    CopyText(record.description, sizeof record.description, a.description);
    CopyText(record.friendlyName, sizeof record.friendlyName, a.description);
    CopyText(record.driverDescription, sizeof record.driverDescription, a.description);
    CopyText(record.driverFileName, sizeof record.driverFileName, a.driverFile);
    record.state = a.removed ? DeviceState::Disabled : DeviceState::Present;
    CopyText(record.adapterName, sizeof record.adapterName, a.guid);
    return &record;
}

// A copy of what the tree needs from one listed adapter, so that the insertion can run after the
// core lock is released.
struct TreeEntry {
    std::string text;
    intptr_t key;
    bool unusable;
};
} // namespace

DEVLISTAPI int __cdecl ShowDeviceX410(void* treeWindow, void* parentItem)
{
    std::vector<TreeEntry> entries;
    {
        CoreLock core;
        JournalLine("ShowDeviceX410").Out(treeWindow).Out(parentItem).Write();
        // Listing counts as reporting the presence: EnumDevicesChange compares against this value,
        // so a plug or unplug already shown here is not reported again as a change. It is recorded
        // even when no tree is given.
        core->lastReportedPresence = core->present;
        if (!treeWindow) return 0;
        for (const ListedAdapter& a : core->ListedAdapters()) entries.push_back({*a.description, a.key, a.unusable});
    }
    // The tree may belong to another thread: no lock is held while it is told.
    HWND tree = static_cast<HWND>(treeWindow);
    int inserted = 0;
    for (const TreeEntry& entry : entries) {
        // A buffer on the stack is enough because SendMessageA returns only after the tree has
        // handled the insertion.
        char text[260];
        CopyText(text, sizeof text, entry.text);
        TVINSERTSTRUCTA insert = {};
        insert.hParent = static_cast<HTREEITEM>(parentItem);
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = text;
        // The device key travels as the item's lParam; it is the same key that GetDeviceInfo
        // takes.
        insert.item.lParam = entry.key;
        insert.item.iImage = 1;
        insert.item.iSelectedImage = 1;
        insert.item.stateMask = TVIS_OVERLAYMASK;
        insert.item.state = entry.unusable ? INDEXTOOVERLAYMASK(2) : 0;
        if (SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert))) ++inserted;
    }
    return inserted;
}

DEVLISTAPI const DeviceInfoRecord* __cdecl GetDeviceInfo(intptr_t key)
{
    CoreLock core;
    JournalLine("GetDeviceInfo").Int(key).Write();
    return DeviceRecord(*core, key);
}

// Judges a device broadcast for one adapter name. It returns 0, with both outputs untouched, for
// events other than arrival and completed removal; otherwise it returns 1 and fills the outputs
// that are not null.
DEVLISTAPI int __cdecl EnumDevicesChange(const char* adapterName, uintptr_t wParam, intptr_t lParam,
                                         unsigned char* changed, unsigned char* unplug)
{
    CoreLock core;
    JournalLine("EnumDevicesChange")
        .Text(adapterName)
        .Hex(wParam)
        .Out(reinterpret_cast<void*>(lParam))
        .Out(changed)
        .Out(unplug)
        .Write();
    if (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE) return 0;
    bool ours = adapterName && *adapterName && core->MatchesAdapterName(adapterName);
    bool concerns = false;
    const DEV_BROADCAST_HDR* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
        const DEV_BROADCAST_DEVICEINTERFACE_A* device =
            reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A*>(header);
        std::string name = ToLowerText(device->dbcc_name);
        // An interface broadcast carries a device path, so the adapter's name is searched inside
        // it without regard to case. The test of `ours` comes first and keeps a null name out of
        // ToLowerText.
        concerns = ours && name.find(ToLowerText(adapterName)) != std::string::npos;
    } else
        concerns = ours && core->present != core->lastReportedPresence;
    // Taken over after the comparison, so a broadcast without an interface name reports a change
    // once: with last reported true and present false the first call gives 1, and a repeat gives
    // 0.
    if (ours) core->lastReportedPresence = core->present;
    if (changed) *changed = concerns ? 1 : 0;
    // Only a named adapter can have been unplugged: with none selected yet (the program started
    // without one) an arrival says nothing of an unplug, and "unplugged" would hold the
    // program's polling until it restarts. A named adapter is there while it is listed, unless
    // it is another adapter marked removed.
    bool named = adapterName && *adapterName;
    // The condition groups as (named and not listed) ? 1 : 0, so a null or empty name gives 0.
    if (unplug) *unplug = named && !core->ListsPresentAdapter(adapterName) ? 1 : 0;
    return 1;
}
