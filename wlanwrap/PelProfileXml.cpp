/*
 * Builds the WLAN profile document and, for 802.1X, the EAP user-credentials document from a
 * PelProfile. BuildProfileXml sets the name first, then SetValues translates the record's codes,
 * keys and credentials into the texts of a Values, and ProfileDocument nests those texts into
 * elements. SetValues also writes the user credentials, the BSS type and the secured flag straight
 * into the result. Key and password texts are copied at several stages, so the functions wipe
 * their intermediate strings as soon as the next stage has its copy.
 */
#include "PelProfileXml.h"

#include <cstring>

#include "PelEapXml.h"
#include "PelOpenNetworkPick.h"
#include "PelXmlText.h"

namespace {

// Six times the 32 bytes of an SSID, since the longest predefined XML entities take six
// characters; the WPA key limit is likewise 6 * 64 = 384.
constexpr size_t kEscapedSsidBytes = 192;
constexpr size_t kEscapedWpaKeyBytes = 384;
constexpr size_t kEscapedCredentialBytes = 499;
// A WPA key of 64 characters is the 256-bit key in hex digits; a passphrase is shorter.
constexpr DWORD kHexWpaKeyLength = 64;

const wchar_t kWlanProfileNamespace[] = L"http://www.microsoft.com/networking/WLAN/profile/v1";
const wchar_t kOneXNamespace[] = L"http://www.microsoft.com/networking/OneX/v1";

// These values match DOT11_BSS_TYPE, which the result's bssType carries as a plain number.
enum BssType { kBssInfrastructure = 1, kBssIndependent = 2, kBssAny = 3 };

// "]]>" inside the name would end the CDATA section: each one is split across two sections.
std::wstring CdataOf(const std::wstring& name)
{
    // The cut falls between the brackets and the angle bracket: for a]]>b the first section ends
    // with a]] and the second starts with >b, so neither contains the end mark. The search goes on
    // behind the three characters just handled.
    std::wstring text = L"<![CDATA[";
    size_t from = 0;
    for (size_t at; (at = name.find(L"]]>", from)) != std::wstring::npos; from = at + 3)
        text += name.substr(from, at - from) + L"]]]]><![CDATA[>";
    text += name.substr(from);
    return text + L"]]>";
}

// The initial values describe an open infrastructure network that is connected by hand; a profile
// without an SSID is written with them. The destructor clears the key on every way out of
// BuildProfileXml.
struct Values {
    std::wstring ssidName, ssidHex;
    std::wstring connectionType = L"ESS", connectionMode = L"manual";
    std::wstring authentication = L"open", encryption = L"none", useOneX = L"false";
    std::wstring keyType, protectedValue, keyMaterial, keyIndex;
    std::wstring pmkCacheMode, pmkCacheTtl, pmkCacheSize, preAuthMode, preAuthThrottle;
    std::wstring oneX;
    ~Values() { PelWipe(keyMaterial); }
};

void SetSsidTexts(const char* ssid, size_t length, Values& v)
{
    v.ssidName = PelWiden(PelEscapeXmlText(ssid, length, kEscapedSsidBytes));
    // The hex form is taken from the raw bytes, so an SSID that is not readable text is still
    // named exactly.
    v.ssidHex = PelHexText(reinterpret_cast<const BYTE*>(ssid), length, false);
}

// The transmit key of the first slot that holds one, and the release of the first present slot.
void TakeWepKey(PelProfile& profile, Values& v)
{
    // Slots that are not present, have no record or cannot be locked are passed over, and so is a
    // record without the transmit bit. The slot's position becomes the key index, counted from
    // zero: the third slot gives "2".
    for (int slot = 0; slot < 4; ++slot) {
        const PelWepKeySlot& s = profile.wepKeys[slot];
        if (!s.present || !s.keyRecord) continue;
        const SIZE_T size = ::GlobalSize(s.keyRecord);
        const auto* record = static_cast<const PelNdisWepKey*>(::GlobalLock(s.keyRecord));
        if (!record) continue;
        const size_t materialOffset = offsetof(PelNdisWepKey, keyMaterial);
        // The block must reach up to the key material before keyIndex may be read; a smaller one
        // counts as having no transmit key.
        const bool transmit = size >= materialOffset && (record->keyIndex & kPelTransmitKeyBit);
        if (transmit) {
            size_t length = record->keyLength;
            // The record's own length is not relied on beyond the block: with the material at
            // offset 32, a block of 48 bytes yields at most 16 key bytes.
            if (length > size - materialOffset) length = size - materialOffset;
            v.keyIndex = std::wstring(1, static_cast<wchar_t>(L'0' + slot));
            v.keyMaterial = PelHexText(record->keyMaterial, length, true);
        }
        ::GlobalUnlock(s.keyRecord);
        // The loop is left only here, after the unlock, so that each successful lock is paired.
        if (transmit) break;
    }
}

// The inner method matters only for PEAP; outer EAP-TLS decides alone. PEAP with another inner
// method gives None, and SetEapTexts then leaves both EAP texts empty.
PelEapKind EapKindOf(const PelProfile& p)
{
    if (p.outerEap == kPelOuterPeap && p.innerEap == kPelInnerMsChapV2) return PelEapKind::PeapMsChapV2;
    if (p.outerEap == kPelOuterPeap && p.innerEap == kPelInnerTls) return PelEapKind::PeapTls;
    if (p.outerEap == kPelOuterEapTls) return PelEapKind::EapTls;
    return PelEapKind::None;
}

void SetEapTexts(const PelProfile& p, Values& v, std::wstring& userData)
{
    const PelEapKind kind = EapKindOf(p);
    if (kind == PelEapKind::None) return;
    PelEapTexts t;
    t.identity = PelWiden(PelEscapeXmlField(p.identity, sizeof p.identity, kEscapedCredentialBytes));
    t.userName = PelWiden(PelEscapeXmlField(p.userName, sizeof p.userName, kEscapedCredentialBytes));
    // The escaped password gets a variable of its own so that the narrow copy can be wiped once it
    // is widened.
    std::string password =
        PelEscapeXmlField(p.credentialPassword, sizeof p.credentialPassword, kEscapedCredentialBytes);
    t.password = PelWiden(password);
    PelWipe(password);
    t.serverNames = PelWiden(PelEscapeXmlField(p.serverNames, sizeof p.serverNames, kEscapedCredentialBytes));
    // Both hash lengths come from the caller's record and are held to their fields: a root length
    // of 200 reads 152 bytes.
    const size_t rootLength =
        p.trustedRootHashLength < sizeof p.trustedRootHash ? p.trustedRootHashLength : sizeof p.trustedRootHash;
    const size_t certLength =
        p.userCertHashLength < sizeof p.userCertHash ? p.userCertHashLength : sizeof p.userCertHash;
    t.trustedRootHash = PelHexText(p.trustedRootHash, rootLength, false);
    t.userCertHash = PelHexText(p.userCertHash, certLength, false);
    // Only the value 1 switches these options on; other nonzero values count as off.
    t.serverValidation = p.serverValidation == 1;
    t.fastReconnect = p.fastReconnect == 1;
    t.smartCard = p.smartCard == 1;
    v.oneX = PelEapConfigXml(kind, t);
    userData = PelEapUserCredentialsXml(kind, t);
    // Both documents above read the password, so it can be wiped only now.
    PelWipe(t.password);
}

void SetValues(PelProfile& p, const BYTE* bssidImage, size_t imageSize, Values& v, PelProfileXml& out)
{
    if (p.ssidLength == 0) {
        // Fixed values; the network named is the strongest open one of the last scan, if any.
        std::string open;
        // When no open network is found, the SSID texts stay empty and the remaining values are
        // the same.
        if (PickOpenNetwork(bssidImage, imageSize, open)) SetSsidTexts(open.data(), open.size(), v);
        out.bssType = kBssInfrastructure;
        out.secured = 0;
        return;
    }
    const size_t ssidLength = p.ssidLength < kPelSsidBytes ? p.ssidLength : kPelSsidBytes;
    SetSsidTexts(reinterpret_cast<const char*>(p.ssid), ssidLength, v);
    const bool adhoc = p.infrastructureMode == kPelAdhoc;
    v.connectionType = adhoc ? L"IBSS" : L"ESS";
    // The profile schema demands manual connection for an IBSS network.
    v.connectionMode = adhoc ? L"manual" : L"auto";
    v.authentication = PelAuthenticationText(p.authMode);
    v.encryption = PelEncryptionText(p.authMode, p.encryptionStatus);
    v.useOneX = p.ieee8021x == 1 ? L"true" : L"false";
    // A shared key is written only without 802.1X, and EAP texts only for the value 1, so any
    // other value gets neither.
    if (p.ieee8021x == 0) {
        // The tests use the translated text, in which the authentication mode already counts: WEP
        // status under WPA-PSK has become "none", so no key is looked for.
        const bool wep = v.encryption == L"WEP";
        const bool wpa = v.encryption == L"TKIP" || v.encryption == L"AES";
        if (wep) v.keyType = L"networkKey";
        if (wpa) v.keyType = p.wpaKeyLength == kHexWpaKeyLength ? L"networkKey" : L"passPhrase";
        if (wep || wpa) v.protectedValue = L"false";
        // Must run before PelReleaseFirstWepKey below, which may free the very record that is read
        // here.
        if (wep) TakeWepKey(p, v);
        if (wpa) {
            // The key is taken by length, not up to a NUL, because 64 characters fill the field
            // completely.
            const size_t keyLength = p.wpaKeyLength < sizeof p.wpaKey ? p.wpaKeyLength : sizeof p.wpaKey;
            std::string key = PelEscapeXmlText(p.wpaKey, keyLength, kEscapedWpaKeyBytes);
            v.keyMaterial = PelWiden(key);
            PelWipe(key);
        }
        PelReleaseFirstWepKey(p);
    }
    if (p.authMode == kPelAuthWpa2) {
        v.pmkCacheMode = L"enabled";
        v.pmkCacheTtl = L"720";
        v.pmkCacheSize = L"128";
        v.preAuthMode = L"enabled";
        v.preAuthThrottle = L"3";
    }
    if (p.ieee8021x == 1) SetEapTexts(p, v, out.userDataXml);
    // Modes other than ad hoc and infrastructure give "any" here, although their document says
    // ESS.
    out.bssType = p.infrastructureMode == kPelAdhoc            ? kBssIndependent
                  : p.infrastructureMode == kPelInfrastructure ? kBssInfrastructure
                                                               : kBssAny;
    // Only open authentication without usable encryption counts as unsecured. Open with an absent
    // WEP key gives 0, while shared authentication gives 1 even with encryption disabled.
    const bool unsecured = p.ieee8021x == 0 && p.authMode == kPelAuthOpen &&
                           (p.encryptionStatus == kPelEncryptionDisabled || p.encryptionStatus == kPelWepKeyAbsent ||
                            p.encryptionStatus == kPelEncryptionNotSupported);
    out.secured = unsecured ? 0 : 1;
}

// Elements are assembled from the inside out, each finished fragment becoming the content of its
// parent. The order of the calls is the order in the document, and the profile schema prescribes
// it.
std::wstring ProfileDocument(const PelProfileXml& out, const Values& v)
{
    std::wstring body;
    AppendXmlElementIfText(body, L"name", out.nameText);
    std::wstring ssid, ssidConfig;
    AppendXmlElementIfText(ssid, L"hex", v.ssidHex);
    AppendXmlElementIfText(ssid, L"name", v.ssidName);
    AppendXmlElementIfText(ssidConfig, L"SSID", ssid);
    // Lets the service look for the network even when it does not broadcast its SSID.
    if (v.connectionType == L"ESS") AppendXmlElementIfText(ssidConfig, L"nonBroadcast", L"true");
    AppendXmlElementIfText(body, L"SSIDConfig", ssidConfig);
    AppendXmlElementIfText(body, L"connectionType", v.connectionType);
    AppendXmlElementIfText(body, L"connectionMode", v.connectionMode);
    AppendXmlElementIfText(body, L"autoSwitch", L"false");

    std::wstring authEncryption, sharedKey, security;
    AppendXmlElementIfText(authEncryption, L"authentication", v.authentication);
    AppendXmlElementIfText(authEncryption, L"encryption", v.encryption);
    AppendXmlElementIfText(authEncryption, L"useOneX", v.useOneX);
    AppendXmlElementIfText(sharedKey, L"keyType", v.keyType);
    AppendXmlElementIfText(sharedKey, L"protected", v.protectedValue);
    AppendXmlElementIfText(sharedKey, L"keyMaterial", v.keyMaterial);
    AppendXmlElementIfText(security, L"authEncryption", authEncryption);
    AppendXmlElementIfText(security, L"sharedKey", sharedKey);
    AppendXmlElementIfText(security, L"keyIndex", v.keyIndex);
    AppendXmlElementIfText(security, L"PMKCacheMode", v.pmkCacheMode);
    AppendXmlElementIfText(security, L"PMKCacheTTL", v.pmkCacheTtl);
    AppendXmlElementIfText(security, L"PMKCacheSize", v.pmkCacheSize);
    AppendXmlElementIfText(security, L"preAuthMode", v.preAuthMode);
    AppendXmlElementIfText(security, L"preAuthThrottle", v.preAuthThrottle);
    // The 802.1X part belongs to another schema, so it carries its own namespace inside the
    // security element.
    if (!v.oneX.empty())
        AppendXmlElement(security, L"OneX", std::wstring(L"xmlns=\"") + kOneXNamespace + L"\"", v.oneX);
    std::wstring msm;
    AppendXmlElementIfText(msm, L"security", security);
    AppendXmlElementIfText(body, L"MSM", msm);
    // Every enclosing fragment holds its own copy of the key material, so each is wiped; body has
    // to wait until the document has taken it over.
    PelWipe(sharedKey);
    PelWipe(security);
    PelWipe(msm);

    std::wstring document = kPelXmlDeclaration;
    AppendXmlElement(document, L"WLANProfile", std::wstring(L"xmlns=\"") + kWlanProfileNamespace + L"\"", body);
    PelWipe(body);
    return document;
}

} // namespace

