// ZxlLib: mesh roles and WDS. The simulation keeps the settings and reports them back.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include <cstring>

// Stores mesh and WDS settings in the shared core and reads them back under CoreLock. Most setters
// just record a value, but setting the mesh ID also calls LinkMesh, so the role should be set
// before the ID if a listed mesh is to be joined. Roles run from 0 to 4 and need a plugged-in
// adapter.
ZXLAPI ZXBOOL ZXLCALL ZX_SetMeshMode(int role)
{
    CoreLock core;
    JournalLine("ZX_SetMeshMode").Int(role).Write();
    if (role < 0 || role > 4 || !core->present) return 0;
    core->settings.meshRole = role;
    return 1;
}

ZXLAPI int ZXLCALL ZX_GetMeshMode(void)
{
    CoreLock core;
    JournalLine("ZX_GetMeshMode").Write();
    return core->settings.meshRole;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetMeshID(const char* meshId)
{
    CoreLock core;
    JournalLine("ZX_SetMeshID").Text(meshId, 32).Write();
    if (!meshId) return 0;
    // Keeps at most 32 bytes; a longer ID is cut, not refused.
    core->settings.meshId.assign(meshId, strnlen(meshId, 32));
    // With a mesh role set, a listed mesh network of that ID is joined.
    core->LinkMesh(core->settings.meshId);
    return 1;
}

// The buffer must hold 50 bytes, which leaves room for a 32-byte ID and its terminator.
ZXLAPI ZXBOOL ZXLCALL ZX_GetMeshID(char* meshId)
{
    CoreLock core;
    JournalLine("ZX_GetMeshID").Out(meshId).Write();
    if (!meshId) return 0;
    CopyText(meshId, 50, core->settings.meshId);
    return 1;
}

ZXLAPI ZXBOOL ZXLCALL ZX_GetIsWDS_MODE(void)
{
    CoreLock core;
    JournalLine("ZX_GetIsWDS_MODE").Write();
    return core->settings.wdsMode ? 1 : 0;
}

ZXLAPI ZXBOOL ZXLCALL ZX_SetIsWDS_MODE(int enable)
{
    CoreLock core;
    JournalLine("ZX_SetIsWDS_MODE").Int(enable).Write();
    // Only switching on needs an adapter capable of access point mode; switching off is accepted
    // on any adapter.
    if (enable && !core->scenario.adapter.apCapable) return 0;
    core->settings.wdsMode = enable != 0;
    return 1;
}

// Takes addresses packed six bytes apart, so the third one starts at byte 12, and replaces the
// whole peer list.
ZXLAPI ZXBOOL ZXLCALL ZX_SetWDS_AP_LIST(const unsigned char* macs, unsigned char count)
{
    CoreLock core;
    std::string list = "[";
    for (unsigned i = 0; macs && i < count; ++i) {
        MacAddress mac;
        std::memcpy(mac.bytes, macs + 6 * i, 6);
        list += (i ? " " : "") + mac.ToText();
    }
    JournalLine("ZX_SetWDS_AP_LIST").Raw(macs ? list + "]" : "NULL").Int(count).Write();
    core->settings.wdsPeers.clear();
    for (unsigned i = 0; macs && i < count; ++i) {
        MacAddress mac;
        std::memcpy(mac.bytes, macs + 6 * i, 6);
        core->settings.wdsPeers.push_back(mac);
    }
    // A null pointer leaves the list empty and counts as success only when count is 0.
    return macs || count == 0 ? 1 : 0;
}
