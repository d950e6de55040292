// The WLAN profile and EAP user-credentials documents of a PelProfile, read back by the
// platform's XML reader.

#include "wlanwrap/PelBssidImage.h"
#include "wlanwrap/PelOpenNetworkPick.h"
#include "wlanwrap/PelProfileXml.h"
#include "wlanwrap/PelXmlText.h"
#include "wlanwrap/tests/XmlTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const wchar_t kProfileNs[] = L"http://www.microsoft.com/networking/WLAN/profile/v1";
const wchar_t kOneXNs[] = L"http://www.microsoft.com/networking/OneX/v1";
// Expected once each with WPA2 and 802.1X, and not at all for a pre-shared key or for WPA with
// 802.1X.
const wchar_t* const kCachingElements[] = {L"PMKCacheMode", L"PMKCacheTTL", L"PMKCacheSize", L"preAuthMode",
                                           L"preAuthThrottle"};

// Builds the input for one test by chained setters. All bytes start at zero, so text fields not
// set are empty and key slots count as absent. The setters copy without checking lengths, so the
// values given must fit the fields of PelProfile.
struct Profile {
    PelProfile p;
    Profile()
    {
        std::memset(&p, 0, sizeof p);
        p.infrastructureMode = kPelInfrastructure;
    }
    // The length travels apart from the bytes, so an SSID may hold control characters and needs no
    // terminator.
    Profile& Ssid(const std::string& ssid)
    {
        p.ssidLength = static_cast<DWORD>(ssid.size());
        std::memcpy(p.ssid, ssid.data(), ssid.size());
        return *this;
    }
    Profile& Wpa(int auth, int encryption, const std::string& key)
    {
        p.authMode = auth;
        p.encryptionStatus = encryption;
        p.wpaKeyLength = static_cast<DWORD>(key.size());
        std::memcpy(p.wpaKey, key.data(), key.size());
        return *this;
    }
    // Sets identity and user name to the same text, which is why the routing identity and the user
    // name in the credentials document are both expected to be that user.
    Profile& Peap(int auth, int inner, const char* user, const char* password)
    {
        p.ieee8021x = 1;
        p.authMode = auth;
        p.encryptionStatus = kPelAesEnabled;
        p.outerEap = kPelOuterPeap;
        p.innerEap = static_cast<DWORD>(inner);
        std::strcpy(p.identity, user);
        std::strcpy(p.userName, user);
        std::strcpy(p.credentialPassword, password);
        return *this;
    }
};

// Runs the builder and parses what it made. The profile is taken by non-const reference because
// building can change it: a WEP key slot is released and emptied.
struct Built {
    PelProfileXml xml;
    bool fits = false;
    XmlTree profile, user;
    Built(PelProfile& p, const char* name = "Office", const BYTE* image = nullptr, size_t imageSize = 0)
    {
        // Filled with 0xCC beforehand, so the expected 0 or 1 proves that the builder wrote these
        // fields.
        xml.bssType = 0xCC;
        xml.secured = 0xCC;
        fits = BuildProfileXml(p, name, image, imageSize, xml);
        profile = ParseXml(xml.profileXml);
        // An empty text means the profile has no credentials to store and is not handed to the
        // parser.
        if (!xml.userDataXml.empty()) user = ParseXml(xml.userDataXml);
    }
};

TEST(PelProfileXml, Wpa2PersonalWithAPassphrase)
{
    Profile pr;
    pr.Ssid("KvaHome").Wpa(kPelAuthWpa2Psk, kPelAesEnabled, "pass &<word>");
    Built b(pr.p);
    ASSERT_TRUE(b.fits);
    ASSERT_TRUE(b.profile.ok) << std::string(b.xml.profileXml.begin(), b.xml.profileXml.end());
    EXPECT_EQ(kProfileNs, b.profile.nodes.front().ns);
    EXPECT_EQ(L"WPA2PSK", b.profile.Text(L"authEncryption/authentication"));
    EXPECT_EQ(L"AES", b.profile.Text(L"authEncryption/encryption"));
    EXPECT_EQ(L"false", b.profile.Text(L"useOneX"));
    EXPECT_EQ(L"passPhrase", b.profile.Text(L"sharedKey/keyType"));
    EXPECT_EQ(L"false", b.profile.Text(L"sharedKey/protected"));
    EXPECT_EQ(L"pass &<word>", b.profile.Text(L"sharedKey/keyMaterial"));
    // Looked up in the raw text, because the parser turns references back into characters. The
    // blank is written as a reference too, not only the markup characters.
    EXPECT_NE(std::wstring::npos, b.xml.profileXml.find(L"pass&#32;&amp;&lt;word&gt;"));
    for (const wchar_t* absent : {L"keyIndex", L"OneX"}) EXPECT_EQ(0u, b.profile.Count(absent)) << absent;
    for (const wchar_t* absent : kCachingElements) EXPECT_EQ(0u, b.profile.Count(absent)) << absent;
    EXPECT_TRUE(b.xml.userDataXml.empty());
    EXPECT_EQ(1u, b.xml.bssType);
    EXPECT_EQ(1, b.xml.secured);
    EXPECT_EQ(L"auto", b.profile.Text(L"connectionMode"));
    EXPECT_EQ(L"true", b.profile.Text(L"SSIDConfig/nonBroadcast"));
    EXPECT_EQ(std::wstring::npos, b.xml.profileXml.find(L'\n'));
}

