// The rules of the skin's WPS popups and status page: the PIN check, the status line with its
// bounds, the security text of a received profile and the numbered profile name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "skinkit/LanguageTable.h"
#include "skinui/WpsSessionRules.h"

namespace {

// The seven digits are weighted 3 and 1 in turn, starting with 3, and the check digit brings the
// sum to a multiple of ten. For 1234567 that is 3 * (1 + 3 + 5 + 7) + (2 + 4 + 6) = 60, so 0; for
// 9999999 it is 135, so 5. A body of 2 counts as 0000002: 6, so 4.
TEST(WpsSessionRules, PinCheckDigitFollowsTheWscWeightsForKnownPins)
{
    const struct {
        unsigned body;
        unsigned digit;
    } cases[] = {{1234567, 0}, {0, 0}, {9999999, 5}, {4567890, 5}, {1000000, 7}, {2, 4}};
    for (const auto& c : cases) EXPECT_EQ(c.digit, ComputePinChecksum(c.body)) << c.body;
}

// kPinWrongLength also covers eight characters that are not all digits. The blank and the plus
// sign matter because a number parser might let them through. "12345678" has the right form but
// ends in 8 where its body needs 0.
TEST(WpsSessionRules, TypedPinsAreAcceptedOnlyAsEightDigitsWithTheirCheckDigit)
{
    const struct {
        const char* text;
        WpsPinVerdict verdict;
    } cases[] = {
        {"12345670", kPinValid},           {"12345678", kPinWrongCheckDigit}, {"1234567", kPinWrongLength},
        {"123456700", kPinWrongLength},    {"", kPinWrongLength},             {"1234567a", kPinWrongLength},
        {"1234 670", kPinWrongLength},     {"+2345670", kPinWrongLength},     {"99999995", kPinValid},
    };
    for (const auto& c : cases) EXPECT_EQ(c.verdict, CheckPinText(c.text)) << c.text;
    EXPECT_EQ(kPinWrongLength, CheckPinText(nullptr));
}

TEST(WpsSessionRules, EightDigitPinNeedsNoTerminatorAndRefusesAnyOtherByte)
{
    char pin[9];
    // The ninth byte is an X where a terminator would stand, so only the first eight bytes may
    // decide.
    std::memcpy(pin, "12345670X", 9);
    EXPECT_TRUE(IsEightDigitPin(pin));
    // Zero bytes are not the digit '0', so a cleared field is no PIN.
    char zeroed[8] = {};
    EXPECT_FALSE(IsEightDigitPin(zeroed));
    // Seven digits and a zero byte: the refusal has to come from the eighth position.
    std::memcpy(pin, "1234567\0", 8);
    EXPECT_FALSE(IsEightDigitPin(pin));
}

class WpsStatusLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blanks at the end of "Selected " and "Protocol " are part of the texts and join them
        // to what follows. "Connect to" has none, so the blank after it in the expected lines
        // comes from WpsStatusLine.
        m_texts.IDS_KVA4410_INIT_WPS = "Init";
        m_texts.IDS_KVA4410_AP_SITESURVEY = "Survey";
        m_texts.IDS_KVA4410_SELECTED_AP = "Selected ";
        m_texts.IDS_KVA4410_MESSAGE_TIMEOUT = "Msg timeout";
        m_texts.IDS_KVA4410_CONNECT_TO = "Connect to";
        m_texts.IDS_KVA4410_SUCCESSFUL = "successful";
        m_texts.IDS_KVA4410_WPS_PROTOCOL_COM = "Protocol ";
        m_texts.IDS_KVA4410_WPS_PROTOCOL_COM_DOT = "Protocol...";
    }
    CLanguageTable m_texts;
};

// States 0 and 100 ignore the library text. A null and an empty text differ: for state 3 null
// picks the text with dots, while for state 44 an empty one leaves "Protocol " bare. State 256
// with null keeps both blanks around the gap.
TEST_F(WpsStatusLineTest, EachStateGivesItsLineWithAndWithoutTheLibraryText)
{
    const struct {
        int state;
        const char* text;
        const char* line;
    } cases[] = {
        {0, "x", "Init"},
        {1, nullptr, "Survey"},
        {2, "KvaRouterWPS", "Selected KvaRouterWPS"},
        {2, nullptr, "Selected  ..."},
        {100, "x", "Msg timeout"},
        {256, "KvaRouterWPS", "Connect to KvaRouterWPS successful!"},
        {256, nullptr, "Connect to  successful!"},
        {3, "M2", "Protocol M2"},
        {3, nullptr, "Protocol..."},
        {44, "", "Protocol "},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.line, WpsStatusLine(c.state, c.text, m_texts)) << c.state << " " << (c.text ? c.text : "-");
}

