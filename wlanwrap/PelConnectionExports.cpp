// Queries of the current connection and the interface, disconnect and scan.

#include <windows.h>
#include <wlanapi.h>

#include <cstring>

#include "PelInterfaceQuery.h"

namespace {

// The exports' own numbering: ad hoc is 0 here, while DOT11_BSS_TYPE has 2 for an independent
// network.
enum NetworkTypeAnswer { kAdhoc = 0, kInfrastructure = 1 };

} // namespace

// Clears the 6 bytes before asking, so without an answer the caller reads an all-zero address next
// to the error code.
extern "C" DWORD PelGetAssociateAttriBSSID(BYTE* out)
{
    std::memset(out, 0, 6);
    PelQueried connection(wlan_intf_opcode_current_connection);
    if (const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>())
        std::memcpy(out, c->wlanAssociationAttributes.dot11Bssid, 6);
    return connection.Error();
}

extern "C" DWORD PelGetAssociateAttriSSID(DOT11_SSID* out)
{
    std::memset(out, 0, sizeof *out);
    PelQueried connection(wlan_intf_opcode_current_connection);
    if (const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>()) {
        const DOT11_SSID& ssid = c->wlanAssociationAttributes.dot11Ssid;
        // Keeps the copy inside the 32-byte field whatever length is reported. A full 32-byte SSID
        // has no NUL, so the caller must use the length.
        out->uSSIDLength = ssid.uSSIDLength <= DOT11_SSID_MAX_LENGTH ? ssid.uSSIDLength : DOT11_SSID_MAX_LENGTH;
        std::memcpy(out->ucSSID, ssid.ucSSID, out->uSSIDLength);
    }
    return connection.Error();
}

// Writes the service's own algorithm number, for example 7 for WPA2-PSK. Without an answer the
// caller's value stays untouched, so the returned code has to be checked first.
extern "C" DWORD PelGetAssociateAuthType(int* out)
{
    PelQueried connection(wlan_intf_opcode_current_connection);
    if (const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>())
        *out = static_cast<int>(c->wlanSecurityAttributes.dot11AuthAlgorithm);
    return connection.Error();
}

// Gives the service's WLAN_CONNECTION_MODE number. Its values 0 to 3 match PelConnectionMode, so
// they can be compared with the mode of a connect request. The output is left alone without an
// answer.
extern "C" DWORD PelGetAssociateConnectionMode(int* out)
{
    PelQueried connection(wlan_intf_opcode_current_connection);
    if (const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>()) *out = static_cast<int>(c->wlanConnectionMode);
    return connection.Error();
}

// Gives the service's cipher number, for example 4 for AES-CCMP, and leaves the output alone
// without an answer.
extern "C" DWORD PelGetAssociateEncrypType(int* out)
{
    PelQueried connection(wlan_intf_opcode_current_connection);
    if (const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>())
        *out = static_cast<int>(c->wlanSecurityAttributes.dot11CipherAlgorithm);
    return connection.Error();
}

extern "C" DWORD PelGetAssociateNetworkType(int* out)
{
    PelQueried connection(wlan_intf_opcode_current_connection);
    const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>();
    // Without an answer the network counts as infrastructure.
    const DOT11_BSS_TYPE type = c ? c->wlanAssociationAttributes.dot11BssType : dot11_BSS_type_infrastructure;
    // A type that is neither of these nor independent writes nothing, so the caller's value stays.
    if (type == dot11_BSS_type_infrastructure || type == dot11_BSS_type_any)
        *out = kInfrastructure;
    else if (type == dot11_BSS_type_independent)
        *out = kAdhoc;
    return connection.Error();
}

// The output is written only when the service answers with a channel number.
extern "C" DWORD PelGetCurrChannel(int* out)
{
    PelQueried channel(wlan_intf_opcode_channel_number);
    if (const auto* number = channel.As<ULONG>()) *out = static_cast<int>(*number);
    return channel.Error();
}

// A failed query and an interface that is not connected both write 0; the returned code tells them
// apart. Steps on the way, such as associating or authenticating, also count as not connected.
extern "C" DWORD PelIsConnect(int* out)
{
    PelQueried state(wlan_intf_opcode_interface_state);
    const auto* s = state.As<WLAN_INTERFACE_STATE>();
    *out = s && *s == wlan_interface_state_connected ? 1 : 0;
    return state.Error();
}

// Returns -1 when the interface is not connected or its state cannot be read, and then leaves the
// buffer alone. Otherwise the result is the code of the connection query, 0 on success.
extern "C" int PelGetWZCCurrentProfileName(char* out)
{
    constexpr int kNotConnected = -1;
    constexpr int kNameField = 256; // the caller's buffer, NUL included
    {
        // The inner scope ends this query object before the second query starts.
        PelQueried state(wlan_intf_opcode_interface_state);
        const auto* s = state.As<WLAN_INTERFACE_STATE>();
        if (!s || *s != wlan_interface_state_connected) return kNotConnected;
    }
    PelQueried connection(wlan_intf_opcode_current_connection);
    if (const auto* c = connection.As<WLAN_CONNECTION_ATTRIBUTES>()) {
        char name[kNameField] = {};
        // The bounded count does not depend on a NUL inside the service's fixed-size name array.
        const int characters = static_cast<int>(wcsnlen(c->strProfileName, WLAN_MAX_NAME_LENGTH));
        const int room = characters < kNameField - 1 ? characters : kNameField - 1;
        const int written = ::WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, c->strProfileName, characters, name, room,
                                                  nullptr, nullptr);
        // Given an explicit character count, the conversion writes no NUL of its own. A failed
        // conversion returns 0 and so yields an empty name.
        name[written > 0 ? written : 0] = '\0';
        std::memcpy(out, name, std::strlen(name) + 1);
    }
    return static_cast<int>(connection.Error());
}

// Answers 0 both when the pair is missing and when the service gives no list.
extern "C" int PelIsAdhocSupportWPA2AES()
{
    PelQueried pairs(wlan_intf_opcode_supported_adhoc_auth_cipher_pairs);
    const auto* list = pairs.As<WLAN_AUTH_CIPHER_PAIR_LIST>();
    if (!list) return 0;
    for (DWORD i = 0; i < list->dwNumberOfItems; ++i) {
        // The pairs lie one after another from the list's first element on. Both halves must match
        // in the same entry, as WPA2-PSK with TKIP is not enough.
        const DOT11_AUTH_CIPHER_PAIR& pair = (&list->pAuthCipherPairList)[i];
        if (pair.AuthAlgoId == DOT11_AUTH_ALGO_RSNA_PSK && pair.CipherAlgoId == DOT11_CIPHER_ALGO_CCMP) return 1;
    }
    return 0;
}

// Needs a target from PelTarget; without one the service is not called.
extern "C" DWORD PelDisConnect()
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return ERROR_INVALID_HANDLE;
    return ::WlanDisconnect(client, guid, nullptr);
}

extern "C" DWORD PelScanBssid()
{
    HANDLE client = nullptr;
    const GUID* guid = nullptr;
    if (!PelTarget(client, guid)) return ERROR_INVALID_HANDLE;
    // The null SSID asks for all networks. WlanScan returns once the scan is requested, so the
    // results are not ready yet.
    return ::WlanScan(client, guid, nullptr, nullptr, nullptr);
}

// Stubs of the interface.
extern "C" BOOLEAN PelActiveProfile() { return TRUE; }
extern "C" int PelGetWZCTotalProfile() { return 0; }
extern "C" void PelLinkAny() {}