PelProfileXml::~PelProfileXml()
{
    PelWipe(profileXml);
    PelWipe(userDataXml);
}

// WPA-None is written as WPAPSK. Auto-switch and unknown codes fall to "open".
const wchar_t* PelAuthenticationText(int authMode)
{
    switch (authMode) {
    case kPelAuthShared:
        return L"shared";
    case kPelAuthWpa:
        return L"WPA";
    case kPelAuthWpaPsk:
    case kPelAuthWpaNone:
        return L"WPAPSK";
    case kPelAuthWpa2:
        return L"WPA2";
    case kPelAuthWpa2Psk:
        return L"WPA2PSK";
    default:
        return L"open";
    }
}

// WEP is possible only with open, shared, WPA and WPA2 authentication. The key-absent statuses
// give "none" in all modes, and so does auto-switch whatever its status.
const wchar_t* PelEncryptionText(int authMode, int encryptionStatus)
{
    switch (authMode) {
    case kPelAuthOpen:
    case kPelAuthShared:
    case kPelAuthWpa:
    case kPelAuthWpa2:
        if (encryptionStatus == kPelWepEnabled) return L"WEP";
        if (encryptionStatus == kPelTkipEnabled) return L"TKIP";
        if (encryptionStatus == kPelAesEnabled) return L"AES";
        return L"none";
    case kPelAuthWpaPsk:
    case kPelAuthWpaNone:
    case kPelAuthWpa2Psk:
        if (encryptionStatus == kPelTkipEnabled) return L"TKIP";
        if (encryptionStatus == kPelAesEnabled) return L"AES";
        return L"none";
    default:
        return L"none";
    }
}

