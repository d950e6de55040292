#pragma once
// What the wrapper's tests share to reach the simulated adapter: a scenario written to the
// temporary folder, and the device seam over the simulation's device object.
#include <windows.h>

#include <string>

#include "sim/include/SimAir.h"
#include "wlanwrap/PelDevice.h"

namespace pel_test {

// Writes `text` to "<temp><stem>_<process id>.ini" and gives the path (one file a test program).
inline std::string WriteScenario(const char* stem, const std::string& text)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + stem + "_" + std::to_string(GetCurrentProcessId()) + ".ini";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

inline HANDLE SimOpen(const char* path)
{
    unsigned device = SimAir_OpenDevice(path);
    return device ? reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(device)) : INVALID_HANDLE_VALUE;
}
inline BOOL SimControl(HANDLE device, DWORD code, void* in, DWORD inLength, void* out, DWORD outLength,
                       DWORD* returned)
{
    unsigned long count = 0;
    int done = SimAir_DeviceControl(static_cast<unsigned>(reinterpret_cast<UINT_PTR>(device)), code, in, inLength, out,
                                    outLength, &count);
    *returned = count;
    return done;
}
inline void SimClose(HANDLE device) { SimAir_CloseDevice(static_cast<unsigned>(reinterpret_cast<UINT_PTR>(device))); }
// The device seam with the simulated adapter's device object behind it.
const PelDeviceCalls kSimDevice = {SimOpen, SimControl, SimClose};

} // namespace pel_test
