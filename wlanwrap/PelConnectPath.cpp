/*
 * Carries out a connect in three layers, each calling the next. The outermost sends the driver its
 * private settings, the middle one turns the profile into XML and either stores it in the WLAN
 * service or prepares a discovery request, and the innermost fills the service's parameters and
 * calls WlanConnect. The driver settings go first so that they are in place when the service
 * starts to connect. A failure in the two inner layers is both returned and posted to the
 * connector's window.
 */
#include "PelConnectPath.h"

#include <cstring>
#include <string>

#include "PelOidAccess.h"
#include "PelProfileXml.h"
#include "base/TraceLog.h"
#include "wlanwrap/Pellum.h"

namespace {

constexpr DWORD kFlagHiddenNetwork = 0x1; // WLAN_CONNECTION_HIDDEN_NETWORK
constexpr DWORD kFlagAdhocJoinOnly = 0x2; // WLAN_CONNECTION_ADHOC_JOIN_ONLY
constexpr DWORD kProfileForAllUsers = 0;
constexpr DWORD kProfileForThisUser = 2; // WLAN_PROFILE_USER
constexpr size_t kDriverConfigBlock = 32;
// Byte offset in the driver's block at which the profile's configuration value is written.
constexpr size_t kDriverConfigWord = 12;

// Drops the outcome on purpose of the callers' flow: a driver that does not take a private setting
// does not stop the connect.
void SetOid(DWORD oid, void* data, DWORD length)
{
    DWORD returned = 0;
    OidSetInformation(oid, PelDevicePath(), data, length, &returned, kPelOidSetTries);
}

} // namespace

// The level is an index into the table: 1 gives 100, 6 gives 6, and both 0 and anything outside
// the table give -1.
int PelPowerSaveValue(int level)
{
    static const int kValues[] = {-1, 100, 75, 50, 25, 10, 6};
    return level >= 0 && level < 7 ? kValues[level] : -1;
}