void PelReleaseFirstWepKey(PelProfile& profile)
{
    for (PelWepKeySlot& slot : profile.wepKeys) {
        // One call clears one slot at most: the first marked present ends the search, even if its
        // record handle is null.
        if (!slot.present) continue;
        // GlobalUnlock on a block that is not locked merely reports an error, so the same two
        // calls serve a record left locked once and one left unlocked.
        if (slot.keyRecord) {
            ::GlobalUnlock(slot.keyRecord);
            ::GlobalFree(slot.keyRecord);
        }
        slot.keyRecord = nullptr;
        slot.present = 0;
        return;
    }
}

bool BuildProfileXml(PelProfile& profile, const char* storedName, const BYTE* bssidImage, size_t imageSize,
                     PelProfileXml& out)
{
    const char* name = storedName ? storedName : "";
    // Counting up to 37 bytes is enough to tell a name that is too long from one of exactly 36.
    const size_t nameLength = PelCutAnsi(name, strnlen(name, kPelProfileNameBytes + 1), kPelProfileNameBytes);
    out.profileName = PelWiden(std::string(name, nameLength));
    // ProfileDocument reads this text from the result, so it must be set before that call.
    out.nameText = CdataOf(out.profileName);
    out.connectSelector = profile.connectSelector;
    Values v;
    SetValues(profile, bssidImage, imageSize, v, out);
    out.profileXml = ProfileDocument(out, v);
    PelWipe(v.oneX);
    // The limit itself is refused, which leaves room for a terminator: 4999 characters pass, 5000
    // do not. On false the texts are still in the result, so the caller has to go by the return
    // value.
    return out.profileXml.size() < kPelXmlDocumentCharacters && out.userDataXml.size() < kPelXmlDocumentCharacters;
}
