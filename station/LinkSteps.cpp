/*
 * Turns a profile record and registry settings into driver calls and into byte blocks for driver
 * requests. The block builders only fill memory and leave the sending to their caller, while the
 * Apply functions call the driver at once. Registry lists are gathered in full first and then
 * handed over in one call with their entry count. Nothing is kept between calls, so each run reads
 * its settings afresh.
 */
#include "station/LinkSteps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "station/ProfileStore.h"

namespace {

constexpr int kMaxListEntries = 255; // the driver takes list lengths as one byte
constexpr size_t kMaxSsidBytes = 32; // the SSID field of a record may lack its terminator

void ApplyMacFilterType()
{
    CRegKey key;
    char text[6] = {};
    ULONG chars = sizeof text;
    // Stays 0 when the key or the value can't be read, and that 0 is still sent to the driver.
    int type = 0;
    if (key.Open(HKEY_LOCAL_MACHINE, GetAdapterSettingsKey(), KEY_READ) == ERROR_SUCCESS &&
        key.QueryStringValue("LOCKED_STA_Type", text, &chars) == ERROR_SUCCESS)
        type = std::atoi(text);
    ZX_Set_Filter_Type(type);
}

void ApplyMacFilterList()
{
    // The first call only counts, the second fills the buffer. With 300 entries the count is cut
    // to 255, which still fits the byte cast below.
    const int count = std::min(ReadMeshFilterList(nullptr, 0), kMaxListEntries);
    if (count <= 0) return;
    std::vector<BYTE> addresses(6 * static_cast<size_t>(count) + 1, 0);
    const int read = ReadMeshFilterList(addresses.data(), count);
    ZX_SetFILTER_STA_ADDRESS(addresses.data(), static_cast<unsigned char>(read));
}

void ApplyLockedStations()
{
    std::vector<BYTE> addresses;
    BYTE entry[6];
    // Entries are numbered from 1 and the first missing number ends the list: with 1, 2 and 4
    // stored, two addresses (12 bytes, 12 / 6 = 2) are sent.
    for (int n = 1; n <= kMaxListEntries && ReadLockedStaEntry(n, entry); ++n)
        addresses.insert(addresses.end(), entry, entry + sizeof entry);
    if (!addresses.empty())
        ZX_SetLOCKED_STA_ADDRESS(addresses.data(), static_cast<unsigned char>(addresses.size() / 6));
}

void ApplyHiddenSsid() { ZX_SetIsHidden_SSID(ReadHiddenSsid() ? 1 : 0); }

void ApplyStationDataRates()
{
    std::vector<BYTE> rates;
    BYTE entry[8];
    for (int n = 1; n <= kMaxListEntries && ReadDataRateStaEntry(n, entry); ++n)
        rates.insert(rates.end(), entry, entry + sizeof entry);
    // Eight bytes per station here, so three entries make 24 bytes and a count of 3.
    if (!rates.empty()) ZX_SetDATA_RATE_STA(rates.data(), static_cast<unsigned char>(rates.size() / 8));
}

} // namespace

PskConnectRequest BuildWpaKeyBlock(const ProfileRecord& record, bool wpa2)
{
    PskConnectRequest block;
    std::memset(&block, 0, sizeof block);
    const size_t ssidLength = strnlen(record.szSsid, kMaxSsidBytes);
    block.ssidLength = static_cast<uint32_t>(ssidLength);
    std::memcpy(block.ssid, record.szSsid, ssidLength);
    std::memcpy(block.bssid, record.bssid, sizeof block.bssid);
    block.keyLength = sizeof block.pmk;
    std::memcpy(block.pmk, record.pmk, sizeof block.pmk);
    block.isWpa2 = wpa2 ? 1 : 0;
    return block;
}

void FillAdhocKeyBuffer(const ProfileRecord& record, size_t offset, unsigned char (&buffer)[kAdhocKeyBufferSize])
{
    std::memset(buffer, 0, sizeof buffer);
    NdisAddKey key;
    std::memset(&key, 0, sizeof key);
    key.length = 71;
    key.keyIndex = 0;
    key.keyLength = sizeof key.keyMaterial;
    std::memset(key.bssid, 0xFF, sizeof key.bssid);
    std::memcpy(key.keyMaterial, record.pmk, sizeof key.keyMaterial);
    // An offset that leaves no room for the structure gives an all-zero buffer, and the caller
    // isn't told.
    if (offset + sizeof key <= sizeof buffer) std::memcpy(buffer + offset, &key, sizeof key);
}

AdhocGroupKeyBlock BuildAdhocGroupKeyBlock(const ProfileRecord& record)
{
    unsigned char buffer[kAdhocKeyBufferSize];
    FillAdhocKeyBuffer(record, 8, buffer);
    AdhocGroupKeyBlock block;
    // Equal sizes let the copy fill the whole block, which isn't initialised otherwise.
    static_assert(sizeof block == sizeof buffer, "one buffer size");
    std::memcpy(&block, buffer, sizeof block);
    return block;
}

bool ReadHiddenSsid()
{
    char text[10] = {};
    DWORD size = sizeof text;
    ReadAppRegString(kAppRegKey, "Hidden_SSID", text, &size);
    // The number counts, not the spelling: "01" hides the SSID too, "10" doesn't.
    return text[0] != '\0' && std::atoi(text) == 1;
}

void WriteHiddenSsid(bool hidden) { WriteAppRegString(kAppRegKey, "Hidden_SSID", hidden ? "1" : "0"); }

void ApplyAccessPointLists()
{
    ApplyMacFilterType();
    ApplyMacFilterList();
    ApplyLockedStations();
    ApplyHiddenSsid();
    ApplyStationDataRates();
}

void ApplyPowerSaveAndRates()
{
    ZX_SetPowerSaveMode(ZX_GetPowerSaveMode());
    int automatic = 0, rate1 = 0, rate2 = 0, rate5 = 0, rate11 = 0;
    ZX_GetRates(&automatic, &rate1, &rate2, &rate5, &rate11);
    // Any non-zero automatic flag becomes 1; the four rates go back as they were read.
    ZX_SetRates(automatic != 0 ? 1 : 0, rate1, rate2, rate5, rate11);
}

void ApplyRadioDefaults()
{
    ApplyPowerSaveAndRates();
    ZX_SetPreambleMode(ZX_GetPreambleMode());
}

void FillDisconnectSsid(char (&ssid)[kDisconnectSsidSize])
{
    // Index 0 gives 1, 15 gives 16, 16 gives 1 again and 31 gives 16. No byte before the last is
    // NUL, so the text has the full 32 characters.
    for (int i = 0; i < kDisconnectSsidSize - 1; ++i) ssid[i] = static_cast<char>(1 + i % 16);
    ssid[kDisconnectSsidSize - 1] = '\0';
}

// keyIndex must be 0 to 3, as it indexes the record's key arrays directly. For 2 the calls are
// default 2, keys 0, 1, 2, 3, key 2 again, default 2.
void ApplyWepKeys(const ProfileRecord& record, int keyIndex)
{
    ZX_SetDefaultKeyID(keyIndex);
    for (int i = 0; i < 4; ++i) ZX_SetWEPKey(i, record.wWepKeyLength[i], record.wepKey[i]);
    ZX_SetWEPKey(keyIndex, record.wWepKeyLength[keyIndex], record.wepKey[keyIndex]);
    ZX_SetDefaultKeyID(keyIndex);
    DbgLogNumber("ZX_SetDefaultKeyID nDefaultKeyID", keyIndex);
}
