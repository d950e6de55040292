// The profile editor's window-free decisions, as tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/OsVersion.h"
#include "station/HexKeyInput.h"
#include "station/ProfileEditorRules.h"
#include "station/crypto/Pbkdf2.h"

// The last two arguments are the translated texts for open and shared, here in German. A text that
// matches no entry gives -1, and the ad hoc list is its own: it knows "WPA2-Personal" but not
// "WPA2-PSK".
TEST(SecurityKindFromTextTest, FirstEntryFoundInTheTextWins)
{
    struct Case {
        const char* text;
        bool adHoc;
        int kind;
    } const cases[] = {
        {"Offen", false, 0},           {"Geteilt", false, 1},        {"WPA-PSK", false, 2},
        {"WPA2-PSK", false, 3},        {"WPA 802.1X", false, 4},     {"WPA2 802.1X", false, 5},
        {"WEP 802.1x", false, 6},      {"WPA2-Personal", false, -1}, {"Offen", true, 0},
        {"WPA2-Personal", true, 3},    {"Geteilt", true, -1},        {"WPA2-PSK", true, -1},
        {"Offen (WPA-PSK)", false, 0}, // the Open text is searched first
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, SecurityKindFromText(c.text, c.adHoc, "Offen", "Geteilt")) << c.text << " adHoc " << c.adHoc;
}

