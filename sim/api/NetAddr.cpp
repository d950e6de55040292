// NetAddrLib: the IP settings of the adapter and of the hosted network's virtual adapter.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../include/NetAddrLib.h"

#include <cstring>

// Answers an IP query by MAC address with a two-record block taken from the core's effective
// addresses, under the core lock. The MAC picks the physical or the hosted-network adapter, and
// the helper fills one record, zeroing it first and showing a missing address or mask as 0.0.0.0.
static void FillRecord(SimCore& core, bool hostedAdapter, IpAdapterRecord& r)
{
    std::memset(&r, 0, sizeof r);
    InterfaceAddress a = core.EffectiveAddress(hostedAdapter);
    CopyText(r.address, sizeof r.address, a.address.empty() ? "0.0.0.0" : a.address);
    CopyText(r.gateway, sizeof r.gateway, a.gateway);
    CopyText(r.mask, sizeof r.mask, a.mask.empty() ? "0.0.0.0" : a.mask);
    const AdapterConfig& c = core.scenario.adapter;
    CopyText(r.name, sizeof r.name, hostedAdapter ? c.hostedGuid : c.guid);
    CopyText(r.description, sizeof r.description, hostedAdapter ? c.hostedDescription : c.description);
}

NETADDRAPI int __cdecl GetIpInformation(const unsigned char* mac, IpInformationBlock* block)
{
    CoreLock core;
    JournalLine("GetIpInformation").Mac(mac).Out(block).Write();
    if (!mac || !block || !core->present || !core->enabled) return 0;
    const AdapterConfig& c = core->scenario.adapter;
    bool physical = std::memcmp(mac, c.mac.bytes, 6) == 0;
    // The hosted MAC is recognized only while the hosted network is enabled; at other times it is
    // an unknown address and the call returns 0.
    bool hostedAdapter = c.hostedNetwork && core->hosted.enabled && std::memcmp(mac, c.hostedMac.bytes, 6) == 0;
    if (!physical && !hostedAdapter) return 0;
    bool partner = c.hostedNetwork && core->hosted.enabled;
    FillRecord(*core, hostedAdapter, block->adapter[0]);
    // The adapter asked for is in record 0 and its partner in record 1, whichever of the two MACs
    // was given.
    if (partner)
        FillRecord(*core, !hostedAdapter, block->adapter[1]);
    else
        std::memset(&block->adapter[1], 0, sizeof block->adapter[1]);
    return 1;
}
