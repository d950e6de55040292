/*
 * Builds the device path of the chosen adapter and sends private OIDs to its driver. PelDeviceName
 * has to accept a name first, because the other exports pass PelDevicePath() as their device.
 * Queries are tried once; a set that fails with tries left goes to the retry queue. The path lives
 * in a static buffer that later calls rewrite.
 */
#include "PelOidAccess.h"

#include "PelDevice.h"
#include "PelOidRetryQueue.h"
#include "PelOsCode.h"

#include "base/OsVersion.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kNameField = 256;
char g_adapterName[kNameField];
char g_secondName[kNameField];
char g_devicePath[kNameField];

// A name that fits its field and names a device, not a path elsewhere.
bool IsUsableAdapterName(const char* name)
{
    if (!name) return false;
    const size_t length = strnlen(name, kNameField);
    // Four characters are reserved for the "\\.\" prefix. The longest accepted name has 251, and 4
    // + 251 + the terminating zero is exactly 256.
    if (length == 0 || length >= kNameField - 4) return false;
    return !std::strpbrk(name, "\\/");
}

void CopyField(char (&field)[kNameField], const char* text)
{
    std::memset(field, 0, sizeof field);
    if (text) std::strncpy(field, text, kNameField - 1);
}

} // namespace

const char* PelDevicePath() { return g_devicePath; }

extern "C" const char* PelDeviceName(const char* adapterName, const char* second)
{
    // Cleared before the check, so a rejected name leaves an empty path rather than the previous
    // adapter's.
    std::memset(g_devicePath, 0, sizeof g_devicePath);
    if (!IsUsableAdapterName(adapterName)) {
        std::memset(g_adapterName, 0, sizeof g_adapterName);
        return g_devicePath;
    }
    CopyField(g_adapterName, adapterName);
    CopyField(g_secondName, second);
    std::strcpy(g_devicePath, "\\\\.\\");
    std::strcat(g_devicePath, g_adapterName);
    return g_devicePath;
}

extern "C" int OidQueryInformation(DWORD oid, const char* devicePath, void* buffer, DWORD length, DWORD* returned)
{
    PelOpenDevice device(devicePath);
    if (!device.IsOpen()) return 0;
    return device.Control(oid, buffer, length, returned) ? 1 : 0;
}

extern "C" int OidSetInformation(DWORD oid, const char* devicePath, void* buffer, DWORD length, DWORD* returned,
                                 int tries)
{
    DWORD localReturned = 0;
    DWORD* count = returned ? returned : &localReturned;
    BOOL result = FALSE;
    // The marker distinguishes a set from a query of the same OID: 0x0E01018E becomes 0xFF81018E.
    const DWORD markedOid = oid | kPelOidSetMarker;
    {
        PelOpenDevice device(devicePath);
        if (!device.IsOpen()) return 0;
        // This attempt counts as one of the tries, so 3 leaves 2 for the queue.
        --tries;
        if (g_nPelOsCode == kWrapOsWinXPx64 && length != 0) {
            // 64-bit XP's driver writes into the data of a set: it gets a copy.
            std::vector<unsigned char> copy(static_cast<const unsigned char*>(buffer),
                                            static_cast<const unsigned char*>(buffer) + length);
            result = device.Control(markedOid, copy.data(), length, count);
        } else {
            result = device.Control(markedOid, buffer, length, count);
        }
    }
    if (result) return result;
    if (tries <= 0) return 0;
    // The queue copies the data, so the caller may reuse its buffer. The result is 0 even though a
    // later retry may succeed.
    PelQueueSetRetry(markedOid, buffer, length, *count, tries);
    return 0;
}
