// The VI-Zed wizard's rules over plain data: the profile from a scanned network, the access
// point's security lists and key input, and the summary and TCP/IP texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>

#include "wizards/EzsetupRules.h"

namespace {

SiteSurveyRecord Scanned(uint8_t bssType, const char* ssid, uint8_t privacy, uint32_t pairwise, uint32_t keyManagement)
{
    SiteSurveyRecord record;
    // The 0xCC fill makes fields that stay unset visibly nonzero, so a rule that lets one of them
    // reach the profile fails the checks for empty fields below.
    std::memset(&record, 0xCC, sizeof record);
    record.bssType = bssType;
    // strncpy adds no terminator to a name of 32 characters, so clearing the field first replaces
    // the fill in whatever lies beyond those bytes.
    std::memset(record.ssid, 0, sizeof record.ssid);
    std::strncpy(record.ssid, ssid, 32);
    const uint8_t bssid[6] = {0x00, 0x1D, 0x7A, 0x01, 0x02, 0x03};
    std::memcpy(record.bssid, bssid, 6);
    record.channel = 6;
    record.privacy = privacy;
    record.wpaInfo = 2;
    record.groupCipher = 4;
    record.pairwiseCiphers = pairwise;
    record.keyManagement = keyManagement;
    return record;
}

TEST(EzsetupRules, ProfileFromScannedNetwork)
{
    const ProfileRecord profile = WizardProfileFromSurvey(Scanned(1, "KvaHome", 1, 0x10, 0x40));
    EXPECT_STREQ("KvaHome", profile.szProfileName);
    EXPECT_STREQ("KvaHome", profile.szSsid);
    EXPECT_EQ(0x03, profile.bssid[5]);
    EXPECT_EQ(ProfileFlags::Privacy | ProfileFlags::Infrastructure, profile.dwFlags);
    EXPECT_EQ(6, profile.wChannel);
    // Not a scanned value: the record sets no key index, and the profile has to start with 0xFFFF
    // here rather than 0.
    EXPECT_EQ(0xFFFF, profile.wKeyIndex);
    EXPECT_EQ(2u, profile.dwWpaInfo);
    EXPECT_EQ(4u, profile.dwGroupCipher);
    EXPECT_EQ(0x10u, profile.dwPairwiseCipher);
    EXPECT_EQ(0x40u, profile.dwAkmSuite);
    // Everything else starts empty, whatever the scan buffer held.
    EXPECT_EQ(0u, profile.dwKeyTextLength);
    EXPECT_EQ('\0', profile.szKeyText[0]);
}

// The scanned key management is 0 in each row, so a 4 in the result can come only from the rule.
// It needs both an IBSS (type 0) and the TKIP bit 0x04; 0x14 is 0x10 | 0x04, which shows that the
// bit is tested and not the whole mask.
TEST(EzsetupRules, AdhocTkipNetworkGetsWpaPskKeyManagement)
{
    struct Case {
        uint8_t bssType;
        uint32_t pairwise;
        uint32_t keyManagement;
    } cases[] = {
        {0, 0x04, 0x00000004}, // IBSS with TKIP: WPA-PSK added
        {0, 0x14, 0x00000004}, // TKIP among others
        {0, 0x10, 0x00000000}, // IBSS with AES only: as scanned
        {1, 0x04, 0x00000000}, // infrastructure with TKIP: as scanned
    };
    for (const Case& c : cases) {
        const ProfileRecord profile = WizardProfileFromSurvey(Scanned(c.bssType, "Peer", 1, c.pairwise, 0));
        // int() prints the type as a number; a uint8_t would stream as a character.
        EXPECT_EQ(c.keyManagement, profile.dwAkmSuite) << int(c.bssType) << " " << c.pairwise;
    }
}

// Checks both directions of the mapping: the authentication proposed for an encryption, then the
// encryptions offered for an authentication. WPA-PSK and WPA2-PSK offer the same two ciphers in
// the same order and differ in the preselected one, so AES leads to WPA2-PSK and back to AES.
TEST(EzsetupRules, SecurityListsOfTheAccessPoint)
{
    EXPECT_EQ(kEzAuthOpen, NormalAuthenticationFor(kEzEncryptionNone));
    EXPECT_EQ(kEzAuthOpen, NormalAuthenticationFor(kEzEncryptionWep));
    EXPECT_EQ(kEzAuthWpaPsk, NormalAuthenticationFor(kEzEncryptionTkip));
    EXPECT_EQ(kEzAuthWpa2Psk, NormalAuthenticationFor(kEzEncryptionAes));

    struct Case {
        int authentication;
        int count, first, second, preselected;
    } cases[] = {
        {kEzAuthOpen, 2, kEzEncryptionNone, kEzEncryptionWep, kEzEncryptionNone},
        {kEzAuthShared, 1, kEzEncryptionWep, -1, kEzEncryptionWep},
        {kEzAuthWpaPsk, 2, kEzEncryptionTkip, kEzEncryptionAes, kEzEncryptionTkip},
        {kEzAuthWpa2Psk, 2, kEzEncryptionTkip, kEzEncryptionAes, kEzEncryptionAes},
    };
    for (const Case& c : cases) {
        const EncryptionChoice choice = EncryptionsForAuthentication(c.authentication);
        // A wrong count ends the test here, before items beyond the returned count are read.
        ASSERT_EQ(c.count, choice.count) << c.authentication;
        EXPECT_EQ(c.first, choice.items[0]) << c.authentication;
        // The -1 in the shared-key row is a filler: with one choice, items[1] carries no promise.
        if (c.count > 1) {
            EXPECT_EQ(c.second, choice.items[1]) << c.authentication;
        }
        EXPECT_EQ(c.preselected, choice.preselected) << c.authentication;
    }
}

// The limit covers host name and suffix together: 40 characters plus "_AP" make 43, and the cut to
// 32 removes the suffix altogether. An empty host name leaves the suffix alone.
TEST(EzsetupRules, SsidProposalIsCutToTheProfilesField)
{
    EXPECT_EQ("DESK_AP", ProposedApSsid("DESK"));
    const std::string longHost(40, 'h');
    const std::string proposal = ProposedApSsid(longHost.c_str());
    EXPECT_EQ(32u, proposal.size());
    EXPECT_EQ(std::string(32, 'h'), proposal);
    EXPECT_EQ("_AP", ProposedApSsid(""));
}

// Each character becomes two uppercase hex digits, so 5 or 13 characters give 10 or 26 digits. The
// rejected lengths 4, 6, 12 and 14 sit right beside the accepted ones, and empty input has a
// verdict of its own.
TEST(EzsetupRules, WepAsciiKeyIsItsCharacterCodes)
{
    EzKeyResult five = WepAsciiKey("ABCDE");
    EXPECT_EQ(EzKeyVerdict::Accepted, five.verdict);
    EXPECT_EQ("4142434445", five.keyText);
    EXPECT_EQ("4142434445", five.display);
    EXPECT_FALSE(five.fourKeys);
    EXPECT_EQ("6162636465666768696A6B6C6D", WepAsciiKey("abcdefghijklm").keyText);
    EXPECT_EQ(EzKeyVerdict::WepEmpty, WepAsciiKey("").verdict);
    for (const char* wrong : {"ABCD", "ABCDEF", "abcdefghijkl", "abcdefghijklmn"})
        EXPECT_EQ(EzKeyVerdict::AsciiLength, WepAsciiKey(wrong).verdict) << wrong;
}

// Both fakes store their argument here, so a test can see that the passphrase reached the
// generator unchanged.
std::string g_lastPassphrase;

// Fills four slots of 16 bytes, so out must hold 64. The high digit tells the slot and the low one
// the byte: slot 2, byte 3 is 0x10 * 3 + 3 = 0x33, which makes a key cut from the wrong offset
// recognisable.
ZXBOOL ZXLCALL FakePassphrase64(const char* passphrase, unsigned char* out)
{
    g_lastPassphrase = passphrase;
    for (int slot = 0; slot < 4; ++slot)
        for (int i = 0; i < 16; ++i) out[slot * 16 + i] = static_cast<unsigned char>(0x10 * (slot + 1) + i);
    return 1;
}

// Writes 16 bytes, A0 to AF, three more than a 13-byte key uses, so taking too many shows up as
// AD, AE or AF.
ZXBOOL ZXLCALL FakePassphrase128(const char* passphrase, unsigned char* out)
{
    g_lastPassphrase = passphrase;
    for (int i = 0; i < 16; ++i) out[i] = static_cast<unsigned char>(0xA0 + i);
    return 1;
}

// The flag picks the generator: false gives four keys, each the first 5 bytes of its 16-byte slot
// (offsets 0, 16, 32 and 48), and true gives one key from the first 13 bytes.
TEST(EzsetupRules, WepPassphraseGivesFourShortKeysOrOneLongKey)
{
    const EzKeyResult four = WepPassphraseKeys("secret", false, FakePassphrase64, FakePassphrase128);
    EXPECT_EQ("secret", g_lastPassphrase);
    EXPECT_EQ(EzKeyVerdict::Accepted, four.verdict);
    EXPECT_TRUE(four.fourKeys);
    EXPECT_EQ("1011121314", four.wepKeys[0]);
    EXPECT_EQ("2021222324", four.wepKeys[1]);
    EXPECT_EQ("3031323334", four.wepKeys[2]);
    EXPECT_EQ("4041424344", four.wepKeys[3]);
    EXPECT_EQ("(1)1011121314 (2)2021222324 (3)3031323334 (4)4041424344", four.display);

    // An empty passphrase is accepted here, whereas WepAsciiKey answers an empty key with
    // WepEmpty.
    const EzKeyResult one = WepPassphraseKeys("", true, FakePassphrase64, FakePassphrase128);
    EXPECT_EQ(EzKeyVerdict::Accepted, one.verdict);
    EXPECT_FALSE(one.fourKeys);
    EXPECT_EQ("A0A1A2A3A4A5A6A7A8A9AAABAC", one.keyText);
    EXPECT_EQ(one.keyText, one.display);
}

// The rows sit on the edges: 7 characters are too short, 8 and 63 pass, and 64 pass only as hex
// digits. One 'g' among 64 characters turns the verdict into WpaTooLong, as for 65.
TEST(EzsetupRules, WpaKeyLengths)
{
    const std::string hex64(64, 'a');
    std::string notHex64(64, 'a');
    notHex64[10] = 'g';
    struct Case {
        std::string text;
        EzKeyVerdict verdict;
    } cases[] = {
        {"1234567", EzKeyVerdict::WpaTooShort},         {"12345678", EzKeyVerdict::Accepted},
        {std::string(63, 'x'), EzKeyVerdict::Accepted}, {hex64, EzKeyVerdict::Accepted},
        {notHex64, EzKeyVerdict::WpaTooLong},           {std::string(65, 'a'), EzKeyVerdict::WpaTooLong},
    };
    for (const Case& c : cases) {
        const EzKeyResult result = WpaKey(c.text);
        EXPECT_EQ(c.verdict, result.verdict) << c.text.size();
        if (c.verdict == EzKeyVerdict::Accepted) {
            EXPECT_EQ(c.text, result.keyText);
        } else {
            // A rejected key must not leave text behind that a caller could store.
            EXPECT_TRUE(result.keyText.empty());
        }
    }
}

TEST(EzsetupRules, DnsAndAddressTexts)
{
    const DWORD first = static_cast<DWORD>(MAKEIPADDRESS(10, 0, 0, 1));
    const DWORD second = static_cast<DWORD>(MAKEIPADDRESS(192, 168, 7, 254));
    EXPECT_EQ("10.0.0.1", DottedQuad(first));
    EXPECT_EQ("0.0.0.0", DottedQuad(0));
    // With the first argument true the text is empty even though both servers are set. Otherwise a
    // zero address is left out, and the comma appears only between two addresses.
    EXPECT_EQ("", DnsServersText(true, first, second));
    EXPECT_EQ("", DnsServersText(false, 0, 0));
    EXPECT_EQ("10.0.0.1", DnsServersText(false, first, 0));
    EXPECT_EQ("192.168.7.254", DnsServersText(false, 0, second));
    EXPECT_EQ("10.0.0.1,192.168.7.254", DnsServersText(false, first, second));
}

// Each value is framed by spaces and entries are parted by a blank line; an empty value in the
// middle still leaves its two spaces. With false the closing space after the last value is
// missing, so the first text ends in one space. The count of 2 there leaves the third pair unused.
TEST(EzsetupRules, SummaryTexts)
{
    const char* const labels[] = {"Name :", "Key :", "Internet :"};
    const char* const values[] = {"DESK_AP", "", "Wired"};
    EXPECT_EQ(" Name : \r\n DESK_AP \r\n\r\n Key : \r\n ", SummaryText(labels, values, 2, false));
    EXPECT_EQ(" Name : \r\n DESK_AP \r\n\r\n Key : \r\n  \r\n\r\n Internet : \r\n Wired ",
              SummaryText(labels, values, 3, true));
}

} // namespace
