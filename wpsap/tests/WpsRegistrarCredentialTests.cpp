// The credentials of the external-registrar dialogs: the add-device credential from the linked
// network's profile, the security input's key checks and the configure credential.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wpsap/WpsRegistrarCredential.h"

namespace {

// All fields not named by a test are zero, and the infrastructure flag is always added. Profile
// name and SSID are the same text, so these tests do not tell which of the two is compared with
// the linked network.
ProfileRecord Profile(const char* ssid, uint32_t flags)
{
    ProfileRecord p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.szProfileName, ssid);
    std::strcpy(p.szSsid, ssid);
    p.dwFlags = flags | ProfileFlags::Infrastructure;
    return p;
}

// Moves a cipher number to its place in the profile flags, so that it can be combined with the
// other flags by OR. Auth does the same for the authentication mode.
uint32_t Cipher(uint32_t cipher) { return cipher << ProfileFlags::CipherShift; }
uint32_t Auth(uint32_t mode) { return mode << ProfileFlags::AuthModeShift; }

// The output starts as 0xCC, so a field the builder forgets to write cannot pass for an empty or
// zero one.
WpsCredential Sentinel()
{
    WpsCredential c;
    std::memset(&c, 0xCC, sizeof c);
    return c;
}

// A 26-digit key leaves its slot without a terminator, so the length is limited to the slot. A
// plain C string read would run on into the next field.
std::string Slot(const WpsCredential& c, int i) { return std::string(c.wepKeys[i], strnlen(c.wepKeys[i], 26)); }

} // namespace

TEST(AddDeviceCredential, SecurityOfTheFirstProfileWithTheLinkedSsid)
{
    ProfileRecord open = Profile("KvaCafe", 0);
    ProfileRecord wpa2 = Profile("KvaHome", ProfileFlags::Privacy | Cipher(ProfileCipher::Aes) |
                                                Auth(ProfileAuthMode::Wpa2Psk));
    wpa2.dwAkmSuite = AkmSuite::Wpa2Psk;
    wpa2.dwPairwiseCipher = WpaCipherSuite::Aes;
    std::strcpy(wpa2.szKeyText, "correct horse battery");
    wpa2.dwKeyTextLength = 21;
    // The authentication mode bits are left at 0 here, yet WPA-PSK is expected. The profile says
    // so only in its AKM suite.
    ProfileRecord wpaTkip = Profile("KvaOffice", ProfileFlags::Privacy | Cipher(ProfileCipher::Tkip));
    wpaTkip.dwAkmSuite = AkmSuite::WpaPsk;
    wpaTkip.dwPairwiseCipher = WpaCipherSuite::Tkip;
    std::strcpy(wpaTkip.szKeyText, "office-passphrase-42");
    wpaTkip.dwKeyTextLength = 20;
    // A second profile with the SSID of the first but with TKIP. The expected result for "KvaCafe"
    // is open, so the search ends at the first match.
    ProfileRecord secondCafe = Profile("KvaCafe", ProfileFlags::Privacy | Cipher(ProfileCipher::Tkip));
    const std::vector<ProfileRecord> profiles = {open, wpa2, wpaTkip, secondCafe};

    // The last two rows have no profile. "KvaCaf" is the beginning of a stored SSID, which shows
    // that the whole name has to match. A missing profile is no failure: the credential is built
    // with the SSID, zero codes and no key.
    struct Case {
        const char* ssid;
        uint32_t auth, encryption;
        const char* key;
    } const cases[] = {{"KvaCafe", WpsAuthType::Open, WpsEncryptionType::None, ""},
                       {"KvaHome", WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes, "correct horse battery"},
                       {"KvaOffice", WpsAuthType::WpaPsk, WpsEncryptionType::Tkip, "office-passphrase-42"},
                       {"KvaNowhere", 0, 0, ""},
                       {"KvaCaf", 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid);
        WpsCredential out = Sentinel();
        // A wrong verdict ends the test, since the checks below it read the output.
        ASSERT_EQ(AddDeviceCredentialVerdict::Built,
                  BuildAddDeviceCredential(c.ssid, profiles.data(), static_cast<int>(profiles.size()), &out));
        EXPECT_STREQ(c.ssid, out.ssid);
        EXPECT_EQ(c.auth, out.authType);
        EXPECT_EQ(c.encryption, out.encryptionType);
        EXPECT_STREQ(c.key, out.networkKey);
        EXPECT_EQ(0u, out.wepKeyIndex);
    }
    // With a count of 0 the profile pointer may be null, and the result is the same as for an
    // unknown SSID.
    WpsCredential none = Sentinel();
    EXPECT_EQ(AddDeviceCredentialVerdict::Built, BuildAddDeviceCredential("KvaCafe", nullptr, 0, &none));
    EXPECT_EQ(0u, none.authType);
}

