/*
 * Wraps the sharing and address libraries for the workers. The sharing pair lives in globals:
 * QuerySharingPair fills them and SwitchSharingOffForPair hands the same names back, so the query
 * has to come first. The address functions read a block of adapter records by MAC address, and
 * ReturnToDhcpFromSoftApAddress repeats its request until that block shows another address.
 */
#include "SharingSteps.h"

#include <cstring>

#include "WorkerStop.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"

namespace {

constexpr int kDhcpTries = 5;
constexpr DWORD kDhcpWaitMs = 2000;
constexpr char kVirtualWifiPrefix[] = "Virtual WiFi";

// A text field of a record, bounded by the field even when the library wrote no terminator.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

} // namespace

bool QuerySharingPair()
{
    std::memset(g_szIcsPrivateName, 0, sizeof g_szIcsPrivateName);
    std::memset(g_szIcsPublicName, 0, sizeof g_szIcsPublicName);
    // Only the low byte of the answer counts; higher bits are ignored.
    const bool answer = (ZxlIcs_QuerySharing(&g_nIcsEnabled, g_szIcsPrivateName, g_szIcsPublicName) & 0xFF) != 0;
    g_szIcsPrivateName[sizeof g_szIcsPrivateName - 1] = 0;
    g_szIcsPublicName[sizeof g_szIcsPublicName - 1] = 0;
    return answer;
}

bool SwitchSharingOffForPair()
{
    // Cleared before the call, so it reads 0 whatever the library answers.
    g_nIcsEnabled = 0;
    return (ZxlIcs_SetSharing(0, g_szIcsPrivateName, g_szIcsPublicName) & 0xFF) != 0;
}

CString CurrentAddressOf(const IpInformationBlock& block, int osVersion)
{
    const CString description = FieldText(block.adapter[0].description);
    // Compares the first 12 characters only, so any ending after the prefix matches.
    if (osVersion >= kOsWin7X86 && std::strncmp(description, kVirtualWifiPrefix, sizeof kVirtualWifiPrefix - 1) == 0)
        return FieldText(block.adapter[1].address);
    return FieldText(block.adapter[0].address);
}

bool ReadAdapterAddressBlock(IpInformationBlock* block)
{
    std::memset(block, 0, sizeof *block);
    unsigned char mac[32] = {};
    ZX_GetMacAddress(mac);
    return (GetIpInformation(mac, block) & 0xFF) != 0;
}

CString ReadAdapterAddress()
{
    IpInformationBlock block;
    if (!ReadAdapterAddressBlock(&block)) return CString();
    return FieldText(block.adapter[0].address);
}

bool ReturnToDhcpFromSoftApAddress(const BYTE* stop)
{
    // Stands in for a null stop pointer, so that the wait below always has a flag to read.
    static const BYTE kNever = 0;
    const BYTE& stopFlag = stop ? *stop : kNever;
    // Starts as the soft-AP address so that the loop is entered without a first read.
    CString current = kSoftApAddress;
    for (int tries = kDhcpTries; current.CompareNoCase(kSoftApAddress) == 0 && tries > 0; --tries) {
        ZX_SetNicTcpipAddr(g_szAdapterName, 1, "", "", "", "");
        if (SleepUnlessStopped(stopFlag, kDhcpWaitMs)) return false;
        IpInformationBlock block;
        ReadAdapterAddressBlock(&block);
        current = CurrentAddressOf(block, g_nOSVersion);
    }
    // True means only that no stop came: after five rounds, about 10 s, the address may still be
    // the soft-AP one.
    return true;
}
