// ZxlICS: the computer's network connections (from the scenario, plus the adapter itself) and
// the one internet-connection sharing pair.

#include "../core/IniText.h"
#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../include/ZxlICS.h"

#include <cstring>

namespace {
// One row of the connection list, in a common form for the scenario's connections and the
// simulated adapter. Speed is in Mbps.
struct Connection {
    std::string name, device;
    bool connected;
    bool wired;
    bool usable;
    int speed;
};

// Builds the list afresh on each call, scenario entries first and the simulated adapter last while
// it is plugged in. The adapter is entered as not wired, which keeps it out of the searches for a
// wired connection. TxRate counts in units of 100 bit/s, so 540000 / 10000 gives 54 Mbps.
std::vector<Connection> Connections(SimCore& core)
{
    std::vector<Connection> list;
    for (const ConnectionConfig& c : core.scenario.connections)
        list.push_back({c.name, c.device, c.status == 2, c.wired, c.usable, c.speedMbps});
    if (core.present)
        list.push_back({"Wireless Network Connection", core.scenario.adapter.description, core.DataFlows(), false, true,
                        static_cast<int>(core.TxRate() / 10000)});
    return list;
}
} // namespace

ZXLICSAPI int __cdecl CheckICS(void)
{
    CoreLock core;
    JournalLine("CheckICS").Write();
    return core->scenario.sharingServiceReady ? 1 : 0;
}

// Picks the fastest wired connection that is connected and usable. Each buffer that is given must
// hold 128 characters.
ZXLICSAPI int __cdecl Get_Hi_Speed_Adapter(char* deviceName, char* connectionName)
{
    CoreLock core;
    JournalLine("Get_Hi_Speed_Adapter").Out(deviceName).Out(connectionName).Write();
    const Connection* best = nullptr;
    // The list has to outlive `best`, which points into it.
    std::vector<Connection> list = Connections(*core);
    for (const Connection& c : list) {
        // The strict comparison keeps the earlier entry on a tie: speeds 100, 1000, 1000 select
        // the second.
        if (c.connected && c.usable && c.wired && (!best || c.speed > best->speed)) best = &c;
    }
    if (!best) return 0;
    if (deviceName) CopyText(deviceName, 128, best->device);
    if (connectionName) CopyText(connectionName, 128, best->name);
    return 1;
}

// Fills the caller's array, which must have room for kMaxIcsConnections entries; connections
// beyond that are left out. On failure neither the array nor the count is touched.
ZXLICSAPI int __cdecl ZxlIcs_GetConnectionList(const char* privateAdapter, IcsConnectionEntry* entries, int* count,
                                               int uiType)
{
    CoreLock core;
    JournalLine("ZxlICS#1").Text(privateAdapter).Out(entries).Out(count).Int(uiType).Write();
    if (!entries || !count || !core->scenario.sharingServiceReady) return 0;
    std::vector<Connection> list = Connections(*core);
    int n = 0;
    for (const Connection& c : list) {
        if (n >= kMaxIcsConnections) break;
        IcsConnectionEntry& e = entries[n++];
        std::memset(&e, 0, sizeof e);
        CopyText(e.connectionName, sizeof e.connectionName, c.name);
        CopyText(e.deviceName, sizeof e.deviceName, c.device);
        e.attributes = c.usable ? 0x00000001u : 0x00300001u;
        e.status = c.connected ? 2u : 7u;
        // Marks the public side of the active sharing pair. The match is by connection name, as in
        // ZxlIcs_SetSharing.
        e.flag = core->ics.sharing && core->ics.publicName == c.name ? 1 : 0;
    }
    *count = n;
    return 1;
}

ZXLICSAPI int __cdecl ZxlIcs_SetSharing(int enable, const char* privateName, const char* publicName)
{
    CoreLock core;
    JournalLine("ZxlICS#2").Int(enable).Text(privateName).Text(publicName).Write();
    if (!core->scenario.sharingServiceReady) return 0;
    // Switching off clears the pair but leaves rememberedPublic, so the default public name
    // survives.
    if (!enable) {
        core->ics.sharing = false;
        core->ics.privateName.clear();
        core->ics.publicName.clear();
        return 1;
    }
    if (!privateName || !*privateName || !publicName || !*publicName) return 0;
    bool known = false;
    // The public name must match a listed connection exactly; the private name only has to be
    // non-empty. A refused request leaves the previous pair in force.
    for (const Connection& c : Connections(*core)) known = known || c.name == publicName;
    if (!known) return 0;
    core->ics.sharing = true;
    core->ics.privateName = privateName;
    core->ics.publicName = publicName;
    return 1;
}

// The private buffer must hold 50 characters and the public one 128. With sharing off both names
// come back empty.
ZXLICSAPI int __cdecl ZxlIcs_QuerySharing(int* enabled, char* privateName, char* publicName)
{
    CoreLock core;
    JournalLine("ZxlICS#3").Out(enabled).Out(privateName).Out(publicName).Write();
    if (!core->scenario.sharingServiceReady) return 0;
    if (enabled) *enabled = core->ics.sharing ? 1 : 0;
    if (privateName) CopyText(privateName, 50, core->ics.privateName);
    if (publicName) CopyText(publicName, 128, core->ics.publicName);
    return 1;
}

ZXLICSAPI int __cdecl ZxlIcs_GetDefaultPublicName(char* buffer, int size)
{
    CoreLock core;
    JournalLine("ZxlICS#4").Out(buffer).Int(size).Write();
    if (!buffer || size <= 0) return 0;
    // A remembered name wins without being looked up in the current list. Without one, the first
    // wired, connected and usable connection in list order is taken, whatever its speed.
    std::string name = core->ics.rememberedPublic;
    if (name.empty()) {
        for (const Connection& c : Connections(*core)) {
            if (c.wired && c.connected && c.usable) {
                name = c.name;
                break;
            }
        }
    }
    // Written even when nothing was found, so the caller gets an empty text together with the
    // result 0.
    CopyText(buffer, static_cast<size_t>(size), name);
    return name.empty() ? 0 : 1;
}

ZXLICSAPI int __cdecl ZxlIcs_RememberPublicConnection(const char* name)
{
    CoreLock core;
    JournalLine("ZxlICS#5").Text(name).Write();
    // Null forgets the remembered name, which brings back the automatic choice in
    // ZxlIcs_GetDefaultPublicName.
    core->ics.rememberedPublic = name ? name : "";
    return 1;
}

ZXLICSAPI int __cdecl ZxlIcs_RefreshSharing(void)
{
    CoreLock core;
    JournalLine("ZxlICS#7").Write();
    return core->scenario.sharingServiceReady ? 1 : 0;
}

ZXLICSAPI int __cdecl ZxlIcs_ResetConnections(void)
{
    CoreLock core;
    JournalLine("ZxlICS#8").Write();
    return 1;
}
