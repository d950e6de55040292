#pragma once
// The adapter's device object, through one seam: opening it and the NDIS control. The
// system's CreateFileA and DeviceIoControl unless a test puts its own device behind it.

#include <windows.h>

struct PelDeviceCalls {
    // INVALID_HANDLE_VALUE when the device cannot be opened.
    HANDLE (*open)(const char* path);
    BOOL (*control)(HANDLE device, DWORD code, void* in, DWORD inLength, void* out, DWORD outLength, DWORD* returned);
    void (*close)(HANDLE device);
};

// Seam for tests: routes the device calls to `calls` (nullptr: the system's again).
void PelSetDeviceCalls(const PelDeviceCalls* calls);
const PelDeviceCalls& PelDevice();

// One opened device for the length of a request.
class PelOpenDevice {
public:
    explicit PelOpenDevice(const char* path) : m_handle(PelDevice().open(path)) {}
    ~PelOpenDevice()
    {
        if (IsOpen()) PelDevice().close(m_handle);
    }
    PelOpenDevice(const PelOpenDevice&) = delete;
    PelOpenDevice& operator=(const PelOpenDevice&) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    // The NDIS global-statistics control with the 4-byte OID as input.
    BOOL Control(DWORD oid, void* buffer, DWORD length, DWORD* returned) const;

private:
    HANDLE m_handle;
};
