/*
 * Finds a record by name and turns it into an ordered run of driver-library calls. DoLinkProfile
 * drops the current link, sets network type, channel and BSSID, takes one security branch (open,
 * 802.1X, pre-shared key or WEP) and ends with the SSID or mesh ID, so the network is requested
 * with the settings in place. It works on its own copy of the record, because the 802.1X steps
 * write logon texts into it, and wipes that copy at the end. Systems before Windows 2000 take
 * DoLinkProfileLegacy, which reads the caller's record in place.
 */
#include "xp/XpLinkEngine.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/BenchTiming.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/TraceLog.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkSteps.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "station/crypto/HexKey.h"
#include "xp/PromptCredDlg.h"

// Written at the end of DoLinkProfile only. A link that returns early or takes the legacy path
// leaves the value of the link before it.
unsigned char g_b8021xProfileLinked = 0;

namespace {

constexpr unsigned kAddKeyOid = 0x0D01011Du; // OID_802_11_ADD_KEY
constexpr int kSurveyWaitCount = 50;
constexpr DWORD kSurveyWaitMs = 100;
constexpr int kMeshRoleMap = 2;
constexpr uint16_t kChannelAuto = kProfileChannelAuto;
constexpr DWORD kComputerNameSize = 128;

// Slots of ZX_Set_8021x_conf.
enum ConfSlot { kSlotCertificate = 1, kSlotIdentity = 2, kSlotPassword = 3, kSlotUserName = 4, kSlotOuterIdentity = 5 };

uint32_t Field(uint32_t flags, uint32_t mask, int shift) { return GetProfileFlagField(flags, mask, shift); }

int InfrastructureBit(const ProfileRecord& r) { return (r.dwFlags & ProfileFlags::Infrastructure) ? 1 : 0; }

uint32_t AuthBits(const ProfileRecord& r)
{
    return Field(r.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
}

uint32_t CipherBits(const ProfileRecord& r)
{
    return Field(r.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift);
}

// ZX_SetMHSecurityInfo exists on XP and later and on Windows 2000 only.
void SetSecurityInfo(int infrastructure, int kind, int code)
{
    if (g_bXPOrLater || g_nOSVersion == kOsWin2000) ZX_SetMHSecurityInfo(infrastructure, kind, code);
}

// Copies text into a buffer of N bytes, cut with a trace line when it does not fit.
template <size_t N>
void CopyBounded(char (&to)[N], const char* from, const char* what)
{
    // Zeroing the whole buffer supplies the terminator, since at most N - 1 bytes are copied over
    // it. With N = 100, a text of 120 characters keeps its first 99 and the trace line shows 120.
    // A null source gives an empty text.
    std::memset(to, 0, N);
    const size_t length = from ? std::strlen(from) : 0;
    if (length >= N) DbgLogNumber(what, static_cast<long>(length));
    if (length > 0) std::memcpy(to, from, length < N ? length : N - 1);
}

// For fixed-size record fields that may lack a terminator: strnlen stops at fromSize, so the read
// stays inside the field. The result is terminated, and a text that is too long is cut without a
// trace line.
template <size_t N>
void CopyField(char (&to)[N], const char* from, size_t fromSize)
{
    std::memset(to, 0, N);
    const size_t length = strnlen(from, fromSize);
    std::memcpy(to, from, length < N ? length : N - 1);
}

// The result indexes wWepKeyLength, so a stored index of 4 or more falls back to the first key.
int DefaultKeyIndex(const ProfileRecord& r) { return r.wKeyIndex < 4 ? r.wKeyIndex : 0; }

// With the automatic channel a station gets no channel call at all, while an access point has the
// automatic choice switched on. For a fixed channel an access point switches that choice off
// before the number is set.
void ApplyChannel(const ProfileRecord& r, bool apMode)
{
    if (r.wChannel == kChannelAuto) {
        if (apMode) ZX_SetAUTOChannel(1);
        return;
    }
    if (apMode) ZX_SetAUTOChannel(0);
    ZX_SetChannel(r.wChannel);
}

// An all-zero BSSID in the record means that none is fixed, and then the driver gets no BSSID
// call.
void ApplyBssid(const ProfileRecord& r)
{
    static const unsigned char kNoBssid[6] = {};
    if (std::memcmp(r.bssid, kNoBssid, sizeof kNoBssid) != 0) ZX_SetBSSID(r.bssid);
}

// Sends a zeroed request, so that no pre-shared key of an earlier link stays behind. The length is
// a variable because the driver call takes its address.
void ClearPskConnection()
{
    PskConnectRequest cleared;
    std::memset(&cleared, 0, sizeof cleared);
    unsigned length = sizeof cleared;
    ZX_CustomRequest(kZxRequestClearPsk, &cleared, &length);
}

// Reads the list in two passes: the first, without a buffer, gives the count, and the second fills
// a buffer of that size. An empty list sets filter type 0 and sends no addresses.
void ApplyMeshFilter()
{
    const int count = ReadMeshFilterList(nullptr, 0);
    if (count <= 0) {
        ZX_Set_Filter_Type(0);
        return;
    }
    // The count goes to the driver as an unsigned char, so 255 is the most it can carry; 256 would
    // wrap to 0.
    const int entries = count < 255 ? count : 255;
    // Six bytes for each address and one spare byte at the end.
    std::vector<BYTE> addresses(6 * static_cast<size_t>(entries) + 1, 0);
    const int read = ReadMeshFilterList(addresses.data(), entries);
    ZX_Set_Filter_Type(2);
    ZX_SetFILTER_STA_ADDRESS(addresses.data(), static_cast<unsigned char>(read));
}

// The 802.1X texts of one link; wiped when the link is done with them.
struct Credentials {
    char identity[kLinkIdentitySize] = {};
    char password[kLinkPasswordSize] = {};
    char userName[kLinkUserNameSize] = {};
    ~Credentials()
    {
        // SecureZeroMemory rather than memset, because a plain clear of an object about to go away
        // may be optimized out.
        SecureZeroMemory(identity, sizeof identity);
        SecureZeroMemory(password, sizeof password);
        SecureZeroMemory(userName, sizeof userName);
    }
};

// Fills c from the source the record names. The domain goes into c.identity only, through
// FormatLinkIdentity; c.userName keeps the user name as it was given. The record must be a private
// copy, since the logon texts are written into it.
void ChooseCredentials(ProfileRecord& r, Credentials& c)
{
    // Runs for each source, not just the Windows logon, so the record holds the logon password
    // from here until Apply8021x wipes it.
    FetchLoginInfo(r);
    char identitySource[kLinkUserNameSize] = {};
    char domain[kLinkUserNameSize] = {};
    switch (r.dwCredentialSource) {
    case CredentialSource::WindowsLogon:
        CopyField(identitySource, r.szLogonUserName, sizeof r.szLogonUserName);
        CopyField(c.userName, r.szLogonUserName, sizeof r.szLogonUserName);
        CopyField(c.password, r.szLogonPassword, sizeof r.szLogonPassword);
        CopyField(domain, r.szLogonDomain, sizeof r.szLogonDomain);
        break;
    case CredentialSource::Prompt: {
        // Shown from the link thread, without a parent; however it closes, its texts count.
        CPromptCredDlg prompt;
        prompt.DoModal();
        CopyBounded(identitySource, prompt.m_strUserName.GetString(), "802.1X user name cut, length");
        CopyBounded(c.userName, prompt.m_strUserName.GetString(), "802.1X user name cut, length");
        CopyBounded(c.password, prompt.m_strPassword.GetString(), "802.1X password cut, length");
        CopyBounded(domain, prompt.m_strDomain.GetString(), "802.1X domain cut, length");
        // The dialog's own copy of the password is cleared as soon as it has been taken over; an
        // empty text has nothing to clear.
        if (!prompt.m_strPassword.IsEmpty())
            SecureZeroMemory(prompt.m_strPassword.GetBuffer(0), static_cast<size_t>(prompt.m_strPassword.GetLength()));
        break;
    }
    // A source value that is neither of the two above also ends here and uses the texts stored in
    // the profile.
    default:
        CopyField(identitySource, r.szIdentity, sizeof r.szIdentity);
        CopyField(c.userName, r.szUserName, sizeof r.szUserName);
        CopyField(c.password, r.szPassword, sizeof r.szPassword);
        CopyField(domain, r.szDomain, sizeof r.szDomain);
        break;
    }
    char computer[kComputerNameSize] = {};
    DWORD size = sizeof computer;
    // Without a computer name the comparison in FormatLinkIdentity finds a difference for each
    // non-empty domain, so the domain is then kept in the identity.
    if (!GetComputerNameA(computer, &size)) computer[0] = '\0';
    if (FormatLinkIdentity(c.identity, domain, identitySource, computer))
        DbgLogNumber("802.1X identity cut to characters", kLinkIdentitySize - 1);
    DbgLogSecret("802.1X password", c.password);
}

// ZX_Set_8021x_conf calls of the EAP method; returns the method's security-information code.
int ApplyEapMethod(const ProfileRecord& r, const Credentials& c)
{
    const uint32_t eap = Field(r.dwFlags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift);
    const uint32_t bits16 = Field(r.dwFlags, ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift);
    const uint32_t bits20 = Field(r.dwFlags, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift);
    // One byte longer than the field, so a name that fills the field completely still fits with
    // its terminator.
    char certificate[sizeof r.szCertificateName + 1];
    CopyField(certificate, r.szCertificateName, sizeof r.szCertificateName);
    switch (eap) {
    case ProfileEapType::Md5:
        ZX_Set_8021x_conf(c.identity, kSlotIdentity);
        ZX_Set_8021x_conf(c.password, kSlotPassword);
        return 1;
    case ProfileEapType::Gtc:
        ZX_Set_8021x_conf(c.identity, kSlotIdentity);
        return 2;
    case ProfileEapType::Tls:
        ZX_Set_8021x_conf(c.identity, kSlotIdentity);
        ZX_Set_8021x_conf(certificate, kSlotCertificate);
        return 3;
    case ProfileEapType::Leap:
        ZX_Set_8021x_conf(c.identity, kSlotIdentity);
        ZX_Set_8021x_conf(c.password, kSlotPassword);
        return 4;
    case ProfileEapType::Fast: {
        const uint32_t inner = Field(r.dwFlags, ProfileFlags::FastInnerMask, ProfileFlags::FastInnerShift);
        const uint32_t provisioning =
            Field(r.dwFlags, ProfileFlags::FastProvisioningMask, ProfileFlags::FastProvisioningShift);
        // FAST sends a certificate only when the profile asks for one, unlike the default branch
        // below, which sends it each time.
        if (r.dwUseCertificate == 1) ZX_Set_8021x_conf(certificate, kSlotCertificate);
        ZX_Set_8021x_conf(c.identity, kSlotIdentity);
        ZX_Set_8021x_conf(c.password, kSlotPassword);
        ZX_Set_8021x_conf(c.userName, kSlotUserName);
        ZX_Set_8021x_tunnle(static_cast<int>(eap), static_cast<int>(provisioning), static_cast<int>(inner));
        // An index of -1 stands for the automatic PAC choice; otherwise the file index of the
        // profile is passed.
        ZX_SetPacFileIndex(r.dwPacAutomatic == 1 ? -1 : static_cast<int>(r.dwPacFileIndex));
        const bool authenticatedServer = provisioning == ProfileFastProvisioning::AuthTlsServer ||
                                         provisioning == ProfileFastProvisioning::UnauthTlsServer;
        // Inner method 1 gives 16, or 20 when the provisioning is one of the two TLS-server kinds.
        return static_cast<int>(inner) + 15 + (authenticatedServer ? 4 : 0);
    }
    // Takes TTLS and each type without a case of its own. Both inner fields go to the tunnel call,
    // but the code is built from one of them: an inner value of 2 gives 7 for TTLS and 12
    // otherwise.
    default:
        ZX_Set_8021x_conf(c.identity, kSlotIdentity);
        ZX_Set_8021x_conf(c.password, kSlotPassword);
        ZX_Set_8021x_conf(certificate, kSlotCertificate);
        ZX_Set_8021x_conf(c.userName, kSlotUserName);
        ZX_Set_8021x_tunnle(static_cast<int>(eap), static_cast<int>(bits16), static_cast<int>(bits20));
        return eap == ProfileEapType::Ttls ? static_cast<int>(bits16) + 5 : static_cast<int>(bits20) + 10;
    }
}

// The order of the tests matters: LEAP together with a CCKM mode gives 2, not 3. FAST gives 3 by
// itself only with the WEP mode.
int CcxValue(uint32_t eap, uint32_t kind)
{
    if (eap == ProfileEapType::Leap) return 2;
    if (kind == ProfileIeee8021xMode::WpaCckm || kind == ProfileIeee8021xMode::Wpa2Cckm) return 3;
    if (kind == ProfileIeee8021xMode::Wep && eap == ProfileEapType::Fast) return 3;
    return 0;
}

// Sends the credentials, the authentication mode, the EAP method and the encryption, in that
// order. ApplyEapMethod has to run before SetSecurityInfo, which needs its code. Any cipher other
// than TKIP is handled as AES in the WPA modes. The local credentials are wiped by their
// destructor on return.
void Apply8021x(ProfileRecord& r)
{
    const int infrastructure = InfrastructureBit(r);
    const uint32_t kind = Field(r.dwFlags, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift);
    const uint32_t eap = Field(r.dwFlags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift);
    const bool tkip = CipherBits(r) == ProfileCipher::Tkip;

    Credentials c;
    ChooseCredentials(r, c);
    ZX_Set_8021x_conf(c.identity, kSlotOuterIdentity);

    // A mode value above Wpa2Cckm skips the whole block; such a record gets just the outer
    // identity and the server verification setting.
    if (kind <= ProfileIeee8021xMode::Wpa2Cckm) {
        if (kind == ProfileIeee8021xMode::Wpa) ZX_SetAuthenticaionMode(tkip ? 8 : 9);
        if (kind == ProfileIeee8021xMode::Wpa2) ZX_SetAuthenticaionMode(tkip ? 10 : 11);
        if (kind == ProfileIeee8021xMode::Wep) ZX_SetAuthenticaionMode(12);
        const int code = ApplyEapMethod(r, c);
        ZX_ConfigCCX(CcxValue(eap, kind));
        switch (kind) {
        case ProfileIeee8021xMode::Wpa:
        case ProfileIeee8021xMode::Wpa2:
            ZX_SetEncryptionStatus(tkip ? 4 : 6);
            // The kind is 6 or 7 for WPA and 8 or 9 for WPA2, the higher of each pair without
            // TKIP. WPA2 with AES gives 8 + 1 = 9.
            SetSecurityInfo(infrastructure, (kind == ProfileIeee8021xMode::Wpa ? 6 : 8) + (tkip ? 0 : 1), code);
            break;
        case ProfileIeee8021xMode::Wep:
            ZX_SetEncryptionStatus(0);
            SetSecurityInfo(infrastructure, 10, code);
            break;
        default: // CCKM: no authentication or encryption call
            SetSecurityInfo(infrastructure, (kind == ProfileIeee8021xMode::WpaCckm ? 6 : 8) + (tkip ? 0 : 1), code);
            break;
        }
    }
    ZX_credServerVerify(r.serverVerification);
    // The logon password is not kept past the 802.1X steps.
    SecureZeroMemory(r.szLogonPassword, sizeof r.szLogonPassword);
}

// An ad hoc network gets its key as a raw add-key request and returns early. An infrastructure
// network gets the mode and encryption first and then the key, in a form that depends on whether
// this side is an access point or mesh point, or a station.
void ApplyPsk(const ProfileRecord& r, bool apOrMesh)
{
    const int infrastructure = InfrastructureBit(r);
    const uint32_t cipher = CipherBits(r);
    if (!infrastructure) {
        unsigned char block[kAdhocKeyBufferSize];
        FillAdhocKeyBuffer(r, 0, block);
        ZX_SetAuthenticaionMode(5);
        if (cipher == ProfileCipher::Tkip) {
            ZX_SetEncryptionStatus(4);
            SetSecurityInfo(infrastructure, 5, 2);
        } else if (cipher == ProfileCipher::Aes) {
            ZX_SetEncryptionStatus(6);
            SetSecurityInfo(infrastructure, 5, 3);
        }
        // The key is added after the authentication mode and encryption are set, and the local
        // block is wiped at once.
        ZX_SetOID(kAddKeyOid, block, sizeof block);
        SecureZeroMemory(block, sizeof block);
        return;
    }
    const bool wpa2 = AuthBits(r) == ProfileAuthMode::Wpa2Psk;
    PskConnectRequest request = BuildWpaKeyBlock(r, wpa2);
    struct Row {
        int auth, encryption, kind, code;
    };
    Row row;
    // Each WPA version tests for its usual cipher first and treats any other value as the second
    // one: WPA without TKIP takes the 6, 6, 5, 4 row, and WPA2 without AES takes the 7, 4, 5, 5
    // row.
    if (!wpa2)
        row = cipher == ProfileCipher::Tkip ? Row{3, 4, 3, 2} : Row{6, 6, 5, 4};
    else
        row = cipher == ProfileCipher::Aes ? Row{4, 6, 4, 3} : Row{7, 4, 5, 5};
    ZX_SetAuthenticaionMode(row.auth);
    ZX_SetEncryptionStatus(row.encryption);
    SetSecurityInfo(infrastructure, row.kind, row.code);
    // A stored length at or beyond the size of szKeyText is cut to one less than that size, so the
    // key calls below do not count past the field.
    const uint32_t keyLength = r.dwKeyTextLength < sizeof r.szKeyText ? r.dwKeyTextLength : sizeof r.szKeyText - 1;
    if (apOrMesh) {
        // A text of exactly kKeyTextHexLength characters is read as hex digits and converted to
        // key bytes; any other length is passed on as a passphrase.
        if (keyLength == kKeyTextHexLength) {
            BYTE key[32];
            HexKeyToBytes(r.szKeyText, kKeyTextHexLength, key, sizeof key, false);
            ZX_AP_SetPassphrase(key, kKeyTextHexLength);
            SecureZeroMemory(key, sizeof key);
        } else {
            ZX_AP_SetPassphrase(r.szKeyText, static_cast<int>(keyLength));
        }
    } else {
        unsigned length = sizeof request;
        ZX_CustomRequest(kZxRequestSetPsk, &request, &length);
        if (g_bXPOrLater || g_nOSVersion == kOsWin2000) {
            // A WPA passphrase has at most 63 characters. A longer text is a key in hex, so the
            // key already prepared in the request is handed over instead of the text.
            if (keyLength > 63) {
                ZX_ADD_PMK_CONX(request.pmk, sizeof request.pmk);
            } else {
                const unsigned passLength = keyLength;
                ZX_ADD_PSK_CONX(r.szKeyText, &passLength);
            }
        }
    }
    SecureZeroMemory(&request, sizeof request);
}

// Sets the key size and authentication mode before the keys. SetSecurityInfo comes last because
// its code is the algorithm the driver reports once the keys are in, plus one.
void ApplyWep(const ProfileRecord& r, bool apOrMesh)
{
    const int infrastructure = InfrastructureBit(r);
    const uint32_t auth = AuthBits(r);
    const int keyIndex = DefaultKeyIndex(r);
    const int stationAuth = auth == ProfileAuthMode::SharedKey ? 1 : 0;
    // The stored key length decides the size: 5 or 10 characters give 64 bits, 13 or 26 give 128.
    ZX_SetPrivacy(1, r.wWepKeyLength[keyIndex] > 10 ? 128 : 64);
    // An access point or mesh point gets the profile's authentication value unchanged; a station
    // gets 1 for shared key and 0 for anything else.
    ZX_SetAuthenticaionMode(apOrMesh ? static_cast<int>(auth) : stationAuth);
    ApplyWepKeys(r, keyIndex);
    const int algorithm = ZX_GetDefaultEncryptionAlgorithm();
    SetSecurityInfo(infrastructure, infrastructure ? stationAuth : 0, algorithm + 1);
}

} // namespace

// With computer name "PC1", domain "OFFICE" and user "ann" give "OFFICE\ann", while domain "PC1"
// gives "ann". The comparison is case-sensitive, and none of the three texts may be null.
bool FormatLinkIdentity(char (&identity)[kLinkIdentitySize], const char* domain, const char* user,
                        const char* computerName)
{
    std::memset(identity, 0, sizeof identity);
    int written;
    if (domain[0] != '\0' && std::strcmp(domain, computerName) != 0)
        written = std::snprintf(identity, sizeof identity, "%s\\%s", domain, user);
    else
        written = std::snprintf(identity, sizeof identity, "%s", user);
    // snprintf returns the length the full text needs, so 150 or more means it was cut to 149
    // characters; a negative result counts as cut too.
    return written < 0 || static_cast<size_t>(written) >= sizeof identity;
}

bool MeshModeOn() { return g_nMeshType != 0; }

void FetchLoginInfo(ProfileRecord& record)
{
    // Cleared first, so that texts the driver library does not fill stay empty instead of keeping
    // what the record held.
    std::memset(record.szLogonUserName, 0, sizeof record.szLogonUserName);
    std::memset(record.szLogonPassword, 0, sizeof record.szLogonPassword);
    std::memset(record.szLogonDomain, 0, sizeof record.szLogonDomain);
    ZX_GetLoginInfo(record.szLogonUserName, record.szLogonPassword, record.szLogonDomain);
    // The driver fills 100 bytes each; a text without its terminator ends at the field.
    record.szLogonUserName[sizeof record.szLogonUserName - 1] = '\0';
    record.szLogonPassword[sizeof record.szLogonPassword - 1] = '\0';
    record.szLogonDomain[sizeof record.szLogonDomain - 1] = '\0';
}

void SetSsidOrMeshId(const char* ssid, const char* meshId)
{
    // Gives up waiting after 50 steps of 100 ms and goes on with the request even if the survey is
    // still running.
    for (int i = 0; i < kSurveyWaitCount && bDOSiteSurveyThread; ++i) kva::ClockSleep(kSurveyWaitMs);
    if (!MeshModeOn()) {
        ZX_SetSSID(ssid);
        return;
    }
    // Role 0 has returned above with the SSID alone; role 2 sets the SSID and then the mesh ID;
    // any other role sets the mesh ID alone.
    if (g_nMeshType == kMeshRoleMap) ZX_SetSSID(ssid);
    ZX_SetMeshID(meshId);
}

// A name that is not found leaves the adapter untouched. For 802.1X just the status bit is passed
// on; the security branch is chosen from the privacy and authentication bits alone.
void DoLinkProfileLegacy(const ProfileRecord* records, const char* name, int count)
{
    const int index = FindProfile(records, count, name);
    if (index < 0) return;
    const ProfileRecord& r = records[index];
    const bool apMode = ZX_AP_GetIsAPMode() != 0;
    const int infrastructure = InfrastructureBit(r);
    char ssid[33];
    CopyField(ssid, r.szSsid, sizeof r.szSsid);

    ZX_Set802_1xStatus((r.dwFlags & ProfileFlags::Ieee8021x) ? 1 : 0);
    int state = 0, type = 0;
    char current[64] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, current, bssid);
    // Disassociates only when the adapter already reports this SSID, unlike DoLinkProfile, which
    // does so for each link.
    if (std::strncmp(current, ssid, sizeof ssid) == 0) ZX_Disassociate();
    if (!apMode) ClearPskConnection();
    ZX_SetNetworkType(infrastructure);
    ZX_SetChannel(r.wChannel);
    ApplyBssid(r);
    ApplyRadioDefaults();
    // Starts from privacy off; the WEP branch below switches it on again with the size of its key.
    ZX_SetPrivacy(0, 64);