// The list position is moved by an amount that depends on the security kind, since the lists start
// at different encryptions: position 1 under WPA-PSK gives 1 + 2 = 3. In the ad hoc rows WPA2-PSK
// at position 0 gives 3, while shared and WPA-PSK give 0.
TEST(EffectiveEncryptionTest, OffsetsByKindAndNetworkType)
{
    struct Case {
        int position, kind;
        bool infrastructure;
        int encryption;
    } const cases[] = {
        {0, kSecurityOpen, true, 0},     {1, kSecurityOpen, true, 1},     {0, kSecurityShared, true, 1},
        {0, kSecurityWpaPsk, true, 2},   {1, kSecurityWpaPsk, true, 3},   {0, kSecurityWpa2Psk, true, 3},
        {1, kSecurityWpa8021x, true, 1}, {0, kSecurityWpa2Psk, false, 3}, {0, kSecurityShared, false, 0},
        {0, kSecurityWpaPsk, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.encryption, EffectiveEncryptionOf(c.position, c.kind, c.infrastructure))
            << c.position << "/" << c.kind << "/" << c.infrastructure;
}

// The accepted lengths are 0, 10 and 26 digits, that is no key, 5 bytes or 13 bytes. Lengths 9 and
// 27 fail even when both texts agree.
TEST(WepKeyPairTest, SameTextOfAnAllowedLength)
{
    struct Case {
        const char* key;
        const char* confirm;
        bool accepted;
    } const cases[] = {
        {"", "", true},
        {"0123456789", "0123456789", true},
        {"0123456789ABCDEF0123456789", "0123456789ABCDEF0123456789", true},
        {"0123456789", "012345678", false},
        {"0123456789", "0123456788", false},
        {"abcdeABCDE", "ABCDEABCDE", false}, // the texts are compared as typed
        {"012345678", "012345678", false},
        {"0123456789ABCDEF01234567890", "0123456789ABCDEF01234567890", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, WepKeyPairAcceptable(c.key, c.confirm)) << c.key << " / " << c.confirm;
}

// The rows fix the order of the checks: length first, then equality, then the digits. "0123456789"
// against "012345678" is a Length problem although the texts differ, and "GGGGGGGGGG" against
// "0123456789" is a Mismatch although G is no digit.
TEST(WepKeyPairTest, ProblemsNameTheirCaseFirstFailureFirst)
{
    // 26 digits in both cases, so upper and lower case letters are tested at the longer length.
    const std::string hex26 = "0123456789abcdefABCDEF0123";
    struct Case {
        std::string key, confirm;
        WepKeyPairProblem problem;
    } const cases[] = {
        {"", "", WepKeyPairProblem::None},
        {"1A2B3C4D5e", "1A2B3C4D5e", WepKeyPairProblem::None},
        {hex26, hex26, WepKeyPairProblem::None},
        // Every letter beyond F would be some other byte: "GG" is stored as 0x10.
        {"GGGGGGGGGG", "GGGGGGGGGG", WepKeyPairProblem::NotHexadecimal},
        {"12345678zz", "12345678zz", WepKeyPairProblem::NotHexadecimal},
        {std::string(26, 'z'), std::string(26, 'z'), WepKeyPairProblem::NotHexadecimal},
        {"0123 56789", "0123 56789", WepKeyPairProblem::NotHexadecimal},
        // Two keys of allowed lengths that differ are told so, not the length text.
        {"0123456789", "0123456788", WepKeyPairProblem::Mismatch},
        {"0123456789", hex26, WepKeyPairProblem::Mismatch},
        {"0123456789", "", WepKeyPairProblem::Mismatch},
        {"GGGGGGGGGG", "0123456789", WepKeyPairProblem::Mismatch},
        {"012345678", "012345678", WepKeyPairProblem::Length},
        {"0123456789", "012345678", WepKeyPairProblem::Length},
        {"12345", "12345", WepKeyPairProblem::Length},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.problem, CheckWepKeyPair(c.key.c_str(), c.confirm.c_str())) << c.key << " / " << c.confirm;
        // The yes-or-no form must agree with the detailed one in every row, or the editor could
        // refuse a key without having a problem to name.
        EXPECT_EQ(c.problem == WepKeyPairProblem::None, WepKeyPairAcceptable(c.key.c_str(), c.confirm.c_str()))
            << c.key << " / " << c.confirm;
    }
}

// Equality is checked before length, so "short" against "shorter" is a Mismatch though both are
// too short. From 8 to 63 characters the text is a passphrase; exactly 64 is taken as a key in hex
// digits; 65 is too long.
TEST(PassphraseCheckTest, ProblemsInTheOrderTheSaveChecks)
{
    const std::string hex64(64, 'a');
    std::string hex64WithG = hex64;
    // One letter just past F in the middle of the text, so a check of only the first or last
    // digits would miss it.
    hex64WithG[20] = 'g';
    struct Case {
        std::string text, confirm;
        PassphraseProblem problem;
    } const cases[] = {
        {"password", "password", PassphraseProblem::None},
        {"Password", "password", PassphraseProblem::Mismatch},
        {"short", "shorter", PassphraseProblem::Mismatch},
        {"1234567", "1234567", PassphraseProblem::TooShort},
        {std::string(63, 'x'), std::string(63, 'x'), PassphraseProblem::None},
        {hex64, hex64, PassphraseProblem::None},
        {hex64WithG, hex64WithG, PassphraseProblem::NotHexadecimal},
        {std::string(65, 'a'), std::string(65, 'a'), PassphraseProblem::TooLong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.problem), static_cast<int>(CheckPassphrase(c.text.c_str(), c.confirm.c_str())))
            << c.text;
}

TEST(PmkFromPassphraseTest, HexKeyIsTakenAsItIsAndAPassphraseIsDerivedWithTheSsid)
{
    // 32 bytes, mixed-case digits, first two digits the first byte.
    std::string hex;
    // Byte i is (i * 37 + 11) & 0xFF, which differs for all 32 positions, so a swapped or shifted
    // byte is noticed. Even positions are written in upper case and odd ones in lower case: the
    // text begins 0B, 30, 55, 7a.
    for (int i = 0; i < 32; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, i % 2 ? "%02x" : "%02X", (i * 37 + 11) & 0xFF);
        hex += pair;
    }
    unsigned char pmk[32];
    // A known fill before each call, so bytes that were not written cannot pass for a result left
    // by the call before.
    std::memset(pmk, 0xCC, sizeof pmk);
    ASSERT_TRUE(PmkFromPassphrase(hex.c_str(), "KvaHome", pmk));
    for (int i = 0; i < 32; ++i) EXPECT_EQ((i * 37 + 11) & 0xFF, pmk[i]) << "byte " << i;

    // The longest passphrase, one character short of the length at which the text is read as hex
    // digits.
    const std::string passphrase(63, 'k');
    std::memset(pmk, 0xCC, sizeof pmk);
    ASSERT_TRUE(PmkFromPassphrase(passphrase.c_str(), "KvaHome", pmk));
    BYTE derived[40];
    WpaPassphraseToPsk(passphrase.c_str(), 63, "KvaHome", 7, derived);
    // The derivation gets a 40-byte buffer, but only its first 32 bytes make up the key.
    EXPECT_EQ(0, std::memcmp(derived, pmk, 32));

    std::memset(pmk, 0xCC, sizeof pmk);
    // Seven characters, one below the shortest passphrase. The call must fail and leave the
    // caller's key as it was.
    EXPECT_FALSE(PmkFromPassphrase("seven77", "KvaHome", pmk));
    EXPECT_EQ(0xCC, pmk[0]) << "untouched";
}

