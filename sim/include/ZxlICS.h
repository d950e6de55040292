#pragma once
// ZxlICS: the adapter maker's internet-connection-sharing library. Two functions are bound
// by name; the others by ordinal (see ZxlICS.def), under the names below.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One network connection of the computer (ordinal 1).
struct IcsConnectionEntry {
    char connectionName[128]; //   0 as in the network connections folder
    char deviceName[128]; // 128 adapter behind the connection
    uint32_t attributes; // 256 non-zero for a real connection; bits 20-21 both set: not usable
    uint32_t status; // 260 2: connected and usable for sharing
    uint8_t flag; // 264 shown flagged (the connection is shared now)
    uint8_t reserved265[3]; // 265
};
#pragma pack(pop)
static_assert(sizeof(IcsConnectionEntry) == 268, "IcsConnectionEntry is 268 bytes");
static_assert(offsetof(IcsConnectionEntry, deviceName) == 128, "layout");
static_assert(offsetof(IcsConnectionEntry, attributes) == 256, "layout");
static_assert(offsetof(IcsConnectionEntry, status) == 260, "layout");
static_assert(offsetof(IcsConnectionEntry, flag) == 264, "layout");

constexpr int kMaxIcsConnections = 10;

#ifdef SIMAIR_BUILD
#define ZXLICSAPI extern "C" __declspec(dllexport)
#else
#define ZXLICSAPI extern "C" __declspec(dllimport)
#endif

// By name.
ZXLICSAPI int __cdecl CheckICS(void); // TRUE when the sharing service is ready
// The fastest connected connection: device name and connection name, 128 bytes each.
ZXLICSAPI int __cdecl Get_Hi_Speed_Adapter(char* deviceName, char* connectionName);

// By ordinal (the names exist only in the import library).
// @1: the connections of the computer, at most kMaxIcsConnections (no capacity is passed).
ZXLICSAPI int __cdecl ZxlIcs_GetConnectionList(const char* privateAdapter, IcsConnectionEntry* entries, int* count,
                                               int uiType);
// @2: enable 1 shares publicName to privateName (a connection name or an adapter "{GUID}");
// enable 0 ends that sharing.
ZXLICSAPI int __cdecl ZxlIcs_SetSharing(int enable, const char* privateName, const char* publicName);
// @3: the current sharing: enabled flag, private name (50 bytes), public name (128 bytes).
ZXLICSAPI int __cdecl ZxlIcs_QuerySharing(int* enabled, char* privateName, char* publicName);
// @4: the default public connection name (the remembered one, else the first connected
// wired connection).
ZXLICSAPI int __cdecl ZxlIcs_GetDefaultPublicName(char* buffer, int size);
// @5: remember the shared public connection; an empty text forgets it.
ZXLICSAPI int __cdecl ZxlIcs_RememberPublicConnection(const char* name);
// @7 (settled here): re-reads the sharing configuration after a change; no arguments.
ZXLICSAPI int __cdecl ZxlIcs_RefreshSharing(void);
// @8 (settled here): forgets cached connection data before an address change; no arguments.
ZXLICSAPI int __cdecl ZxlIcs_ResetConnections(void);