TEST(AddDeviceCredential, SelectedWepKeyAsUpperCaseHexInSlotZero)
{
    // The key is taken from the slot that the profile's key index selects, but it goes out in slot
    // 0 with index 0: the 13 bytes from slot 2 become 26 digits in slot 0. Every byte gives two
    // digits, so 0xa is "0A". A selected slot of length 0 still gives a WEP credential, with an
    // empty key.
    struct Case {
        uint32_t authMode;
        int keyIndex;
        std::vector<unsigned char> key;
        uint32_t auth;
        const char* digits;
    } const cases[] = {
        {ProfileAuthMode::OpenSystem, 0, {0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, WpsAuthType::Open, "1A2B3C4D5E"},
        {ProfileAuthMode::SharedKey, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xa, 0xb, 0xc, 0xfd}, WpsAuthType::Shared,
         "0102030405060708090A0B0CFD"},
        {ProfileAuthMode::OpenSystem, 1, {}, WpsAuthType::Open, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        ProfileRecord p = Profile("KvaLab", ProfileFlags::Privacy | Cipher(ProfileCipher::Wep) | Auth(c.authMode));
        p.wKeyIndex = static_cast<uint16_t>(c.keyIndex);
        p.wWepKeyLength[c.keyIndex] = static_cast<uint16_t>(c.key.size());
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!c.key.empty()) std::memcpy(p.wepKey[c.keyIndex], c.key.data(), c.key.size());
        WpsCredential out = Sentinel();
        ASSERT_EQ(AddDeviceCredentialVerdict::Built, BuildAddDeviceCredential("KvaLab", &p, 1, &out));
        EXPECT_EQ(c.auth, out.authType);
        EXPECT_EQ(WpsEncryptionType::Wep, out.encryptionType);
        EXPECT_EQ(c.digits, Slot(out, 0));
        EXPECT_EQ(0u, out.wepKeyIndex);
        // The 26-digit key fills its slot and nothing after it.
        for (int i = 1; i < 4; ++i) EXPECT_EQ("", Slot(out, i));
        EXPECT_EQ(0, out.reserved213[0]);
    }
}

TEST(AddDeviceCredential, EnterpriseProfileIsNotSupported)
{
    // The cipher is AES as in a personal network, so the refusal has to come from the 802.1X
    // sign-in. Such a profile has no shared key to hand to a new device. Only the verdict is
    // checked, not what is left in the output.
    ProfileRecord p = Profile("KvaCorp", ProfileFlags::Privacy | ProfileFlags::Ieee8021x | Cipher(ProfileCipher::Aes));
    p.dwAkmSuite = AkmSuite::Wpa28021x;
    p.dwPairwiseCipher = WpaCipherSuite::Aes;
    WpsCredential out = Sentinel();
    EXPECT_EQ(AddDeviceCredentialVerdict::SecurityNotSupported, BuildAddDeviceCredential("KvaCorp", &p, 1, &out));
}

TEST(RegistrarKey, LengthRulesOfTheSecurityInput)
{
    const std::string hex64(64, 'a');
    // A WEP key is 5 or 13 characters, or 10 or 26 hex digits; ten times 'z' has the right count
    // but fails as hex and gets the length verdict. A WPA key has 8 to 63 characters, and 64 are
    // taken only when all are hex digits. So 7 is too short, 64 times 'x' too long, and 65 too
    // long even as hex. An empty WEP key has a verdict of its own, and without encryption an empty
    // key is accepted.
    struct Case {
        RegistrarAuth auth;
        RegistrarEncryption encryption;
        std::string key;
        SecurityKeyVerdict verdict;
    } const cases[] = {
        {RegistrarAuth::Open, RegistrarEncryption::Wep, "abcde", SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Open, RegistrarEncryption::Wep, "abcdefghijklm", SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Open, RegistrarEncryption::Wep, "1A2B3C4D5E", SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Open, RegistrarEncryption::Wep, std::string(26, 'f'), SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Open, RegistrarEncryption::Wep, "abcdef", SecurityKeyVerdict::WepLength},
        {RegistrarAuth::Open, RegistrarEncryption::Wep, "", SecurityKeyVerdict::WepEmpty},
        {RegistrarAuth::Open, RegistrarEncryption::Wep, "zzzzzzzzzz", SecurityKeyVerdict::WepLength},
        {RegistrarAuth::Open, RegistrarEncryption::Disabled, "", SecurityKeyVerdict::Accepted},
        {RegistrarAuth::WpaPsk, RegistrarEncryption::Tkip, "1234567", SecurityKeyVerdict::WpaTooShort},
        {RegistrarAuth::Wpa2Psk, RegistrarEncryption::Aes, "12345678", SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Wpa2Psk, RegistrarEncryption::Aes, std::string(63, 'x'), SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Wpa2Psk, RegistrarEncryption::Aes, hex64, SecurityKeyVerdict::Accepted},
        {RegistrarAuth::Wpa2Psk, RegistrarEncryption::Aes, std::string(64, 'x'), SecurityKeyVerdict::WpaTooLong},
        {RegistrarAuth::WpaPsk, RegistrarEncryption::Tkip, std::string(65, 'a'), SecurityKeyVerdict::WpaTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.verdict, CheckRegistrarKey(c.auth, c.encryption, c.key.c_str()));
    }
}

