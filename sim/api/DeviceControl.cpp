// The adapter's device object as a program sees it through CreateFileA and DeviceIoControl:
// "\\.\" + the adapter's GUID, opened while the adapter is plugged in and enabled, taking the
// NDIS global-statistics control with a 4-byte OID. A set carries the marker 0xFF800000 in its
// OID; the one private query answered is the supported PHY types.

#include "../core/Journal.h"
#include "../core/SimCore.h"

#include "../include/SimAir.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kQueryGlobalStats = 0x170002;
constexpr unsigned long kSetMarker = 0xFF800000;
constexpr unsigned long kOidSupportedPhyTypes = 0x0D010326;
constexpr unsigned kOpenDevice = 0xD3A1;

// Requests still to fail (SimAir_FailDeviceRequests); guarded by the core lock.
int g_failingRequests = 0;

bool TakeInjectedFailure()
{
    if (g_failingRequests <= 0) return false;
    --g_failingRequests;
    return true;
}

std::string HexBytes(const void* data, unsigned long length)
{
    std::string text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    char two[4];
    for (unsigned long i = 0; bytes && i < length; ++i) {
        std::snprintf(two, sizeof two, i ? " %02X" : "%02X", bytes[i]);
        text += two;
    }
    return "{" + text + "}";
}

// DOT11_PHY_TYPE values of the adapter's wireless modes, one per kind.
std::vector<unsigned long> PhyTypes(int modes)
{
    std::vector<unsigned long> types;
    if (modes & kModeA) types.push_back(4); // OFDM
    if (modes & kModeB) types.push_back(5); // HR-DSSS
    if (modes & kModeG) types.push_back(6); // ERP
    if (modes & (kModeN24 | kModeN5)) types.push_back(7); // HT
    return types;
}

} // namespace

SIMAIRAPI unsigned __cdecl SimAir_OpenDevice(const char* path)
{
    CoreLock core;
    JournalLine("Device_Open").Text(path ? path : "").Write();
    if (!path || !core->present || !core->enabled) return 0;
    std::string expected = "\\\\.\\" + core->scenario.adapter.guid;
    return _stricmp(path, expected.c_str()) == 0 ? kOpenDevice : 0;
}

SIMAIRAPI int __cdecl SimAir_DeviceControl(unsigned device, unsigned long code, const void* in, unsigned long inLength,
                                           void* out, unsigned long outLength, unsigned long* returned)
{
    CoreLock core;
    unsigned long oid = in && inLength >= 4 ? *static_cast<const unsigned long*>(in) : 0;
    const bool set = (oid & kSetMarker) == kSetMarker;
    if (set)
        JournalLine("Device_Set").Hex(oid).Raw(HexBytes(out, outLength)).Int(outLength).Write();
    else
        JournalLine("Device_Query").Hex(oid).Int(outLength).Write();
    if (returned) *returned = 0;
    if (device != kOpenDevice || code != kQueryGlobalStats || inLength < 4 || !core->present) return 0;
    if (TakeInjectedFailure()) return 0;
    if (set) {
        if (returned) *returned = outLength;
        return 1;
    }
    if (oid != kOidSupportedPhyTypes) return 0;
    std::vector<unsigned long> types = PhyTypes(core->scenario.adapter.supportedModes);
    std::vector<unsigned long> answer(1, static_cast<unsigned long>(types.size()));
    answer.insert(answer.end(), types.begin(), types.end());
    const unsigned long bytes = static_cast<unsigned long>(answer.size() * sizeof(unsigned long));
    if (!out || outLength < bytes) return 0;
    std::memcpy(out, answer.data(), bytes);
    if (returned) *returned = bytes;
    return 1;
}

SIMAIRAPI void __cdecl SimAir_CloseDevice(unsigned device)
{
    CoreLock core;
    JournalLine("Device_Close").Int(device).Write();
}

SIMAIRAPI void __cdecl SimAir_FailDeviceRequests(int count)
{
    CoreLock core;
    g_failingRequests = count;
}
