/*
 * Links one profile through a fixed sequence of driver calls. LinkProfile finds the record,
 * settles its name and then takes one of three roads: the 802.1X wrapper, the WLAN service alone,
 * or full driver programming that ends in an SSID or a service call. In access-point state the
 * full road first links an open copy of the record and waits for the access point to come up. The
 * waits end early when a stop is asked for, and the steps after them are then skipped.
 */
#include "station/LinkEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/PellumBinding.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "classlib/CRegKey.h"
#include "skinkit/LanguageTable.h"
#include "station/LinkStop.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "station/ServiceLinkCall.h"
#include "station/SoftApProfiles.h"
#include "station/crypto/HexKey.h"

char g_szLinkedProfileName[kLinkProfileNameSize] = {};
char g_szCurrentProfileName[kLinkProfileNameSize] = {};
ProfileRecord g_ApDownProfile = {};

namespace {

// Reads the program's own operating mode, whereas DriverReportsApMode asks the driver. The two
// differ while the hosted network serves the access point, so they cannot stand in for each other.
bool IsApState() { return IsAccessPointMode(g_nOpMode); }

constexpr int kFirstOsWithWlanService = 109; // Windows 7: no network type before the link call
constexpr int kWindows2000 = 103;
constexpr unsigned kAddKeyOid = 0x0D01011Du; // OID_802_11_ADD_KEY
constexpr int kApDownPollCount = 30;
constexpr DWORD kApDownPollMs = 200;
constexpr int kSurveyWaitCount = 50;
constexpr DWORD kSurveyWaitMs = 100;

uint32_t Field(uint32_t flags, uint32_t mask, int shift) { return GetProfileFlagField(flags, mask, shift); }

uint32_t AuthModeOf(const ProfileRecord& record)
{
    return Field(record.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
}

uint32_t CipherOf(const ProfileRecord& record)
{
    return Field(record.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift);
}

int InfrastructureBit(const ProfileRecord& record) { return (record.dwFlags & ProfileFlags::Infrastructure) ? 1 : 0; }

bool DriverReportsApMode() { return ZX_AP_GetIsAPMode() != 0; }

// ZX_SetMHSecurityInfo exists on XP and later and on Windows 2000 only.
bool UsesSecurityInfoCall() { return g_bXPOrLater || g_nOSVersion == kWindows2000; }

// Copies a text field into a zeroed buffer of N bytes; the copy is cut to N - 1 characters.
template <size_t N, size_t M>
void CopyField(char (&to)[N], const char (&from)[M])
{
    // strnlen keeps the read inside a field that is filled to its last byte without a terminator,
    // and the memset supplies the terminator. A 32-character SSID fits a 33-byte buffer whole.
    std::memset(to, 0, N);
    std::memcpy(to, from, std::min(N - 1, strnlen(from, M)));
}

void CallServiceLink(const ProfileRecord& record, int apDown)
{
    char name[33];
    char ssid[33];
    CopyField(name, record.szProfileName);
    CopyField(ssid, record.szSsid);
    CallWlanServiceLink(record, name, ssid, InfrastructureBit(record), apDown);
}

// The link state's first value is 2 once the access point runs.
bool ApIsUp()
{
    // The -1 start value makes a call that writes nothing count as "not up".
    int state = -1, type = 0;
    char ssid[64] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    return state == ZxLinkState::AdhocOrAp;
}

enum class ApDownWait { Up, TimedOut, Stopped };

// Polls for the access point after the ap-down link.
ApDownWait WaitForApDown()
{
    // Each round sleeps before it asks, so one wait lasts about 6 s at most (30 times 200 ms) plus
    // the time of the driver calls.
    for (int i = 0; i < kApDownPollCount; ++i) {
        if (SleepUnlessLinkStopped(kApDownPollMs)) return ApDownWait::Stopped;
        // Once the access point is seen, one more interval passes before the caller goes on; a
        // stop during that interval still wins over Up.
        if (ApIsUp()) return SleepUnlessLinkStopped(kApDownPollMs) ? ApDownWait::Stopped : ApDownWait::Up;
    }
    return ApDownWait::TimedOut;
}

// Access-point state: take the access point down with an open copy of the record, then
// apply the registry's lists. True when the link is to go on through the driver (false:
// handed to the hosted network, or stopped).
bool PrepareApState(const ProfileRecord& record)
{
    g_ApDownProfile = record;
    // The open copy goes by its SSID instead of the profile's name, so its Windows profile is a
    // separate one when the two differ.
    CopyField(g_ApDownProfile.szProfileName, record.szSsid);
    // With the Infrastructure bit cleared, the service link call gets 0 for it, whatever the
    // original record holds.
    g_ApDownProfile.dwFlags &= ~(ProfileFlags::Infrastructure | ProfileFlags::OpenNetworkClearMask);
    LinkApDownProfile(g_ApDownProfile);

    ApDownWait wait = WaitForApDown();
    // A timeout earns one second try, and only while the protocol driver is initialized. If that
    // times out too, programming goes on all the same, since only Stopped ends it here.
    if (wait == ApDownWait::TimedOut && bProtocolDriverInitialized) {
        LinkApDownProfile(g_ApDownProfile);
        wait = WaitForApDown();
    }
    if (wait == ApDownWait::Stopped) return false;

    ApplyAccessPointLists();

    if (g_bSoftApEnabled && !g_bAdapterApMode) {
        SetSoftApConnection(record);
        return false;
    }
    return true;
}

// Takes the first case that fits: no privacy, WEP (open or shared authentication), ad hoc WPA,
// infrastructure WPA. Each earlier case returns, so the later ones may rely on the privacy bit
// being set. The record's cipher matters only in the two WPA cases.
void ApplySecurity(const ProfileRecord& record)
{
    const bool ap = IsApState();
    const int infrastructure = InfrastructureBit(record);
    const uint32_t authMode = AuthModeOf(record);
    const uint32_t cipher = CipherOf(record);

    if (!(record.dwFlags & ProfileFlags::Privacy)) {
        ZX_SetPrivacy(0, 64);
        ZX_SetAuthenticaionMode(ap ? static_cast<int>(authMode) : 0);
        if (UsesSecurityInfoCall()) ZX_SetMHSecurityInfo(infrastructure, 0, 0);
        return;
    }

    if (authMode == ProfileAuthMode::OpenSystem || authMode == ProfileAuthMode::SharedKey) {
        const int shared = authMode == ProfileAuthMode::SharedKey ? 1 : 0;
        // A record built from a scan may still carry the "from survey" index; key 0 stands in.
        const int keyIndex = record.wKeyIndex < 4 ? record.wKeyIndex : 0;
        // The length of the chosen key picks the WEP size: a stored length of 10 gives 64, one of
        // 26 gives 128.
        ZX_SetPrivacy(1, record.wWepKeyLength[keyIndex] > 10 ? 128 : 64);
        // Access-point state passes the record's mode on unchanged. A station uses shared
        // authentication only on an infrastructure network; an ad hoc one gets 0 even if the
        // record says shared.
        ZX_SetAuthenticaionMode(ap ? static_cast<int>(authMode) : (infrastructure ? shared : 0));
        ApplyWepKeys(record, keyIndex);
        const int algorithm = ZX_GetDefaultEncryptionAlgorithm() + 1;
        if (UsesSecurityInfoCall()) ZX_SetMHSecurityInfo(infrastructure, infrastructure ? shared : 0, algorithm);
        return;
    }

    if (!infrastructure) {
        // Ad hoc WPA: reached only while the driver reports access-point mode.
        ZX_SetAuthenticaionMode(5);
        if (UsesSecurityInfoCall() && (cipher == ProfileCipher::Tkip || cipher == ProfileCipher::Aes))
            ZX_SetMHSecurityInfo(infrastructure, 5, cipher == ProfileCipher::Tkip ? 2 : 3);
        unsigned char block[kAdhocKeyBufferSize];
        FillAdhocKeyBuffer(record, 8, block);
        ZX_SetOID(kAddKeyOid, block, sizeof block);
        return;
    }

    struct WpaRow {
        int auth, encryption, info1, info2;
    };
    // What is not WPA2-PSK at this point is treated as WPA. The fallbacks differ: WPA gives any
    // cipher but TKIP the 6, 6, 5, 4 row, while WPA2 gives any cipher but AES the 7, 4, 5, 5 row.
    // WPA2 with AES thus sends authentication 4, encryption 6, then 4 and 3 in the security info
    // call.
    const bool wpa2 = authMode == ProfileAuthMode::Wpa2Psk;
    WpaRow row;
    if (!wpa2)
        row = cipher == ProfileCipher::Tkip ? WpaRow{3, 4, 3, 2} : WpaRow{6, 6, 5, 4};
    else
        row = cipher == ProfileCipher::Aes ? WpaRow{4, 6, 4, 3} : WpaRow{7, 4, 5, 5};
    PskConnectRequest block = BuildWpaKeyBlock(record, wpa2);
    ZX_SetAuthenticaionMode(row.auth);
    ZX_SetEncryptionStatus(row.encryption);
    if (UsesSecurityInfoCall()) ZX_SetMHSecurityInfo(infrastructure, row.info1, row.info2);

    if (!DriverReportsApMode()) {
        unsigned length = sizeof block;
        ZX_CustomRequest(kZxRequestSetPsk, &block, &length);
        if (UsesSecurityInfoCall()) {
            // A WPA passphrase has at most 63 characters, so a longer text is the key itself in
            // hexadecimal and the record's pmk is handed over in its place.
            if (record.dwKeyTextLength > 63) {
                ZX_ADD_PMK_CONX(record.pmk, sizeof record.pmk);
            } else {
                const unsigned keyLength = record.dwKeyTextLength;
                ZX_ADD_PSK_CONX(record.szKeyText, &keyLength);
            }
        }
    } else if (record.dwKeyTextLength == kKeyTextHexLength) {
        // The access point takes the 32 key bytes, but with the length of the hex text.
        BYTE key[32];
        HexKeyToBytes(record.szKeyText, kKeyTextHexLength, key, sizeof key, false);
        ZX_AP_SetPassphrase(key, kKeyTextHexLength);
    } else {
        ZX_AP_SetPassphrase(record.szKeyText, static_cast<int>(record.dwKeyTextLength));
    }
}

void Link8021x(const ProfileRecord& record)
{
    // Without the wrapper's entry point nothing is linked: LinkProfile returns after this call and
    // tries no other road.
    if (g_pfnPelLink802_1xProfile == nullptr) return;
    const Link8021xArguments a = Build8021xArguments(record);
    // One byte more than the field, so that CopyField keeps even a completely filled name or SSID
    // uncut.
    char name[sizeof record.szProfileName + 1];
    char ssid[sizeof record.szSsid + 1];
    CopyField(name, record.szProfileName);
    CopyField(ssid, record.szSsid);
    g_pfnPelLink802_1xProfile(a.cipher, a.outerEap, a.innerEap, a.auth, a.identity, a.password,
                              static_cast<int>(a.certIndex), name, ssid);
}

// Waits while a site survey runs (at most 5 s). False when a stop was asked for.
bool WaitForSurveyEnd()
{
    for (int i = 0; i < kSurveyWaitCount && bDOSiteSurveyThread; ++i) {
        if (SleepUnlessLinkStopped(kSurveyWaitMs)) return false;
    }
    // A survey still running after the last round no longer holds up the link; the result depends
    // only on the stop request.
    return !LinkStopRequested();
}

} // namespace

Link8021xArguments Build8021xArguments(const ProfileRecord& record)
{
    Link8021xArguments a;
    switch (CipherOf(record)) {
    case ProfileCipher::Wep:
        a.cipher = 2;
        break;
    case ProfileCipher::Tkip:
        a.cipher = 0;
        break;
    case ProfileCipher::Aes:
        a.cipher = 1;
        break;
    default:
        a.cipher = 4;
        break;
    }
    const uint32_t eap = Field(record.dwFlags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift);
    const uint32_t peapInner = Field(record.dwFlags, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift);
    a.outerEap = eap == ProfileEapType::Peap ? 1 : 0;
    if (peapInner == ProfilePeapInner::Tls) {
        a.innerEap = 0;
    } else if (peapInner == ProfilePeapInner::MschapV2) {
        a.innerEap = 1;
    } else {
        // An inner method that is neither TLS nor MSCHAP-V2 also takes back the PEAP choice made
        // above, so such a record goes out as 0, 0, which is EAP-TLS.
        a.innerEap = 0;
        a.outerEap = 0;
    }
    const uint32_t mode = Field(record.dwFlags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
    a.auth = mode == ProfileIeee8021xMode::Wpa ? 0 : mode == ProfileIeee8021xMode::Wpa2 ? 1 : 2;
    // The arrays of the result start zeroed, so a text shorter than its array is terminated
    // without a further step.
    std::memcpy(a.identity, record.szUserName, strnlen(record.szUserName, sizeof record.szUserName));
    const bool certificateOnly =
        eap == ProfileEapType::Tls || (eap == ProfileEapType::Peap && peapInner == ProfilePeapInner::Tls);
    if (!certificateOnly)
        std::memcpy(a.password, record.szPassword, strnlen(record.szPassword, sizeof record.szPassword));
    a.certIndex = record.dwCertificateIndex;
    return a;
}

void LinkProfileWithZxlProfile(ProfileRecord record) { CallServiceLink(record, 0); }

void LinkApDownProfile(ProfileRecord record) { CallServiceLink(record, 1); }

void LinkProfile(ProfileRecord* records, int count, const char* name)
{
    DbgLogValue("LinkProfile ProfileName", name ? name : "");
    // Nothing is linked below OS code 103, nor on XP and later while Windows' Wireless Zero
    // Configuration service runs, which joins networks by itself.
    if (g_nOSVersion < kWindows2000 || (bWZCSVCRunning && g_bXPOrLater)) return;
    const int index = FindProfile(records, count, name);
    if (index < 0) return;
    // A reference into the caller's array: the name and SSID changes below outlast this call.
    ProfileRecord& record = records[index];
    const bool ap = IsApState();

    // A station on OS code 109 or later skips this step; access-point state needs it on every
    // system.
    if (g_nOSVersion < kFirstOsWithWlanService || ap) {
        ZX_Disassociate();
        ZX_SetNetworkType(InfrastructureBit(record));
    }

    if (std::strcmp(record.szProfileName, kPlaceholderDefaultProfileName) == 0 &&
        std::strcmp(record.szSsid, kPlaceholderDefaultSsid) == 0) {
        const char* defaultName = g_LangTable.IDS_VAL_DEFAULT;
        std::memset(record.szProfileName, 0, sizeof record.szProfileName);
        std::memcpy(record.szProfileName, defaultName, strnlen(defaultName, sizeof record.szProfileName - 1));
        // When no SSID is found the link ends here, with the record already renamed and, where the
        // step above ran, the adapter already disassociated.
        if (FindSsidForProfileSecurity(&record) == 0) return;
    }

    CopyField(g_szCurrentProfileName, record.szProfileName);
    // The survey's connect profile carries a fixed name. Its SSID replaces that name in the global
    // and in the record alike, so the comparison below and the later service call see the same
    // name.
    if (std::strcmp(g_szCurrentProfileName, kSurveyConnectProfileName) == 0) {
        CopyField(g_szCurrentProfileName, record.szSsid);
        CopyField(record.szProfileName, record.szSsid);
    }

    // Linking under another name deletes the profile of the previous link, while relinking the
    // same name keeps it. This must come before the copy below, which overwrites the old name.
    if (std::strcmp(g_szLinkedProfileName, g_szCurrentProfileName) != 0) ZX_ACM_Delete_Profile(g_szLinkedProfileName);
    std::memcpy(g_szLinkedProfileName, g_szCurrentProfileName, sizeof g_szLinkedProfileName);

    if (record.dwFlags & ProfileFlags::Ieee8021x) {
        Link8021x(record);
        return;
    }

    const uint32_t authMode = AuthModeOf(record);
    // The comparison leans on the numeric order of the modes: infrastructure records up to WPA-PSK
    // are programmed through the driver. WPA2-PSK and ad hoc records go to the service alone,
    // unless the driver reports access-point mode or the hosted network serves.
    const bool driverRoad = (record.dwFlags & ProfileFlags::Infrastructure) && authMode <= ProfileAuthMode::WpaPsk;
    // The hosted network serves the access point with the adapter's own AP mode off, so the
    // driver never reports AP mode then; its profiles (WPA2-PSK, the only kind it takes) must
    // still reach the soft-AP settings below instead of being joined as a station network.
    const bool hostedNetworkServes = ap && g_bSoftApEnabled && !g_bAdapterApMode;
    if (!driverRoad && !DriverReportsApMode() && !hostedNetworkServes) {
        // Only the channel is set through the driver here; the security settings travel inside the
        // record given to the service call.
        ZX_SetChannel(record.wChannel);
        LinkProfileWithZxlProfile(record);
        return;
    }

    if (ap && !PrepareApState(record)) return;

    DbgLogValue("LinkProfile ProfileName", record.szProfileName);
    ZX_Set802_1xStatus(0);
    // A station drops the previous pre-shared key first. Done after ApplySecurity, this would
    // remove the key just installed.
    if (!ap) {
        BYTE cleared[sizeof(PskConnectRequest)] = {};
        unsigned length = sizeof cleared;
        ZX_CustomRequest(kZxRequestClearPsk, cleared, &length);
        ZX_REMOVE_PSK_CONX();
    }

    // Only access-point state switches automatic channel choice on or off. A station with an
    // automatic channel leaves the driver's channel as it is.
    if (record.wChannel == kProfileChannelAuto) {
        if (ap) ZX_SetAUTOChannel(1);
    } else {
        if (ap) ZX_SetAUTOChannel(0);
        ZX_SetChannel(record.wChannel);
    }

    // An all-zero BSSID means the record names no particular access point, so none is set.
    static const unsigned char kNoBssid[6] = {};
    if (std::memcmp(record.bssid, kNoBssid, sizeof kNoBssid) != 0) ZX_SetBSSID(record.bssid);

    ApplyRadioDefaults();

    ApplySecurity(record);

    // A stop here leaves the security settings programmed but starts no link.
    if (!WaitForSurveyEnd()) return;

    // The link itself comes last, once channel, BSSID and security are in place: access-point
    // state sets the SSID, a station goes through the service.
    if (ap) {
        char ssid[33];
        CopyField(ssid, record.szSsid);
        ZX_SetSSID(ssid);
    } else
        LinkProfileWithZxlProfile(record);
}