TEST(PelProfileXml, AKeyOfSixtyFourDigitsIsANetworkKey)
{
    Profile pr;
    // Length decides the key type: 64 hex digits are the key itself, while the 12 characters in
    // the test above are a passphrase.
    pr.Ssid("KvaHome").Wpa(kPelAuthWpaPsk, kPelTkipEnabled, std::string(64, 'a'));
    Built b(pr.p);
    EXPECT_EQ(L"networkKey", b.profile.Text(L"keyType"));
    EXPECT_EQ(L"WPAPSK", b.profile.Text(L"authentication"));
    EXPECT_EQ(L"TKIP", b.profile.Text(L"encryption"));
}

// Returns movable global memory that belongs to the caller until it is put into a key slot. The
// index may carry the transmit bit; the key bytes must fit the record's array, since nothing
// checks them here.
HGLOBAL WepRecord(DWORD index, std::initializer_list<BYTE> key)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PelNdisWepKey));
    auto* record = static_cast<PelNdisWepKey*>(GlobalLock(memory));
    record->keyIndex = index;
    record->keyLength = static_cast<DWORD>(key.size());
    std::memcpy(record->keyMaterial, key.begin(), key.size());
    GlobalUnlock(memory);
    return memory;
}

TEST(PelProfileXml, WepTakesTheTransmitKeyAndReleasesTheFirstRecordWithoutLeavingItsReference)
{
    Profile pr;
    pr.Ssid("KvaOld");
    pr.p.authMode = kPelAuthOpen;
    pr.p.encryptionStatus = kPelWepEnabled;
    // The first present slot holds a key without the transmit bit and the second the one with it.
    // So the key that is written and the record that is released come from different slots.
    pr.p.wepKeys[1] = {WepRecord(1, {0x11, 0x22, 0x33, 0x44, 0x55}), 1};
    HGLOBAL transmit = WepRecord(2 | kPelTransmitKeyBit, {0xAB, 0xCD, 0xEF, 0x01, 0x0A});
    pr.p.wepKeys[2] = {transmit, 1};
    Built b(pr.p);
    // The transmit bit is stripped from the index, leaving 2. Key bytes are written in uppercase
    // hex, unlike the SSID, and 0x0A keeps its leading zero.
    EXPECT_EQ(L"2", b.profile.Text(L"security/keyIndex"));
    EXPECT_EQ(L"ABCDEF010A", b.profile.Text(L"keyMaterial"));
    EXPECT_EQ(L"networkKey", b.profile.Text(L"keyType"));
    EXPECT_EQ(L"WEP", b.profile.Text(L"encryption"));
    // The first present slot's record is gone, and so is the slot's reference to it.
    EXPECT_EQ(nullptr, pr.p.wepKeys[1].keyRecord);
    EXPECT_EQ(0u, pr.p.wepKeys[1].present);
    EXPECT_EQ(transmit, pr.p.wepKeys[2].keyRecord);
    EXPECT_EQ(1u, pr.p.wepKeys[2].present);
    // Building leaves this record allocated and still referenced by its slot, so the test has to
    // free it.
    GlobalFree(transmit);
}

TEST(PelProfileXml, AnOpenNetworkHasNoKeyAndIsNotSecured)
{
    Profile pr;
    pr.Ssid("KvaCafe");
    // The authentication mode stays at the constructor's zero, which is written as open.
    pr.p.encryptionStatus = kPelEncryptionDisabled;
    Built b(pr.p);
    EXPECT_EQ(L"open", b.profile.Text(L"authentication"));
    EXPECT_EQ(L"none", b.profile.Text(L"encryption"));
    EXPECT_EQ(0u, b.profile.Count(L"sharedKey"));
    EXPECT_EQ(0u, b.profile.Count(L"keyIndex"));
    EXPECT_EQ(0, b.xml.secured);
}