TEST_F(WpsStatusLineTest, LongLanguageTextsAndAnUnterminatedLibraryTextGiveAtMost199Characters)
{
    // Each text alone is longer than the 199-character limit, so the line has to be cut whichever
    // part comes first.
    const std::string longText(511, 'L');
    for (CString* text : {&m_texts.IDS_KVA4410_CONNECT_TO, &m_texts.IDS_KVA4410_SUCCESSFUL,
                          &m_texts.IDS_KVA4410_SELECTED_AP, &m_texts.IDS_KVA4410_WPS_PROTOCOL_COM,
                          &m_texts.IDS_KVA4410_INIT_WPS})
        *text = longText.c_str();
    char library[40];
    std::memset(library, 'T', sizeof library); // 33-byte field without its terminator
    for (int state : {0, 2, 3, 256}) {
        const CString line = WpsStatusLine(state, library, m_texts);
        EXPECT_EQ(199, line.GetLength()) << state;
        EXPECT_EQ(std::string::npos, std::string(static_cast<const char*>(line)).find(std::string(34, 'T')))
            << "no more than the 33 bytes of the field are read";
    }
    // With short texts the whole library part fits: 2 + 33 + 3 = 38 characters. This shows the
    // 33-byte bound by itself, which the cut at 199 would otherwise hide.
    m_texts.IDS_KVA4410_CONNECT_TO = "C";
    m_texts.IDS_KVA4410_SUCCESSFUL = "S";
    EXPECT_STREQ((std::string("C ") + std::string(33, 'T') + " S!").c_str(), WpsStatusLine(256, library, m_texts));
}

// The rest of the record is zero, so the text can depend on the flags alone.
ProfileRecord WithFlags(uint32_t flags)
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    r.dwFlags = flags;
    return r;
}

uint32_t Auth(uint32_t mode) { return mode << ProfileFlags::AuthModeShift; }
uint32_t Cipher(uint32_t cipher) { return cipher << ProfileFlags::CipherShift; }
// The 802.1X flag is set along with the mode, since mode 0 would otherwise leave no trace in the
// flags.
uint32_t Eap(uint32_t mode) { return ProfileFlags::Ieee8021x | (mode << ProfileFlags::Ieee8021xModeShift); }

TEST(WpsSessionRules, SecurityTextFollowsTheAuthenticationAndCipherOfTheRecord)
{
    // WpsResultSecurityText takes no table, so its "Disabled" text is set in the global one.
    g_LangTable.IDS_VAL_DISABLE = "Disabled";
    // Without 802.1X, authentication 0 gives WEP only with cipher 1, authentication 1 gives WEP
    // with either cipher tried, and 2 and 3 name the WPA kind. With 802.1X its mode decides:
    // Eap(3) with cipher 1 is "Disabled", not "WEP".
    const struct {
        uint32_t flags;
        const char* text;
    } cases[] = {
        {Auth(0) | Cipher(0), "Disabled"},  {Auth(0) | Cipher(1), "WEP"},      {Auth(0) | Cipher(2), "Disabled"},
        {Auth(1) | Cipher(0), "WEP"},       {Auth(1) | Cipher(1), "WEP"},      {Auth(2) | Cipher(3), "WPA-PSK"},
        {Auth(3) | Cipher(3), "WPA2-PSK"},  {Auth(3) | Cipher(2), "WPA2-PSK"}, {Eap(0), "WPA"},
        {Eap(1) | Cipher(3), "WPA2"},       {Eap(2), "802.1X"},                {Eap(3) | Cipher(1), "Disabled"},
    };
    // Bits 0 and 3 are set in every record to show that they don't affect the text.
    for (const auto& c : cases) EXPECT_STREQ(c.text, WpsResultSecurityText(WithFlags(c.flags | 0x9))) << c.flags;
}

TEST(WpsSessionRules, ProfileNameIsTheFirstFreeNumberAndNoneWhenAllHundredAreTaken)
{
    // Number 05 is taken beyond the gap at 04, so the search must stop at the first free number
    // and not continue after the highest.
    std::set<std::string> taken = {"WpsProfile_00", "WpsProfile_01", "WpsProfile_02", "WpsProfile_03",
                                   "WpsProfile_05", "wpsprofile_04"};
    char name[32];
    std::memset(name, 0xCC, sizeof name);
    ASSERT_TRUE(FirstFreeWpsProfileName([&](const char* n) { return taken.count(n) != 0; }, name));
    EXPECT_STREQ("WpsProfile_04", name) << "names compare exactly";

    taken.clear();
    for (int n = 0; n < 100; ++n) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "WpsProfile_%02d", n);
        // Numbers 00 to 98 are taken, which leaves the last candidate as the only free one.
        if (n != 99) taken.insert(candidate);
    }
    ASSERT_TRUE(FirstFreeWpsProfileName([&](const char* n) { return taken.count(n) != 0; }, name));
    EXPECT_STREQ("WpsProfile_99", name);
    taken.insert("WpsProfile_99");
    // The buffer still holds the name from the call before, so it is refilled to make a write
    // visible.
    std::memset(name, 0xCC, sizeof name);
    EXPECT_FALSE(FirstFreeWpsProfileName([&](const char* n) { return taken.count(n) != 0; }, name));
    EXPECT_EQ(static_cast<char>(0xCC), name[0]) << "the buffer is left alone";
}

} // namespace
