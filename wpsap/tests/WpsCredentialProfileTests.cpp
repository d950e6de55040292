// A WPS credential as a station profile: the fields every variant fills, the ciphers and WEP
// slots where the variants differ, the PMK, and the network keys that are never stored.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wpsap/WpsCredentialProfile.h"

namespace {

constexpr WpsCredentialVariant kAllVariants[] = {WpsCredentialVariant::PushButtonOrPin,
                                                 WpsCredentialVariant::Registrar,
                                                 WpsCredentialVariant::SimpleConfig};

// The name goes into failure messages, since most tests run the same checks for several variants.
// SimpleConfig is the default branch.
const char* VariantName(WpsCredentialVariant variant)
{
    switch (variant) {
    case WpsCredentialVariant::PushButtonOrPin:
        return "push-button/PIN";
    case WpsCredentialVariant::Registrar:
        return "registrar";
    default:
        return "simple-config";
    }
}

// Text that is as long as its field or longer is cut to the field and gets no terminator. The
// tests need this to build credentials whose fields are completely full; shorter text is ended by
// the zeroes from memset.
WpsCredential Credential(const std::string& ssid, uint32_t auth, uint32_t encryption, const std::string& key = "")
{
    WpsCredential c;
    std::memset(&c, 0, sizeof c);
    std::memcpy(c.ssid, ssid.data(), ssid.size() < sizeof c.ssid ? ssid.size() : sizeof c.ssid);
    c.authType = auth;
    c.encryptionType = encryption;
    std::memcpy(c.networkKey, key.data(), key.size() < sizeof c.networkKey ? key.size() : sizeof c.networkKey);
    return c;
}

// The record starts as 0xCC, so every field a test expects to be zero must have been written by
// the conversion. A wrong verdict is recorded but does not stop the test, and the record is
// returned for a refused credential too, so that its content can be checked.
ProfileRecord Convert(const WpsCredential& credential, WpsCredentialVariant variant,
                      WpsCredentialVerdict expected = WpsCredentialVerdict::Converted)
{
    ProfileRecord record;
    std::memset(&record, 0xCC, sizeof record);
    EXPECT_EQ(expected, WpsCredentialToProfile(credential, variant, &record)) << VariantName(variant);
    return record;
}

// As vectors, byte ranges compare by content in EXPECT_EQ and are printed when they differ.
std::vector<unsigned char> Bytes(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(p, p + size);
}

bool AllZero(const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (p[i]) return false;
    return true;
}

TEST(WpsCredentialProfile, OpenNetworkHasPrivacyOffAndAnEmptyKeyInEveryVariant)
{
    for (WpsCredentialVariant variant : kAllVariants) {
        // The credential carries a key although the network is open, to show that it does not get
        // into the profile.
        const ProfileRecord r = Convert(Credential("KvaCafe", WpsAuthType::Open, WpsEncryptionType::None, "ignored"),
                                        variant);
        EXPECT_STREQ("KvaCafe", r.szProfileName);
        EXPECT_STREQ("KvaCafe", r.szSsid);
        // Only the infrastructure bit is left: privacy, authentication and cipher are all 0.
        EXPECT_EQ(0x008u, r.dwFlags);
        EXPECT_EQ(0u, r.dwKeyTextLength);
        EXPECT_STREQ("", r.szKeyText);
        EXPECT_EQ(0, r.wChannel);
        EXPECT_TRUE(AllZero(r.bssid, sizeof r.bssid));
        EXPECT_TRUE(AllZero(r.pmk, sizeof r.pmk));
        EXPECT_EQ(0u, r.dwWpaInfo);
    }
}

TEST(WpsCredentialProfile, SsidFieldWithoutTerminatorGivesAThirtyTwoCharacterName)
{
    const std::string thirtyTwo(32, 'S');
    WpsCredential c = Credential(thirtyTwo, WpsAuthType::Open, WpsEncryptionType::None);
    // Credential copied 32 characters, so byte 32 was still the zero that ended the name. With X
    // there, the conversion has to stop at 32 by itself; otherwise the X or the bytes behind it
    // would join the name.
    c.ssid[32] = 'X'; // the library left no NUL in the 33-byte field
    for (WpsCredentialVariant variant : kAllVariants) {
        const ProfileRecord r = Convert(c, variant);
        EXPECT_EQ(thirtyTwo, std::string(r.szProfileName));
        EXPECT_EQ(thirtyTwo, std::string(r.szSsid));
    }
}

TEST(WpsCredentialProfile, PersonalKindsAndCiphersByVariant)
{
    // The flags are a sum of fields: 0x001 privacy, 0x008 infrastructure, the authentication from
    // bit 1 and the cipher from bit 10. So 0xC0F is cipher 3 and authentication 3, and 0x80D is
    // cipher 2 and authentication 2. A variant that picks no cipher for 0x0C leaves the cipher
    // bits and both suites at 0, as in 0x00D.
    struct Case {
        uint32_t auth, encryption;
        WpsCredentialVariant variant;
        uint32_t flags, group, akm;
    } const cases[] = {
        {WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes, WpsCredentialVariant::PushButtonOrPin, 0xC0F, 0x10, 0x40},
        {WpsAuthType::Wpa2Psk, WpsEncryptionType::Tkip, WpsCredentialVariant::Registrar, 0x80F, 0x04, 0x40},
        {WpsAuthType::WpaPsk, WpsEncryptionType::Aes, WpsCredentialVariant::SimpleConfig, 0xC0D, 0x10, 0x04},
        {WpsAuthType::WpaPsk, WpsEncryptionType::Tkip, WpsCredentialVariant::PushButtonOrPin, 0x80D, 0x04, 0x04},
        // TKIP and AES together: the push-button/PIN variant takes TKIP for WPA, AES for WPA2.
        {WpsAuthType::WpaPsk, 0x0C, WpsCredentialVariant::PushButtonOrPin, 0x80D, 0x04, 0x04},
        {WpsAuthType::WpaPsk, 0x0C, WpsCredentialVariant::Registrar, 0x00D, 0x00, 0x04},
        {WpsAuthType::WpaPsk, 0x0C, WpsCredentialVariant::SimpleConfig, 0x00D, 0x00, 0x04},
        {WpsAuthType::Wpa2Psk, 0x0C, WpsCredentialVariant::PushButtonOrPin, 0xC0F, 0x10, 0x40},
        {WpsAuthType::Wpa2Psk, 0x0C, WpsCredentialVariant::SimpleConfig, 0x00F, 0x00, 0x40},
        // An unknown authentication: privacy on, nothing else.
        {0x08, WpsEncryptionType::Aes, WpsCredentialVariant::PushButtonOrPin, 0x009, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.auth) + "/" + std::to_string(c.encryption) + " " + VariantName(c.variant));
        const ProfileRecord r = Convert(Credential("KvaNet", c.auth, c.encryption, "a passphrase"), c.variant);
        EXPECT_EQ(c.flags, r.dwFlags);
        EXPECT_EQ(c.group, r.dwGroupCipher);
        // One column serves both fields, because the conversion gives the group and pairwise
        // ciphers the same value.
        EXPECT_EQ(c.group, r.dwPairwiseCipher);
        EXPECT_EQ(c.akm, r.dwAkmSuite);
        // This holds for the unknown authentication too, which keeps its passphrase as well.
        EXPECT_EQ(2u, r.dwWpaInfo);
        EXPECT_STREQ("a passphrase", r.szKeyText);
        EXPECT_EQ(12u, r.dwKeyTextLength);
        // The PMK depends on the credential's encryption value alone. With 0x0C none is made, even
        // where the push-button/PIN variant settles on one cipher, while the unknown
        // authentication with AES does get one.
        const bool pmkMade = c.encryption == WpsEncryptionType::Tkip || c.encryption == WpsEncryptionType::Aes;
        EXPECT_EQ(!pmkMade, AllZero(r.pmk, sizeof r.pmk));
    }
}