// Kinds 2 and 3 give their own values, while the 802.1X kinds 4 to 6 start again at 0. The second
// argument is the present value, which is returned for an unknown kind.
TEST(AuthModeOfKindTest, KindsMapToTheirBits)
{
    const uint32_t expected[] = {0, 1, 2, 3, 0, 1, 2};
    for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(expected[kind], AuthModeOfKind(kind, 3)) << kind;
    EXPECT_EQ(2u, AuthModeOfKind(kSecurityUnknown, 2)) << "an unknown kind keeps the bits";
}

// A stored index outside the table falls back to 0. 0x8001 must not be cut down to its low bits,
// which would give 1.
TEST(KeyIndexToShowTest, OnlyZeroToThreeIndexTheKeyTable)
{
    const struct {
        uint16_t stored;
        int shown;
    } cases[] = {{0, 0}, {3, 3}, {4, 0}, {0xFFFF, 0}, {0x8001, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.shown, KeyIndexToShow(c.stored)) << c.stored;
}

// The extra blank makes up for the missing digit, so the brackets line up in the list.
TEST(ChannelEntryTextTest, TwoBlanksBelowChannelTen)
{
    EXPECT_STREQ("6  (2437MHZ)", ChannelEntryText(6, 2437, "MHZ"));
    EXPECT_STREQ("11 (2462MHZ)", ChannelEntryText(11, 2462, "MHZ"));
    EXPECT_STREQ("36 (5180MHz)", ChannelEntryText(36, 5180, "MHz"));
}

// Channel 6 occurs twice and the first position, 1, is returned. A missing channel gives 0, which
// a caller cannot tell from a match on the first entry.
TEST(FindChannelPositionTest, FirstMatchOrTheFirstEntry)
{
    const unsigned char channels[] = {1, 6, 11, 6};
    EXPECT_EQ(1, FindChannelPosition(channels, 4, 6));
    EXPECT_EQ(2, FindChannelPosition(channels, 4, 11));
    EXPECT_EQ(0, FindChannelPosition(channels, 4, 99));
    EXPECT_EQ(0, FindChannelPosition(channels, 2, 11)) << "only the counted channels";
}

TEST(ProfileEditorTextRulesTest, SsidHostedNetworkAndAsciiKey)
{
    EXPECT_TRUE(IsAsciiSsid("Kva Home~"));
    EXPECT_FALSE(IsAsciiSsid("Kva\x80"));
    // The name is searched for inside the text, with case respected, and counts only on the
    // Windows 7 codes here, not on Vista.
    EXPECT_TRUE(IsHostedNetworkProfile("x HOSTED_NETWORK_PROFILE", kOsWin7X64));
    EXPECT_TRUE(IsHostedNetworkProfile("HOSTED_NETWORK_PROFILE", kOsWin7X86));
    EXPECT_FALSE(IsHostedNetworkProfile("HOSTED_NETWORK_PROFILE", kOsVistaX64));
    EXPECT_FALSE(IsHostedNetworkProfile("hosted_network_profile", kOsWin7X64));
    EXPECT_STREQ("6162636465", AsciiKeyToHexText("abcde"));
    // The byte FF has to come out as two digits. Read as a signed char it would be negative and
    // could print as FFFFFFFF.
    EXPECT_STREQ("7E20FF", AsciiKeyToHexText("~ \xFF"));
}

// A full field of 26 digits refuses another digit unless a selection will be replaced, as with 3
// to 4. Backspace (0x08) and Ctrl+V (0x16) pass even then, since the limit for pasted text is
// applied separately.
TEST(HexEditInputTest, TypedCharacters)
{
    struct Case {
        unsigned int ch;
        int length, selStart, selEnd;
        bool accepted;
    } const cases[] = {
        {'a', 0, 0, 0, true},     {'F', 25, 25, 25, true}, {'0', 26, 26, 26, false}, {'0', 26, 3, 4, true},
        {'g', 0, 0, 0, false},    {' ', 0, 0, 0, false},   {'-', 0, 0, 0, false},    {0x08, 26, 26, 26, true},
        {0x16, 26, 26, 26, true}, {0x1FF, 0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, HexEditAcceptsChar(c.ch, c.length, c.selStart, c.selEnd, 26)) << std::hex << c.ch;
}

// The room is the limit less the present length plus the selected part: 26 - 26 + 4 lets "abcd"
// in, and 26 - 24 lets in "ab". Other characters are dropped one by one, so " 0x1F " keeps the 0
// of its prefix and gives "01F".
TEST(HexEditInputTest, PastedTextKeepsItsDigitsUpToTheLimit)
{
    struct Case {
        const char* clip;
        int length, selLength;
        const char* inserted;
    } const cases[] = {
        {"12zz34", 0, 0, "1234"}, {"zz", 0, 0, ""},          {"abcdef", 24, 0, "ab"},
        {"abcdef", 26, 0, ""},    {"abcdef", 26, 4, "abcd"}, {" 0x1F ", 0, 0, "01F"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.inserted, HexDigitsToPaste(c.clip, c.length, c.selLength, 26)) << c.clip;
    // A null clipboard text is treated as empty.
    EXPECT_EQ("", HexDigitsToPaste(nullptr, 0, 0, 26));
}

// Several kinds share the same authentication bits, such as WPA 802.1X and WPA2-CCKM with 0, so
// the separate 802.1X mode is needed to tell them apart.
TEST(AuthModeOfKindTest, XpEntriesMapToTheirBitsAndKinds)
{
    const struct {
        int kind;
        uint32_t authMode, mode;
    } cases[] = {
        {kSecurityWpa8021x, 0, ProfileIeee8021xMode::Wpa},      {kSecurityWpa28021x, 1, ProfileIeee8021xMode::Wpa2},
        {kSecurityWep8021x, 2, ProfileIeee8021xMode::Wep},      {kSecurityWpaCckm, 3, ProfileIeee8021xMode::WpaCckm},
        {kSecurityWpa2Cckm, 0, ProfileIeee8021xMode::Wpa2Cckm}, {kSecurityWpaNone, 3, ProfileIeee8021xMode::Wpa},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.authMode, AuthModeOfKind(c.kind, 2)) << c.kind;
        EXPECT_EQ(c.mode, Ieee8021xModeOfKind(c.kind)) << c.kind;
    }
    // WPA-None offers "TKIP" (2) and "AES" (3), in the ad hoc list and in a mesh point's.
    for (bool infrastructure : {false, true}) {
        EXPECT_EQ(kEncryptionTkip, EffectiveEncryptionOf(0, kSecurityWpaNone, infrastructure));
        EXPECT_EQ(kEncryptionAes, EffectiveEncryptionOf(1, kSecurityWpaNone, infrastructure));
    }
}