    const uint32_t auth = AuthBits(r);
    if (!(r.dwFlags & ProfileFlags::Privacy)) {
        ZX_SetAuthenticaionMode(apMode ? 2 : 0);
    } else if (auth == ProfileAuthMode::WpaPsk || auth == ProfileAuthMode::Wpa2Psk) {
        const bool wpa2 = auth == ProfileAuthMode::Wpa2Psk;
        const bool tkip = CipherBits(r) == ProfileCipher::Tkip;
        if (infrastructure) {
            PskConnectRequest request = BuildWpaKeyBlock(r, wpa2);
            ZX_SetAuthenticaionMode(wpa2 ? 4 : 3);
            ZX_SetEncryptionStatus(tkip ? 4 : 6);
            unsigned length = sizeof request;
            ZX_CustomRequest(kZxRequestSetPsk, &request, &length);
            SecureZeroMemory(&request, sizeof request);
        } else {
            unsigned char block[kAdhocKeyBufferSize];
            FillAdhocKeyBuffer(r, 8, block);
            ZX_SetAuthenticaionMode(5);
            ZX_SetEncryptionStatus(tkip ? 4 : 6);
            ZX_SetOID(kAddKeyOid, block, sizeof block);
            SecureZeroMemory(block, sizeof block);
        }
    } else {
        const int keyIndex = DefaultKeyIndex(r);
        ZX_SetPrivacy(1, r.wWepKeyLength[keyIndex] > 10 ? 128 : 64);
        const int shared = auth == ProfileAuthMode::SharedKey ? 1 : 0;
        // A station uses shared key only in an infrastructure network; in an ad hoc one it gets 0
        // whatever the profile says.
        ZX_SetAuthenticaionMode(apMode ? static_cast<int>(auth) : infrastructure ? shared : 0);
        ApplyWepKeys(r, keyIndex);
    }
    ZX_SetSSID(ssid);
}