TEST(WpsCredentialProfile, PmkIsTheHexKeyOrTheDerivedPassphrase)
{
    // IEEE 802.11i annex test vector: "password" with the SSID "IEEE".
    const unsigned char ieee[32] = {0xf4, 0x2c, 0x6f, 0xc5, 0x2d, 0xf0, 0xeb, 0xef, 0x9e, 0xbb, 0x4b,
                                    0x90, 0xb3, 0x8a, 0x5f, 0x90, 0x2e, 0x83, 0xfe, 0x1b, 0x13, 0x5a,
                                    0x70, 0xe2, 0x3a, 0xed, 0x76, 0x2e, 0x97, 0x10, 0xa1, 0x2e};
    std::string hex;
    // The first digit of each pair runs through all 22 spellings of a hex digit, so both letter
    // cases occur: pair 10 is "a0" and pair 16 is "A6". The comma joins the two appends into one
    // loop body.
    for (int i = 0; i < 32; ++i) hex += "0123456789abcdefABCDEF"[i % 22], hex += "0123456789"[i % 10];
    std::vector<unsigned char> hexBytes;
    // The expected bytes are computed here with stoi, independently of the conversion being
    // tested.
    for (int i = 0; i < 32; ++i) hexBytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), 0, 16)));
    for (WpsCredentialVariant variant : kAllVariants) {
        // The SSID takes part in the derivation, so the vector holds only for "IEEE" with this
        // passphrase.
        const ProfileRecord derived =
            Convert(Credential("IEEE", WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes, "password"), variant);
        EXPECT_EQ(Bytes(ieee, 32), Bytes(derived.pmk, 32)) << VariantName(variant);

        // Exactly 64 hex digits are the PMK itself and are only turned into bytes. The profile
        // still keeps the text as it was typed, with its mixed case.
        const ProfileRecord direct = Convert(Credential("IEEE", WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes, hex), variant);
        EXPECT_EQ(hexBytes, Bytes(direct.pmk, 32)) << VariantName(variant);
        EXPECT_EQ(64u, direct.dwKeyTextLength);
        EXPECT_EQ(hex, std::string(direct.szKeyText));

        // 63 characters is the longest passphrase. All of them are hex digits or not makes no
        // difference below 64, so this one is derived. No vector is at hand for it, and the test
        // asks only that the result is filled in and differs from the other one.
        const std::string sixtyThree(63, 'k');
        const ProfileRecord longPhrase =
            Convert(Credential("IEEE", WpsAuthType::WpaPsk, WpsEncryptionType::Tkip, sixtyThree), variant);
        EXPECT_EQ(63u, longPhrase.dwKeyTextLength);
        EXPECT_FALSE(AllZero(longPhrase.pmk, 32));
        EXPECT_NE(Bytes(ieee, 32), Bytes(longPhrase.pmk, 32));
    }
}