TEST(PelProfileXml, SsidNameIsEscapedAndHexIsLowercase)
{
    // The hex comes from the SSID's raw bytes and not from the escaped name: the blank is 20 and
    // the ampersand 26, although both are references in the name. The line feed gives 0a with its
    // leading zero and stands unescaped in the name.
    const struct {
        std::string ssid;
        const wchar_t* rawName;
        const wchar_t* hex;
    } cases[] = {
        {"a &b", L"a&#32;&amp;b", L"61202662"},
        {"\x0a", L"\x0a", L"0a"},
        {"<'\">", L"&lt;&apos;&quot;&gt;", L"3c27223e"},
    };
    for (const auto& c : cases) {
        Profile pr;
        pr.Ssid(c.ssid);
        Built b(pr.p);
        EXPECT_NE(std::wstring::npos, b.xml.profileXml.find(std::wstring(L"<name>") + c.rawName + L"</name>"))
            << c.ssid;
        EXPECT_EQ(c.hex, b.profile.Text(L"SSID/hex")) << c.ssid;
        EXPECT_TRUE(b.profile.ok) << c.ssid;
    }
}

TEST(PelProfileXml, TheProfileNameIsItsFirstThirtySixBytesAsText)
{
    // The 36 bytes are counted before escaping. The first name ends at z, 10 digits and 26
    // letters; the second breaks off inside its closing tag, after "</authentica".
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    const std::string injection = "x]]><authentication>open</authentication>";
    for (const std::string& name : {forty, injection, std::string("a]]>b]]>")}) {
        Profile pr;
        pr.Ssid("KvaHome").Wpa(kPelAuthWpa2Psk, kPelAesEnabled, "passphrase12");
        Built b(pr.p, name.c_str());
        const std::string cut = name.substr(0, 36);
        ASSERT_TRUE(b.profile.ok) << name;
        // Widening byte by byte is correct here only because the names are plain ASCII.
        EXPECT_EQ(std::wstring(cut.begin(), cut.end()), b.profile.Text(L"WLANProfile/name")) << name;
        EXPECT_EQ(std::wstring(cut.begin(), cut.end()), b.xml.profileName) << name;
        // Exactly one such element, the real one, shows that markup inside the name stayed text
        // and added nothing to the document.
        EXPECT_EQ(1u, b.profile.Count(L"authentication")) << name;
        EXPECT_EQ(L"WPA2PSK", b.profile.Text(L"authentication")) << name;
    }
}

TEST(PelXmlText, CutsNeverSplitAReferenceOrADoubleByteCharacter)
{
    // 127 ampersands: 99 whole references fit into 499 bytes.
    const std::string ampersands(127, '&');
    // Each ampersand takes five bytes: 99 * 5 = 495 fits in 499, and a hundredth would need 500.
    // The four bytes left over stay unused rather than holding part of a reference.
    const std::string escaped = PelEscapeXmlText(ampersands.data(), ampersands.size(), 499);
    EXPECT_EQ(495u, escaped.size());
    EXPECT_EQ(0u, escaped.size() % 5);
    EXPECT_EQ("&amp;", escaped.substr(escaped.size() - 5));

    // Code page 932: 0x82 0xA0 is one character.
    const char sjis[] = "ab\x82\xA0\x82\xA0";
    // Two letters and one double-byte character make 4; the next character would end at 6, past
    // the limit of 5. With a limit of 3 the cut falls back to 2, since byte 3 is only the first
    // half of a character.
    EXPECT_EQ(4u, PelCutAnsi(sjis, 6, 5, 932));
    EXPECT_EQ(6u, PelCutAnsi(sjis, 6, 6, 932));
    EXPECT_EQ(2u, PelCutAnsi(sjis, 6, 3, 932));
    EXPECT_EQ("ab\x82\xA0", PelEscapeXmlText(sjis, 6, 5, 932));
    EXPECT_EQ("a&amp;", PelEscapeXmlText("a&b", 3, 6));
    // The reference would end at 6, so it is left out, and the text stops there: the b behind it
    // is not moved up although it would fit.
    EXPECT_EQ("a", PelEscapeXmlText("a&b", 3, 5));
}