TEST(RegistrarConfigCredential, WepKeyAsHexDigitsInTheSlotOfTheChosenIndex)
{
    // Characters become the hex digits of their codes, so "abcde" is 6162636465, while a key that
    // is already hex only gets upper-case letters. The length counts the key's bytes, not the
    // digits: 10 digits are 5.
    struct Case {
        const char* key;
        int index;
        const char* digits;
        uint32_t length;
    } const cases[] = {{"abcde", 1, "6162636465", 5},
                       {"ABCDEFGHIJKLM", 3, "4142434445464748494A4B4C4D", 13},
                       {"1a2b3c4d5e", 0, "1A2B3C4D5E", 5},
                       {"0102030405060708090a0b0c0d", 2, "0102030405060708090A0B0C0D", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        WpsCredential out = Sentinel();
        BuildRegistrarConfigCredential("KvaRouterWPS", RegistrarAuth::Open, RegistrarEncryption::Wep, c.index, c.key,
                                       &out);
        EXPECT_STREQ("KvaRouterWPS", out.ssid);
        EXPECT_EQ(WpsAuthType::Open, out.authType);
        EXPECT_EQ(WpsEncryptionType::Wep, out.encryptionType);
        EXPECT_EQ(static_cast<uint32_t>(c.index), out.wepKeyIndex);
        EXPECT_EQ(c.length, out.wepKeyLength);
        // Here the key stays in the slot of its index, unlike the add-device credential, which
        // uses slot 0. The other slots must have been emptied, since the output began as 0xCC.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(i == c.index ? c.digits : "", Slot(out, i)) << "slot " << i;
        // A WEP key goes only into its slot and is not repeated as the network key.
        EXPECT_STREQ("", out.networkKey);
    }
}

TEST(RegistrarConfigCredential, AuthenticationAndEncryptionCodes)
{
    struct Case {
        RegistrarAuth auth;
        RegistrarEncryption encryption;
        const char* key;
        uint32_t authType, encryptionType;
        const char* networkKey;
    } const cases[] = {
        {RegistrarAuth::Open, RegistrarEncryption::Disabled, "", WpsAuthType::Open, WpsEncryptionType::None, ""},
        {RegistrarAuth::WpaPsk, RegistrarEncryption::Tkip, "passphrase", WpsAuthType::WpaPsk, WpsEncryptionType::Tkip,
         "passphrase"},
        {RegistrarAuth::Wpa2Psk, RegistrarEncryption::Aes, "passphrase", WpsAuthType::Wpa2Psk, WpsEncryptionType::Aes,
         "passphrase"},
    };
    for (const Case& c : cases) {
        WpsCredential out = Sentinel();
        // The temporary string lives until the end of this statement, so its pointer stays valid
        // during the call.
        BuildRegistrarConfigCredential(std::string(40, 's').c_str(), c.auth, c.encryption, 0, c.key, &out);
        EXPECT_EQ(std::string(32, 's'), out.ssid) << "the SSID is cut to 32 characters";
        EXPECT_EQ(c.authType, out.authType);
        EXPECT_EQ(c.encryptionType, out.encryptionType);
        EXPECT_STREQ(c.networkKey, out.networkKey);
        // Index 0 is passed in each case, but without WEP nothing is put into that slot: a
        // passphrase goes into the network key alone.
        EXPECT_EQ("", Slot(out, 0));
    }
}