void DoLinkProfile(const ProfileRecord* records, const char* name, int count)
{
    DbgLogValue("LinkProfile ProfileName", name ? name : "");
    // On XP and later the running system wireless service has charge of the adapter, so nothing is
    // sent to it.
    if (bWZCSVCRunning && g_bXPOrLater) return;
    if (g_nOSVersion < kOsWin2000) {
        DoLinkProfileLegacy(records, name, count);
        return;
    }
    const int index = FindProfile(records, count, name);
    if (index < 0) return;
    // A copy: the logon texts are fetched into it and the password wiped from it again.
    ProfileRecord r = records[index];
    const bool apMode = ZX_AP_GetIsAPMode() != 0;
    const bool meshMode = MeshModeOn();

    ZX_Disassociate();
    if (IsAccessPointMode(g_nOpMode)) ApplyAccessPointLists();
    if (meshMode) ApplyMeshFilter();
    ZX_CCX_ENABLE_RM(r.bRadioMeasurement != 0 ? 1 : 0);
    if ((r.dwFlags & ProfileFlags::Ieee8021x) && !apMode) {
        ZX_Set802_1xStatus(1);
    } else {
        // Access point mode has no 802.1X login here. Clearing the bit in the copy steers the
        // branch below to the key types and makes g_b8021xProfileLinked end as 0.
        r.dwFlags &= ~ProfileFlags::Ieee8021x;
        ZX_Set802_1xStatus(0);
    }
    int state = 0, type = 0;
    char current[64] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, current, bssid);
    // Removes the keys of the earlier station link; access point and mesh modes skip this.
    if (!apMode && !meshMode) {
        ClearPskConnection();
        ZX_REMOVE_PSK_CONX();
    }
    ZX_SetNetworkType(InfrastructureBit(r));
    ApplyChannel(r, apMode);
    ApplyBssid(r);
    ApplyRadioDefaults();
    // Resets the CCX setting for each link; Apply8021x sets its own value later, so this has to
    // come before the security branch.
    ZX_ConfigCCX(0);

    const bool apOrMesh = apMode || meshMode;
    const uint32_t auth = AuthBits(r);
    // The order of the tests decides. Without the privacy bit the link is open whatever else is
    // set, and 802.1X comes before the authentication bits, so those cannot send such a profile to
    // the key branches. What remains is WEP.
    if (!(r.dwFlags & ProfileFlags::Privacy)) {
        ZX_SetPrivacy(0, 64);
        ZX_SetAuthenticaionMode(apOrMesh ? static_cast<int>(auth) : 0);
        SetSecurityInfo(InfrastructureBit(r), 0, 0);
    } else if (r.dwFlags & ProfileFlags::Ieee8021x) {
        Apply8021x(r);
    } else if (auth == ProfileAuthMode::WpaPsk || auth == ProfileAuthMode::Wpa2Psk) {
        ApplyPsk(r, apOrMesh);
    } else {
        ApplyWep(r, apOrMesh);
    }

    // An SSID has at most 32 bytes, which leaves one for the terminator.
    char ssid[33];
    char meshId[33];
    CopyField(ssid, r.szSsid, sizeof r.szSsid);
    CopyField(meshId, r.szMeshId, sizeof r.szMeshId);
    BenchMark("connect: link request");
    SetSsidOrMeshId(ssid, meshId);
    BenchMark("connect: driver call returned");
    g_b8021xProfileLinked = (r.dwFlags & ProfileFlags::Ieee8021x) ? 1 : 0;
    // The copy holds key and password texts, so it is wiped last, after its flags have been read.
    // The returns above come before the copy is made and need no wipe.
    SecureZeroMemory(&r, sizeof r);
}
