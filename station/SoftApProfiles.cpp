// Windows Sockets (gethostname) must come before <windows.h>.
#include <winsock2.h>

#include "station/SoftApProfiles.h"

#include <cstdio>
#include <cstring>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/WorkerGlobals.h"
#include "classlib/CRegKey.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"

namespace {

// UI type 1 keeps its soft-AP profile as SPProfile with a MAC-derived SSID; UI type 2
// only refuses Big5 SSIDs.
bool IsSoftApUi() { return g_nUIType == kUiTypeHiddenCompanion; }

bool IsStationUi() { return g_nUIType == kUiTypeCompanion; }

constexpr int kWindows2000 = 103;
constexpr size_t kMaxSsidChars = 32;
constexpr char kComputerNameKey[] = "System\\CurrentControlSet\\Control\\ComputerName\\ComputerName";

// Any failure, such as Winsock not having been started, gives an empty text and false.
bool SystemHostName(char* buffer, int size)
{
    buffer[0] = '\0';
    if (gethostname(buffer, size) != 0) {
        buffer[0] = '\0';
        return false;
    }
    buffer[size - 1] = '\0';
    return true;
}

bool RegistryComputerName(char* buffer, int size)
{
    return ReadComputerNameFromRegistry(buffer, static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

// The readers in use. The setters below put the system's reader in place of null, so the builders
// call them without a check.
MachineNameReader g_hostNameReader = SystemHostName;
MachineNameReader g_computerNameReader = RegistryComputerName;

// Zeroes the field and copies at most `limit` characters of text into it.
template <size_t N>
void SetText(char (&field)[N], const char* text, size_t limit = N - 1)
{
    std::memset(field, 0, N);
    // A limit below the field size is used as it is, otherwise one byte is kept for the
    // terminator. For a 36-byte SSID field and limit 32, at least four zero bytes follow the text.
    std::memcpy(field, text, strnlen(text, limit < N ? limit : N - 1));
}

// Writes text into a 36-byte SSID field, cut to 32 characters.
void SetSsid(char (&field)[36], const char* text) { SetText(field, text, kMaxSsidChars); }

void SetOpenAccessPointFlags(ProfileRecord& record)
{
    // Cleared before the infrastructure flag is set, so that flag survives whatever the mask
    // covers.
    record.dwFlags &= ~ProfileFlags::OpenNetworkClearMask;
    record.dwFlags |= ProfileFlags::Infrastructure;
}

// Any type outside 2..4 gets "MP", including 0 for no role; SaveMeshProfile therefore checks the
// range itself before adding a suffix.
const char* MeshRoleSuffix(int meshType)
{
    switch (meshType) {
    case 2:
        return "MAP";
    case 3:
        return "MPP";
    case 4:
        return "MSTA";
    default:
        return "MP";
    }
}

} // namespace

MachineNameReader SetHostNameReader(MachineNameReader reader)
{
    MachineNameReader previous = g_hostNameReader;
    g_hostNameReader = reader ? reader : SystemHostName;
    return previous;
}

MachineNameReader SetComputerNameReader(MachineNameReader reader)
{
    MachineNameReader previous = g_computerNameReader;
    g_computerNameReader = reader ? reader : RegistryComputerName;
    return previous;
}

LONG ReadComputerNameFromRegistry(char* buffer, DWORD size)
{
    if (buffer == nullptr || size == 0) return ERROR_INVALID_PARAMETER;
    buffer[0] = '\0';
    CRegKey key;
    LONG result = key.Open(HKEY_LOCAL_MACHINE, kComputerNameKey, KEY_READ);
    if (result != ERROR_SUCCESS) return result;
    // In: the buffer's size; out: the length read. The last byte is forced to zero below because
    // registry text need not be terminated.
    ULONG chars = size;
    result = key.QueryStringValue("ComputerName", buffer, &chars);
    if (result != ERROR_SUCCESS) buffer[0] = '\0';
    buffer[size - 1] = '\0';
    return result;
}

void SetMacDerivedSsid(ProfileRecord& record)
{
    char mac[32] = {};
    ZX_GetMacAddressString(mac);
    mac[sizeof mac - 1] = '\0';
    char ssid[64] = {};
    // A MAC text of six characters or fewer counts as missing and leaves the SSID empty. Twelve
    // characters give 7 + 12 + 3 = 22, well inside the 32 allowed.
    if (std::strlen(mac) > 6) std::snprintf(ssid, sizeof ssid, "Trelvo_%s_SP", mac);
    SetSsid(record.szSsid, ssid);
}

void BuildDefaultApProfile(ProfileRecord* out)
{
    std::memset(out, 0, sizeof *out);
    SetText(out->szProfileName, kXpEdition ? kXpSoftApProfileValue : g_szSoftApProfileName);
    if (IsSoftApUi()) {
        SetMacDerivedSsid(*out);
        out->wChannel = kProfileChannelAuto;
    } else {
        char name[256] = {};
        if (g_nOSVersion >= kWindows2000)
            g_hostNameReader(name, sizeof name);
        else
            g_computerNameReader(name, sizeof name);
        name[sizeof name - 1] = '\0';
        char ssid[300] = {};
        // The suffix is added before the cut to 32 characters, so a long name loses it: 31
        // characters keep only the underscore.
        std::snprintf(ssid, sizeof ssid, "%s_AP", name);
        SetSsid(out->szSsid, ssid);
    }
    // The record was zeroed above, so this gives channel 1 to the profiles that did not choose the
    // automatic channel.
    if (out->wChannel == 0) out->wChannel = 1;
    SetOpenAccessPointFlags(*out);
    SaveDefaultApProfile(out);
}

bool SsidContainsBig5Char(const ProfileRecord& record)
{
    // One byte longer than the field, so the text ends even when the field is full.
    char ssid[sizeof record.szSsid + 1] = {};
    std::memcpy(ssid, record.szSsid, sizeof record.szSsid);
    return ContainsBig5Char(ssid) != 0;
}

void LoadOrBuildApProfile(const char* valueName, ProfileRecord* out)
{
    if (!ReadProfileValue(valueName, nullptr, out)) {
        BuildDefaultApProfile(out);
    } else if (IsSoftApUi() || (IsStationUi() && SsidContainsBig5Char(*out))) {
        SetMacDerivedSsid(*out);
        // Cleared before saving so that the stored copy loses the bit too; the line at the end
        // clears it only in the caller's record.
        out->dwFlags &= ~ProfileFlags::Ieee8021x;
        SaveDefaultApProfile(out);
    }
    out->dwFlags &= ~ProfileFlags::Ieee8021x;
}

void GetMeshProfile(ProfileRecord* out)
{
    // Leaves *out untouched, so the caller must have given it a usable content beforehand.
    if (!bProtocolDriverInitialized) return;
    const char* valueName = MeshProfileValueName(g_nMeshType);
    if (ReadProfileValue(valueName, nullptr, out)) return;
    std::memset(out, 0, sizeof *out);
    // Only provisional: SaveMeshProfile replaces this name with the role's display name.
    SetText(out->szProfileName, valueName);
    char computer[256] = {};
    g_computerNameReader(computer, sizeof computer);
    computer[sizeof computer - 1] = '\0';
    char ssid[300] = {};
    std::snprintf(ssid, sizeof ssid, "%s_%s", computer, MeshRoleSuffix(g_nMeshType));
    SetSsid(out->szMeshId, ssid);
    SetSsid(out->szSsid, ssid);
    out->wChannel = 1;
    SetOpenAccessPointFlags(*out);
    SaveMeshProfile(out);
}

// Changes the caller's record as well as the stored value: whatever name it held is overwritten.
void SaveMeshProfile(ProfileRecord* record)
{
    std::memset(record->szProfileName, 0, sizeof record->szProfileName);
    if (g_nMeshType >= 1 && g_nMeshType <= 4)
        std::snprintf(record->szProfileName, sizeof record->szProfileName, "Mesh Mode (%s)",
                      MeshRoleSuffix(g_nMeshType));
    else
        std::strcpy(record->szProfileName, "Mesh Mode");
    WriteSingleProfileValue(MeshProfileValueName(g_nMeshType), record);
}

void SetSoftApConnection(ProfileRecord record)
{
    char ssid[sizeof record.szSsid + 1] = {};
    char key[sizeof record.szKeyText + 1] = {};
    std::memcpy(ssid, record.szSsid, strnlen(record.szSsid, sizeof record.szSsid));
    std::memcpy(key, record.szKeyText, strnlen(record.szKeyText, sizeof record.szKeyText));
    // The length is capped at the field's size, but the hex flag below compares the stored length
    // itself: 64 sets it, a 63-character passphrase does not.
    const uint32_t length = record.dwKeyTextLength < sizeof record.szKeyText ? record.dwKeyTextLength
                                                                             : static_cast<uint32_t>(sizeof record.szKeyText);
    ZX_ACM_SoftAP_Set_connection(ssid, key, static_cast<int>(length), record.dwKeyTextLength == kKeyTextHexLength ? 1 : 0);
    // A plain memset of a buffer about to go out of scope may be optimised away; this call is not.
    SecureZeroMemory(key, sizeof key);
}

void SetDefaultApSsid(const char* ssid)
{
    ProfileRecord record;
    GetDefaultApProfile(&record);
    // A null or empty text changes nothing here, yet the profile is still linked and stored.
    if (ssid != nullptr && ssid[0] != '\0') SetSsid(record.szSsid, ssid);
    StartLinkProfile(&record, 1, g_szSoftApProfileName);
    SaveDefaultApProfile(&record);
}

int IsBig5CharPair(char lead, char trail)
{
    // Compared as unsigned: where char is signed, 0xA4 would be -92 and fail every range test.
    const unsigned char l = static_cast<unsigned char>(lead);
    const unsigned char t = static_cast<unsigned char>(trail);
    // A lead byte of 0xA1..0xF9 needs a trail byte of 0x40..0x7F or 0xA1..0xFE: A4 40 gives 1, A4
    // 80 gives 0.
    return l >= 0xA1 && l <= 0xF9 && ((t >= 0x40 && t <= 0x7F) || (t >= 0xA1 && t <= 0xFE)) ? 1 : 0;
}

int ContainsBig5Char(const char* text)
{
    if (text == nullptr) return 0;
    // Moves one byte at a time, so a pair is found at any offset: in 41 A4 A4 the first step fails
    // and the second matches. An empty text stops before its second byte is read.
    for (size_t i = 0; text[i] != '\0' && text[i + 1] != '\0'; ++i) {
        if (IsBig5CharPair(text[i], text[i + 1])) return 1;
    }
    return 0;
}
