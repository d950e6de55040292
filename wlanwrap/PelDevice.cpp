/*
 * Sends NDIS statistics requests to an adapter's device through a replaceable table of three
 * calls. PelOpenDevice opens, controls and closes through whichever table is current, so tables
 * should be swapped only while no device is open; otherwise a handle is closed by calls that did
 * not open it.
 */
#include "PelDevice.h"

namespace {

constexpr DWORD kIoctlNdisQueryGlobalStats = 0x170002;

HANDLE SystemOpen(const char* path)
{
    // No access rights are needed for the statistics control; the template handle is the
    // driver interface's documented "none".
    return ::CreateFileA(path, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, INVALID_HANDLE_VALUE);
}

BOOL SystemControl(HANDLE device, DWORD code, void* in, DWORD inLength, void* out, DWORD outLength, DWORD* returned)
{
    return ::DeviceIoControl(device, code, in, inLength, out, outLength, returned, nullptr);
}

void SystemClose(HANDLE device) { ::CloseHandle(device); }

const PelDeviceCalls kSystemDevice = {SystemOpen, SystemControl, SystemClose};
const PelDeviceCalls* g_device = &kSystemDevice;

} // namespace

void PelSetDeviceCalls(const PelDeviceCalls* calls) { g_device = calls ? calls : &kSystemDevice; }

const PelDeviceCalls& PelDevice() { return *g_device; }

BOOL PelOpenDevice::Control(DWORD oid, void* buffer, DWORD length, DWORD* returned) const
{
    // DeviceIoControl without an OVERLAPPED needs somewhere to put the byte count.
    DWORD localReturned = 0;
    DWORD* count = returned ? returned : &localReturned;
    *count = 0;
    return PelDevice().control(m_handle, kIoctlNdisQueryGlobalStats, &oid, sizeof oid, buffer, length, count);
}
