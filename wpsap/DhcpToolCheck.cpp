/*
 * Decides whether the DHCP tool has to be started for the access point, and starts it.
 * ReadDhcpToolFacts collects the setting, the process count, the driver state and the adapter's
 * address; ShouldStartDhcpTool judges them without asking the system, and StartDhcpToolWhenServing
 * joins the two.
 */
#include "DhcpToolCheck.h"

#include <cstring>

#include "SoftApWorker.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/ProcessCount.h"
#include "base/TraceLog.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/ZxlLib.h"

namespace {

const char kDoIcsValue[] = "DoICS";
const char kDhcpToolProcessPrefix[] = "dododod.exe";

// Replaceable through SetDhcpToolCounter, which returns the previous counter so that a caller can
// put it back; null restores CountProcessesByName.
DhcpToolCounter g_countTools = CountProcessesByName;

bool SameTextAnyCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && _stricmp(a.c_str(), b) == 0;
}

std::string AdapterFirstAddress()
{
    unsigned char mac[50] = {};
    ZX_GetMacAddress(mac);
    IpInformationBlock block;
    std::memset(&block, 0, sizeof block);
    if (!GetIpInformation(mac, &block)) return std::string();
    const char* address = block.adapter[0].address;
    // The length is bounded by the field, in case the address fills it without an ending null.
    return std::string(address, strnlen(address, sizeof block.adapter[0].address));
}

} // namespace

bool ShouldStartDhcpTool(const DhcpToolFacts& facts)
{
    // An empty setting counts as yes; otherwise only "1" does, so "0" keeps the tool from
    // starting.
    const bool wanted = facts.doIcs.empty() || facts.doIcs == "1";
    return wanted && facts.toolsRunning < 1 && SameTextAnyCase(facts.adapterAddress, kSoftApServingAddress) &&
           facts.driverInitialized;
}

DhcpToolCounter SetDhcpToolCounter(DhcpToolCounter counter)
{
    const DhcpToolCounter previous = g_countTools;
    g_countTools = counter ? counter : CountProcessesByName;
    return previous;
}

DhcpToolFacts ReadDhcpToolFacts()
{
    DhcpToolFacts facts;
    facts.doIcs = static_cast<const char*>(ReadAppRegText(kDoIcsValue));
    facts.toolsRunning = g_countTools(kDhcpToolProcessPrefix);
    facts.driverInitialized = bProtocolDriverInitialized != 0;
    // The address library is asked only while the driver runs.
    if (facts.driverInitialized) facts.adapterAddress = AdapterFirstAddress();
    return facts;
}

bool StartDhcpToolWhenServing()
{
    if (!ShouldStartDhcpTool(ReadDhcpToolFacts())) return false;
    DbgLogText("Sharing page: the DHCP tool is not running for the access point; starting it");
    RunDhcpTool("-v");
    return true;
}
