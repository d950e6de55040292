#pragma once
#include <windows.h>

#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"

// Steps of a driver link that both editions' link engines take in the same way. Each one
// programs the adapter through the driver-access library and checks no result (the next
// link programs everything again).

// The WPA key block of request kZxRequestSetPsk: SSID (at most 32 bytes), BSSID, key length
// 32, the PMK and the WPA2 byte; the bytes without meaning are zero.
PskConnectRequest BuildWpaKeyBlock(const ProfileRecord& record, bool wpa2);

// The 1000-byte buffer of OID_802_11_ADD_KEY for an ad hoc WPA-None cell: zeroed, then the
// add-key structure (length 71, key index 0, broadcast BSSID, the PMK as a 32-byte key) at
// `offset`: 8 for the main edition and the XP edition's legacy path, 0 for the XP edition.
enum { kAdhocKeyBufferSize = 1000 };
void FillAdhocKeyBuffer(const ProfileRecord& record, size_t offset, unsigned char (&buffer)[kAdhocKeyBufferSize]);
// The same with the structure 8 bytes in, as the block type of the main edition.
AdhocGroupKeyBlock BuildAdhocGroupKeyBlock(const ProfileRecord& record);

// Access-point state: the registry's filter type and list, locked stations, hidden SSID and
// per-station data rates.
void ApplyAccessPointLists();

// The access point's "Hide SSID" choice, the registry value Hidden_SSID: "1" hides the SSID
// (read as a decimal number), anything else or nothing shows it. Written as "1" or "0".
bool ReadHiddenSsid();
void WriteHiddenSsid(bool hidden);

// The adapter's own power-save mode and rates (automatic as 0 or 1), set again.
void ApplyPowerSaveAndRates();
// The same, and the adapter's own preamble.
void ApplyRadioDefaults();

// An SSID no network uses (1 to 16, 1 to 16, NUL): setting it drops the current link.
enum { kDisconnectSsidSize = 33 };
void FillDisconnectSsid(char (&ssid)[kDisconnectSsidSize]);

// The WEP key sequence: default key, the four keys, the default key once more, default key.
void ApplyWepKeys(const ProfileRecord& record, int keyIndex);