PelDesiredBssidBlock PelDesiredBssidFor(const BYTE (&bssid)[6])
{
    // An NDIS object header (type 0x80, revision 1, size 20), one entry of one in all.
    PelDesiredBssidBlock block = {{0x80, 1, 20, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
    // The address fills bytes 12 to 17, right after the 12-byte header and counts. Bytes 18 and 19
    // stay zero and pad the block to the 20 bytes its header states.
    std::memcpy(block.bytes + 12, bssid, 6);
    return block;
}

// Nothing is copied out of the request except the SSID, so the strings and the list it refers to
// must stay valid until this returns.
DWORD ExecWlanConnect(const PelConnector& connector, const PelConnectRequest& request)
{
    WLAN_CONNECTION_PARAMETERS parameters = {};
    parameters.dwFlags = request.adhocJoinOnly ? kFlagAdhocJoinOnly : 0;
    // The service's structure takes a non-const pointer, hence the cast; it points straight into
    // the request's own block.
    DOT11_BSSID_LIST* list =
        request.useList ? reinterpret_cast<DOT11_BSSID_LIST*>(const_cast<BYTE*>(request.bssidList.bytes)) : nullptr;
    parameters.pDesiredBssidList = list;
    parameters.dot11BssType = static_cast<DOT11_BSS_TYPE>(request.bssType);
    // A copy, because the request is const and an overlong length has to be limited before the
    // service reads it.
    DOT11_SSID ssid = request.ssid;
    if (ssid.uSSIDLength > DOT11_SSID_MAX_LENGTH) ssid.uSSIDLength = DOT11_SSID_MAX_LENGTH;
    switch (request.mode) {
    // Both profile modes leave the SSID pointer null, as the profile itself names the network. The
    // discovery modes have no profile and must pass the SSID.
    case kPelModeProfile:
        parameters.wlanConnectionMode = wlan_connection_mode_profile;
        parameters.strProfile = request.profileName;
        break;
    case kPelModeTemporaryProfile:
        parameters.wlanConnectionMode = wlan_connection_mode_temporary_profile;
        parameters.strProfile = request.profileXml;
        break;
    case kPelModeDiscoveryUnsecure:
        parameters.wlanConnectionMode = wlan_connection_mode_discovery_unsecure;
        parameters.strProfile = L"";
        parameters.pDot11Ssid = &ssid;
        if (request.hidden) parameters.dwFlags = kFlagHiddenNetwork;
        break;
    // Takes kPelModeDiscoverySecure and every mode value not listed above.
    default:
        parameters.wlanConnectionMode = wlan_connection_mode_discovery_secure;
        parameters.strProfile = L"";
        parameters.pDot11Ssid = &ssid;
        break;
    }
    // Success means only that the service accepted the request; WlanConnect returns before the
    // connection is made.
    const DWORD result = ::WlanConnect(connector.client, &connector.selected.InterfaceGuid, &parameters, nullptr);
    if (result != ERROR_SUCCESS) ::PostMessageA(connector.window, WM_PEL_CONNECT_ERROR, 0, 0);
    return result;
}

DWORD SetProfileAndConnect(const PelConnector& connector, PelProfile& profile, int adhocJoinOnly,
                           const PelConnectContext& context)
{
    // Owns the strings that the request below points to, so it has to outlive the ExecWlanConnect
    // call.
    PelProfileXml xml;
    if (!BuildProfileXml(profile, context.profileName, context.bssidImage, context.bssidImageSize, xml)) {
        // Never handed on cut: a cut document could name another network or lose its security.
        DbgLogText("PelConnect: profile document longer than its buffer, connect refused");
        ::PostMessageA(connector.window, WM_PEL_CONNECT_ERROR, 0, 0);
        // ExecWlanConnect is not reached here, which is why the message is posted separately
        // above.
        return ERROR_BUFFER_OVERFLOW;
    }
    const HANDLE client = connector.client;
    const GUID* guid = &connector.selected.InterfaceGuid;
    PelConnectRequest request;
    request.bssType = xml.bssType;
    request.ssid.uSSIDLength =
        static_cast<ULONG>(profile.ssidLength < kPelSsidBytes ? profile.ssidLength : kPelSsidBytes);
    std::memcpy(request.ssid.ucSSID, profile.ssid, request.ssid.uSSIDLength);
    request.adhocJoinOnly = adhocJoinOnly != 0;

    if (xml.connectSelector == 0) {
        // Without a store setting the profile goes to all users.
        const bool allUsers = !connector.store || connector.store->allUsers == 1;
        DWORD reason = 0;
        ::WlanSetProfile(client, guid, allUsers ? kProfileForAllUsers : kProfileForThisUser, xml.profileXml.c_str(),
                         nullptr, TRUE, nullptr, &reason);
        // The user data is attached to a stored profile by name, so it can only follow
        // WlanSetProfile. Smart card profiles skip it.
        if (profile.ieee8021x == 1 && profile.smartCard == 0)
            ::WlanSetProfileEapXmlUserData(client, guid, xml.profileName.c_str(), 0, xml.userDataXml.c_str(), nullptr);
        ::WlanSetProfilePosition(client, guid, xml.profileName.c_str(), 0, nullptr);
        request.mode = kPelModeProfile;
        request.profileName = xml.profileName.c_str();
        request.profileXml = xml.profileXml.c_str();
        return ExecWlanConnect(connector, request);
    }
    // Any selector but 0 connects by discovery and leaves no profile in the service.
    request.mode = xml.secured ? kPelModeDiscoverySecure : kPelModeDiscoveryUnsecure;
    // Selector 1 ties the connect to the one access point in the profile; otherwise any access
    // point with this SSID will do.
    if (xml.connectSelector == 1) {
        request.bssidList = PelDesiredBssidFor(profile.bssid);
        request.useList = true;
    }
    return ExecWlanConnect(connector, request);
}

DWORD ConnectWithProfile(const PelConnector& connector, int mode, PelProfile& profile, int adhocJoinOnly,
                         const PelConnectContext& context)
{
    DWORD profileConnect = mode != 0 ? 1 : 0;
    SetOid(kPelOidProfileConnect, &profileConnect, sizeof profileConnect);
    // Written into the caller's record, replacing whatever value an infrastructure profile came
    // with.
    if (profile.infrastructureMode == kPelInfrastructure) profile.driverNetworkValue = kPelDriverNetworkInfrastructure;
    SetOid(kPelOidNetworkValue, &profile.driverNetworkValue, sizeof profile.driverNetworkValue);
    if (profile.infrastructureMode == kPelAdhoc || mode == 1) {
        BYTE block[kDriverConfigBlock] = {};
        DWORD returned = 0;
        // Read, change and write back: the query fetches the driver's current block so that the
        // bytes around the changed value return as they were.
        OidQueryInformation(kPelOidDriverConfig, PelDevicePath(), block, sizeof block, &returned);
        std::memcpy(block + kDriverConfigWord, &profile.driverConfigValue, sizeof profile.driverConfigValue);
        SetOid(kPelOidDriverConfig, block, sizeof block);
    }
    int powerSave = PelPowerSaveValue(profile.powerSaveLevel);
    SetOid(kPelOidPowerSave, &powerSave, sizeof powerSave);
    return SetProfileAndConnect(connector, profile, adhocJoinOnly, context);
}