TEST(PelProfileXml, PeapMsChapV2PlacesOneXByAuthenticationMode)
{
    for (int auth : {kPelAuthWpa2, kPelAuthWpa}) {
        Profile pr;
        pr.Ssid("KvaCorp").Peap(auth, kPelInnerMsChapV2, "alice", "won der&land");
        // A leftover pre-shared key must have no effect once 802.1X is on, hence no sharedKey
        // element below.
        std::strcpy(pr.p.wpaKey, "ignored");
        pr.p.wpaKeyLength = 7;
        Built b(pr.p, "KvaCorp");
        ASSERT_TRUE(b.profile.ok);
        EXPECT_EQ(L"true", b.profile.Text(L"useOneX"));
        EXPECT_EQ(0u, b.profile.Count(L"sharedKey"));
        // The order of the children matters, not just their presence: OneX has to come last,
        // behind the caching elements where there are any.
        const auto children = b.profile.Children(L"MSM/security");
        ASSERT_FALSE(children.empty());
        EXPECT_EQ(L"OneX", children.back());
        EXPECT_EQ(kOneXNs, b.profile.All(L"OneX").front()->ns);
        if (auth == kPelAuthWpa2) {
            // authEncryption, the five caching elements and OneX.
            EXPECT_EQ(7u, children.size());
            for (const wchar_t* element : kCachingElements) EXPECT_EQ(1u, b.profile.Count(element)) << element;
        } else {
            EXPECT_EQ((std::vector<std::wstring>{L"authEncryption", L"OneX"}), children);
        }
        // EAP method numbers: 25 is PEAP and 26 is MS-CHAP v2 inside it.
        EXPECT_EQ(L"25", b.profile.Text(L"EapMethod/Type"));
        EXPECT_EQ(L"26", b.profile.Text(L"EapType/Eap/Type"));
        ASSERT_TRUE(b.user.ok);
        EXPECT_EQ(L"alice", b.user.Text(L"RoutingIdentity"));
        EXPECT_EQ(L"alice", b.user.Text(L"Username"));
        EXPECT_EQ(L"won der&land", b.user.Text(L"Password"));
        EXPECT_EQ(1, b.xml.secured);
    }
}

TEST(PelProfileXml, EapTlsWithASmartCardStoresNoUserCredentials)
{
    Profile pr;
    pr.Ssid("KvaCorp");
    pr.p.ieee8021x = 1;
    pr.p.authMode = kPelAuthWpa2;
    pr.p.outerEap = kPelOuterEapTls;
    // With a smart card the certificate comes from the card, so the profile names that source
    // instead of the certificate store and there is nothing to store for the user.
    pr.p.smartCard = 1;
    Built b(pr.p);
    ASSERT_TRUE(b.profile.ok);
    EXPECT_EQ(1u, b.profile.Count(L"CredentialsSource/SmartCard"));
    EXPECT_EQ(0u, b.profile.Count(L"CertificateStore"));
    EXPECT_EQ(L"13", b.profile.Text(L"EapMethod/Type"));
    EXPECT_TRUE(b.xml.userDataXml.empty());
}

TEST(PelProfileXml, TlsMethodsNameTheUserCertificateInLowercaseHex)
{
    // Both ways to a user certificate, TLS directly and TLS inside PEAP, must give the same
    // credentials. The casts give the list one element type.
    for (DWORD outer : {static_cast<DWORD>(kPelOuterEapTls), static_cast<DWORD>(kPelOuterPeap)}) {
        Profile pr;
        pr.Ssid("KvaCorp");
        pr.p.ieee8021x = 1;
        pr.p.authMode = kPelAuthWpa2;
        pr.p.outerEap = outer;
        pr.p.innerEap = kPelInnerTls;
        std::strcpy(pr.p.userName, "bob");
        // Twenty bytes give 40 digits. The small values check that a leading zero is kept, as in
        // 0a and 01.
        const BYTE hash[20] = {0x0A, 0xBC, 0xDE, 0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xFF};
        std::memcpy(pr.p.userCertHash, hash, sizeof hash);
        pr.p.userCertHashLength = sizeof hash;
        Built b(pr.p);
        ASSERT_TRUE(b.user.ok) << outer;
        EXPECT_EQ(L"0abcdef0010203040506070809"
                  L"0a0b0c0d0e0fff",
                  b.user.Text(L"UserCert"))
            << outer;
        EXPECT_EQ(L"bob", b.user.Text(L"Username")) << outer;
        EXPECT_EQ(1u, b.profile.Count(L"CertificateStore")) << outer;
    }
}