TEST(WpsCredentialProfile, KeysThatWouldPassForAHexPmkAreNeverConverted)
{
    // Only the last of the 64 characters is not a hex digit, so a check that stops early would let
    // the key through.
    std::string sixtyFourNonHex(63, 'a');
    sixtyFourNonHex += 'g';
    const std::string sixtyFive(65, 'a'); // fills the field without a terminator
    for (const std::string& key : {sixtyFourNonHex, sixtyFive}) {
        // The combined value 0x0C is refused as well, although no PMK would be made for it: the
        // key check does not depend on the derivation.
        for (uint32_t encryption : {WpsEncryptionType::Tkip, WpsEncryptionType::Aes, 0x0Cu}) {
            for (WpsCredentialVariant variant : kAllVariants) {
                const ProfileRecord r = Convert(Credential("KvaNet", WpsAuthType::Wpa2Psk, encryption, key), variant,
                                                WpsCredentialVerdict::InvalidNetworkKey);
                // A refused credential leaves the whole record zero, not half filled and not with
                // its former 0xCC content.
                EXPECT_TRUE(AllZero(&r, sizeof r)) << key.size();
            }
        }
    }
}

// Slots that are not given stay zero. The default index has a bit above the low 16, so that the
// cut to the profile's 16-bit field can be seen. The network key is set to show that a WEP profile
// does not take it over.
WpsCredential Wep(uint32_t auth, uint32_t keyLength, std::vector<std::string> slots, uint32_t index = 0x10002)
{
    WpsCredential c = Credential("KvaLegacy", auth, WpsEncryptionType::Wep, "unused");
    // A key of 26 digits fills its slot and leaves no room for a terminator, so the reader has to
    // stop at the slot's size.
    for (size_t i = 0; i < slots.size(); ++i)
        std::memcpy(c.wepKeys[i], slots[i].data(), slots[i].size() < 26 ? slots[i].size() : 26);
    c.wepKeyIndex = index;
    c.wepKeyLength = keyLength;
    return c;
}

