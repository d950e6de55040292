// ZxlLib: adapter list, life cycle, zero configuration and the driver's own log.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <cstdio>
#include <cstring>

// Lists the adapters, selects one, and starts and stops the simulated driver, along with zero
// configuration, the message window and saving the journal. The usual path is ZX_GetAdapterList,
// ZX_SetDefaultAdapterIndex and then ZX_Initialize, which checks the selection and the adapter's
// presence. The selection, the presence and enabled flags and the initialized flag all live in the
// shared core, and each function works on them under CoreLock.
ZXLAPI ZXBOOL ZXLCALL ZX_GetAdapterList(AdapterListRecord* list, int reserved)
{
    CoreLock core;
    JournalLine("ZX_GetAdapterList").Out(list).Int(reserved).Write();
    if (!list) return 0;
    std::memset(list, 0, sizeof *list);
    int count = 0;
    for (const ListedAdapter& a : core->ListedAdapters()) {
        // The record has fixed arrays, so adapters beyond kMaxAdapters are left out and count
        // gives the number actually copied.
        if (count == kMaxAdapters) break;
        CopyText(list->descriptions[count], sizeof list->descriptions[count], *a.description);
        list->unusable[count] = a.unusable ? 1 : 0;
        CopyText(list->guidNames[count], sizeof list->guidNames[count], *a.guid);
        CopyText(list->driverFileNames[count], sizeof list->driverFileNames[count], *a.driverFile);
        ++count;
    }
    list->count = static_cast<uint32_t>(count);
    return 1;
}

// Any listed adapter may be chosen; only the simulated one starts (ZX_Initialize).
ZXLAPI ZXBOOL ZXLCALL ZX_SetDefaultAdapterIndex(int index)
{
    CoreLock core;
    JournalLine("ZX_SetDefaultAdapterIndex").Int(index).Write();
    const std::vector<ListedAdapter> list = core->ListedAdapters();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
    // Keeps the adapter's key rather than its position, so the choice does not depend on the order
    // of a later list.
    core->selectedKey = list[static_cast<size_t>(index)].key;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_Initialize(int reserved)
{
    CoreLock core;
    JournalLine("ZX_Initialize").Int(reserved).Write();
    // Key 0 means nothing has been selected; the simulated adapter is then used by default.
    if (core->selectedKey != 0 && core->selectedKey != kSimAdapterKey) {
        core->Note("initialize failed: the selected adapter is not the simulated one");
        return 0;
    }
    if (!core->present || !core->enabled) {
        core->Note("initialize failed: adapter unplugged or disabled");
        return 0;
    }
    core->selectedKey = kSimAdapterKey;
    // Only the first call after a stop resets the start time and the link. A repeated
    // ZX_Initialize succeeds and leaves an existing connection alone.
    if (!core->initialized) {
        core->initialized = true;
        core->initTime = SimNow();
        core->link = LinkState();
    }
    core->lastReportedPresence = true;
    return 1;
}

// Ends the link, WPS and access point activity and clears initialized, so the next ZX_Initialize
// starts afresh. The selected adapter is kept. Stopping a driver that was not started also returns
// 1.
ZXLAPI ZXBOOL ZXLCALL ZX_Stop(void)
{
    CoreLock core;
    JournalLine("ZX_Stop").Write();
    core->DropLink("driver stopped");
    core->WpsStop();
    core->ap.running = core->ap.pending = false;
    core->initialized = false;
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_IsUnplug(void)
{
    CoreLock core;
    JournalLine("ZX_IsUnplug").Write();
    return core->present ? 0 : 1;
}

// The buffer must hold 300 bytes, as no length is passed. The result is ZXK_ followed by the
// driver key, so a key of 0001 gives ZXK_0001.
ZXLAPI ZXBOOL ZXLCALL ZX_GetDriverPath(char* path)
{
    CoreLock core;
    JournalLine("ZX_GetDriverPath").Out(path).Write();
    if (!path || !core->present) return 0;
    CopyText(path, 300, "ZXK_" + core->scenario.adapter.driverKey);
    return 1;
}

// The buffer must hold 260 bytes. Like the path, the description is refused while the adapter is
// unplugged.
ZXLAPI ZXBOOL ZXLCALL ZX_GetDriverDescription(char* description)
{
    CoreLock core;
    JournalLine("ZX_GetDriverDescription").Out(description).Write();
    if (!description || !core->present) return 0;
    CopyText(description, 260, core->scenario.adapter.description);
    return 1;
}

ZXLAPI const char* ZXLCALL ZX_GetNicGuid(void)
{
    CoreLock core;
    JournalLine("ZX_GetNicGuid").Write();
    // Static storage keeps the returned pointer valid after the lock is released. Each call
    // rewrites the same buffer, and the caller must not free it.
    static char guid[64];
    CopyText(guid, sizeof guid, core->scenario.adapter.guid);
    return guid;
}

ZXLAPI ZXBOOL ZXLCALL ZX_NicChangeState(const char* adapterName, int enable)
{
    CoreLock core;
    JournalLine("ZX_NicChangeState").Text(adapterName).Int(enable).Write();
    if (!core->MatchesAdapterName(adapterName) || !core->present) return 0;
    core->SetAdapterEnabled(enable != 0);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_ZeroConfigService(void)
{
    CoreLock core;
    JournalLine("ZX_ZeroConfigService").Write();
    return core->scenario.adapter.zeroConfigService ? 1 : 0;
}

// True only when the service exists and also manages the adapter; ZX_ZeroConfigService reports the
// first condition alone.
ZXLAPI ZXBOOL ZXLCALL ZX_IsXPConfig(void)
{
    CoreLock core;
    JournalLine("ZX_IsXPConfig").Write();
    return core->scenario.adapter.zeroConfigService && core->zeroConfigManaged ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_EnableZeroConfig(int enable)
{
    CoreLock core;
    JournalLine("ZX_EnableZeroConfig").Int(enable).Write();
    // Without the service the call fails even when it asks to switch management off.
    if (!core->scenario.adapter.zeroConfigService) return 0;
    core->zeroConfigManaged = enable != 0;
    return 1;
}

// A null window is accepted and replaces the stored handle.
ZXLAPI ZXBOOL ZXLCALL ZX_RegisterMessageHandler(void* window)
{
    CoreLock core;
    JournalLine("ZX_RegisterMessageHandler").Out(window).Write();
    core->messageWindow = static_cast<HWND>(window);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SaveLog(const char* path)
{
    CoreLock core;
    JournalLine("ZX_SaveLog").Text(path).Write();
    if (!path || !*path) return 0;
    // Binary mode writes the journal bytes unchanged, without newline translation. An existing
    // file is emptied first, so a failed write does not bring back its old content.
    FILE* file = std::fopen(path, "wb");
    if (!file) return 0;
    std::string text = JournalRead("");
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands on the left so that it runs even after a short write. Its result counts
    // because buffered data may fail to reach the disk only at closing.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}