// One image entry in the layout of PelBssidImage.h.
void AddEntry(std::vector<BYTE>& image, const std::string& ssid, int rssi, DWORD infrastructure, DWORD privacy,
              const std::vector<BYTE>& elements)
{
    // The vector starts zeroed, so fields not set below read as zero. The SSID has 32 bytes, from
    // offset 16 to the privacy field at 48, and must not be longer.
    std::vector<BYTE> e(kPelBssidEntryFixedSize + elements.size(), 0);
    auto put = [&](size_t at, DWORD v) { std::memcpy(&e[at], &v, 4); };
    put(0, static_cast<DWORD>(e.size()));
    put(12, static_cast<DWORD>(ssid.size()));
    std::memcpy(&e[16], ssid.data(), ssid.size());
    put(48, privacy);
    put(52, static_cast<DWORD>(rssi));
    put(92, infrastructure);
    put(112, static_cast<DWORD>(elements.size()));
    std::memcpy(&e[kPelBssidEntryFixedSize], elements.data(), elements.size());
    // The image begins with a four-byte count, created with the first entry and raised by one for
    // each further one. Entries follow it without gaps, and each starts with its own length.
    if (image.empty()) image.assign(4, 0);
    image.insert(image.end(), e.begin(), e.end());
    DWORD count = 0;
    std::memcpy(&count, image.data(), 4);
    ++count;
    std::memcpy(image.data(), &count, 4);
}

const std::vector<BYTE> kRates = {1, 4, 0x82, 0x84, 0x8B, 0x96};
// The same leading bytes as kRates plus one more element, from which the parser below reports RSN,
// CCMP and a pre-shared key.
const std::vector<BYTE> kRsnPsk = {1, 4, 0x82, 0x84, 0x8B, 0x96, 48, 20, 1, 0,    0,    0x0F, 0xAC, 4,
                                   1, 0, 0,    0x0F, 0xAC, 4,    1,  0,  0, 0x0F, 0xAC, 2,    0,    0};

TEST(PelOpenNetworkPick, TheStrongestOpenInfrastructureNetworkNamesAProfileWithoutSsid)
{
    std::vector<BYTE> image;
    // The three strongest fall out for different reasons: KvaCell at -20 is not infrastructure,
    // KvaWep at -25 has the privacy bit, KvaSecure at -30 has an RSN element. Of the two left,
    // KvaOpen at -50 beats KvaWeak at -80.
    AddEntry(image, "KvaWeak", -80, 1, 0, kRates);
    AddEntry(image, "KvaSecure", -30, 1, 0, kRsnPsk); // RSN without the privacy bit
    AddEntry(image, "KvaCell", -20, 0, 0, kRates);
    AddEntry(image, "KvaWep", -25, 1, 1, kRates);
    AddEntry(image, "KvaOpen", -50, 1, 0, kRates);
    std::string picked = "sentinel";
    ASSERT_TRUE(PickOpenNetwork(image.data(), image.size(), picked));
    EXPECT_EQ("KvaOpen", picked);
    // Start of the second entry, KvaSecure: 4 bytes of count, then the first entry with its 116
    // fixed bytes and the 6 of kRates, so offset 126.
    const PelSecurityElements secure = ParseSecurityElements(image.data() + 4 + (116 + kRates.size()));
    EXPECT_TRUE(secure.rsn);
    EXPECT_TRUE(secure.ccmp);
    EXPECT_TRUE(secure.psk);

    Profile pr;
    Built b(pr.p, "Any", image.data(), image.size());
    EXPECT_EQ(L"KvaOpen", b.profile.Text(L"SSID/name"));
    EXPECT_EQ(L"4b76614f70656e", b.profile.Text(L"SSID/hex"));
    // A network that was picked gets manual connection, where a profile with its own SSID gets
    // auto.
    EXPECT_EQ(L"manual", b.profile.Text(L"connectionMode"));
    EXPECT_EQ(0, b.xml.secured);

    // Without an open network the document names none.
    std::vector<BYTE> secureOnly;
    AddEntry(secureOnly, "KvaSecure", -30, 1, 0, kRsnPsk);
    EXPECT_FALSE(PickOpenNetwork(secureOnly.data(), secureOnly.size(), picked));
    // The same profile again: finding no SSID element also shows that the first build did not
    // leave the picked name in it.
    Built none(pr.p, "Any", secureOnly.data(), secureOnly.size());
    EXPECT_EQ(0u, none.profile.Count(L"SSID"));
    EXPECT_EQ(L"true", none.profile.Text(L"SSIDConfig/nonBroadcast"));
}

} // namespace