TEST(WpsCredentialProfile, WepSlotsAreReadAsHexOrCharactersThenByEachVariantsRule)
{
    const std::vector<unsigned char> five = {0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    const std::vector<unsigned char> thirteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const std::vector<unsigned char> chars = {'a', 'b', 'c', 'd', 'g'};
    const std::vector<unsigned char> empty;
    const std::vector<unsigned char> eightChars = {'0', '1', '2', '3', '4', '5', '6', '7'};
    const std::vector<unsigned char> eightAsHex = {0x00, 0x01, 0x23, 0x45, 0x67};
    // The first three slots have clear forms: 10 hex digits, 26 hex digits and 5 characters. The
    // eight digits of the last fit none of these, and here the variants part. Two store the
    // characters '0' to '7' as they are, and SimpleConfig reads hex aligned to the right of five
    // bytes: 01234567 becomes 00 01 23 45 67.
    const std::vector<std::string> slots = {"1A2B3C4D5E", "0102030405060708090A0B0C0D", "abcdg", "01234567"};
    // The credential's own key length matters only in the push-button/PIN rows: with 0 all its
    // slots come out empty, although they hold keys. The other two variants convert the same slots
    // with length 0. The last slot has length 5 in every converted row, even where eight
    // characters are stored.
    struct Case {
        WpsCredentialVariant variant;
        uint32_t credentialLength;
        std::vector<unsigned char> keys[4];
        uint16_t lengths[4];
    } const cases[] = {
        {WpsCredentialVariant::PushButtonOrPin, 5, {five, thirteen, chars, eightChars}, {5, 13, 5, 5}},
        {WpsCredentialVariant::PushButtonOrPin, 0, {empty, empty, empty, empty}, {0, 0, 0, 0}},
        {WpsCredentialVariant::Registrar, 0, {five, thirteen, chars, eightChars}, {5, 13, 5, 5}},
        {WpsCredentialVariant::SimpleConfig, 0, {five, thirteen, chars, eightAsHex}, {5, 13, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VariantName(c.variant)) + " length " + std::to_string(c.credentialLength));
        const ProfileRecord r = Convert(Wep(WpsAuthType::Shared, c.credentialLength, slots), c.variant);
        EXPECT_EQ(0x40Bu, r.dwFlags) << "privacy, shared key, infrastructure, WEP";
        // The default index 0x10002 keeps only its low half, 2.
        EXPECT_EQ(2, r.wKeyIndex) << "low 16 bits of the index, not converted";
        for (int i = 0; i < 4; ++i) {
            std::vector<unsigned char> expected = c.keys[i];
            // The expected key is padded to the full 16 bytes, so the comparison also requires
            // zeroes behind the key.
            expected.resize(16, 0);
            EXPECT_EQ(expected, Bytes(r.wepKey[i], 16)) << "slot " << i;
            EXPECT_EQ(c.lengths[i], r.wWepKeyLength[i]) << "slot " << i;
        }
        EXPECT_EQ(0u, r.dwKeyTextLength);
        EXPECT_EQ(0u, r.dwWpaInfo);
    }
}

TEST(WpsCredentialProfile, EmptyWepSlotsAndOpenAuthentication)
{
    for (WpsCredentialVariant variant : kAllVariants) {
        // Only slots 0 and 1 are given, and the index points at the filled one. Open
        // authentication adds nothing to the flags, so 0x409 is privacy, infrastructure and WEP.
        const ProfileRecord r = Convert(Wep(WpsAuthType::Open, 13, {"", "0102030405060708090A0B0C0D"}, 1), variant);
        EXPECT_EQ(0x409u, r.dwFlags) << VariantName(variant);
        EXPECT_EQ(1, r.wKeyIndex);
        EXPECT_EQ(13, r.wWepKeyLength[1]);
        // An empty slot: length 0 except in the push-button/PIN variant, which gives every slot
        // the credential's length.
        const uint16_t emptyLength = variant == WpsCredentialVariant::PushButtonOrPin ? 13 : 0;
        EXPECT_EQ(emptyLength, r.wWepKeyLength[0]) << VariantName(variant);
        // The length alone does not tell that a slot has a key: in the push-button/PIN variant
        // this one has length 13 and nothing but zeroes.
        EXPECT_TRUE(AllZero(r.wepKey[0], 16));
    }
}

} // namespace
