/*
 * Checks the rules for typed and stored keys: which WEP and pre-shared keys are accepted, how a
 * stored WEP key is shown again, and which ciphers and PEAP modes a choice allows. A WEP key is
 * stored as hex digits, so showing it takes two steps: WepKeyShownAsDigits picks digits or
 * characters from the remembered form and the bytes, and WepKeyForDisplay then makes the text.
 * TypedWepKeyMemory supplies the form for the key last handed over. The cipher test needs the
 * language texts set before the name table is filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Globals.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinui/ProfileWizardRules.h"
#include "skinui/SecurityKeyRules.h"

namespace {

// Gives failures a readable word instead of a number. The switch has no default, so a compiler can
// warn when a new problem is not named here; a value outside the enumeration ends at "?".
const char* ProblemName(WepKeyProblem problem)
{
    switch (problem) {
    case WepKeyProblem::None:
        return "none";
    case WepKeyProblem::Empty:
        return "empty";
    case WepKeyProblem::Not64BitLength:
        return "64 length";
    case WepKeyProblem::Not64BitHex:
        return "64 hex";
    case WepKeyProblem::Not128BitLength:
        return "128 length";
    case WepKeyProblem::Not128BitHex:
        return "128 hex";
    }
    return "?";
}

} // namespace

// Length index 0 takes 5 characters or 10 hex digits, and any other index, even 7, takes 13 or 26.
// The length is judged before the digits: "1A2B3C4D5g" has the right 10 characters and so fails as
// hex, while "1234567" fails by length. An empty key has its own answer, whatever the index.
TEST(SecurityKeyRules, WepKeysByLengthAndKind)
{
    const struct {
        const char* key;
        int lengthIndex;
        WepKeyProblem problem;
    } cases[] = {
        {"", 0, WepKeyProblem::Empty},
        {"", 1, WepKeyProblem::Empty},
        {"k#y Z", 0, WepKeyProblem::None},
        {"1A2b3C4d5E", 0, WepKeyProblem::None},
        {"1A2B3C4D5g", 0, WepKeyProblem::Not64BitHex},
        {"1234567", 0, WepKeyProblem::Not64BitLength},
        {"1234567890123", 0, WepKeyProblem::Not64BitLength},
        {"thirteen chr!", 1, WepKeyProblem::None},
        {"00112233445566778899aabbCC", 1, WepKeyProblem::None},
        {"00112233445566778899aabbCG", 1, WepKeyProblem::Not128BitHex},
        {"1A2B3C4D5E", 1, WepKeyProblem::Not128BitLength},
        {"12345", 1, WepKeyProblem::Not128BitLength},
        {"12345", 7, WepKeyProblem::Not128BitLength},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ProblemName(c.problem), ProblemName(CheckWepKey(c.key, c.lengthIndex)))
            << c.key << " / " << c.lengthIndex;
    // Null counts as an empty key.
    EXPECT_STREQ("empty", ProblemName(CheckWepKey(nullptr, 0)));
}

// Only 13 and 26 select the 128-bit entry. Each other count, including 0 and those that fit no
// key, falls back to index 0, so the result can always be used as a list position.
TEST(SecurityKeyRules, WepKeyFormAndLengthIndexFollowTheCharacterCount)
{
    for (size_t length = 0; length <= 30; ++length) {
        EXPECT_EQ(length == 10 || length == 26, IsWepHexKeyLength(length)) << length;
        EXPECT_EQ(length == 13 || length == 26 ? 1 : 0, WepKeyLengthIndexForKey(length)) << length;
    }
}

// Whole means the full count of hex digits here: 5 and 13 characters do not stay, although
// CheckWepKey accepts keys of these lengths. Index -1, a list without a selection, keeps nothing.
TEST(SecurityKeyRules, AfterAKeyLengthChangeOnlyAWholeKeyOfTheNewLengthStays)
{
    for (size_t length : {0u, 5u, 10u, 13u, 26u, 27u}) {
        EXPECT_EQ(length == 10, WepKeyFitsKeyLength(length, 0)) << length;
        EXPECT_EQ(length == 26, WepKeyFitsKeyLength(length, 1)) << length;
        EXPECT_FALSE(WepKeyFitsKeyLength(length, -1)) << length;
    }
}

// The label counts from 1 while the index counts from 0. An index outside 0 to 3 falls back to the
// first key, so 4 and -1 both give "Key 1:".
TEST(SecurityKeyRules, KeyLabelNamesTheTransmitIndex)
{
    const std::pair<int, const char*> cases[] = {{0, "Key 1:"}, {1, "Key 2:"}, {2, "Key 3:"},
                                                 {3, "Key 4:"}, {4, "Key 1:"}, {-1, "Key 1:"}};
    for (const auto& [index, label] : cases) EXPECT_EQ(label, std::string(WepKeyLabel("Key ", index).GetString()));
}

TEST(SecurityKeyRules, EditorKeysAreShownAsDigitsOrAsCharactersWithinTheBox)
{
    // Must outlive the table below, which keeps pointers into this string.
    const std::string max26(26, 'A');
    std::string hexOf26;
    // 41 is the hex code of 'A', so these 52 digits convert to the same 26 characters as max26.
    for (int i = 0; i < 26; ++i) hexOf26 += "41";
    const struct {
        std::string key;
        bool hexKey;
        const char* shown;
    } cases[] = {
        {"1A2B3C4D5E", true, "1A2B3C4D5E"},
        {"6B7661486F", false, "kvaHo"},
        {"6B76614C6567616379212A2B2C", false, "kvaLegacy!*+,"},
        {"", false, ""},
        {"", true, ""},
        {max26, true, max26.c_str()},
        {max26 + "B", true, ""},            // longer than the box: nothing
        {hexOf26, false, max26.c_str()},     // 26 characters fit
        {hexOf26 + "4141", false, ""},       // 27 would not
        {"414", false, ""},                   // odd digit count converts nothing
        {"41420142", false, "AB"},           // a pair that is no character ends the text
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, std::string(WepKeyForDisplay(c.key.c_str(), c.hexKey).GetString()))
            << c.key << " hex " << c.hexKey;
    EXPECT_EQ("", std::string(WepKeyForDisplay(nullptr, false).GetString()));
}

// Characters are chosen only if they can spell the key again: an even number of upper-case digits,
// each byte from 20 to 7E, and a text that fits the box. Bytes can overrule the remembered form,
// as 1A in "1A2B3C4D5E" does, since a control byte cannot be shown. A key remembered as digits
// stays digits even if printable.
TEST(SecurityKeyRules, AStoredWepKeyShowsAsTypedWhenKnownElseAsItsBytesAllow)
{
    const std::string printable26 = "6B76614C6567616379212A2B2C"; // "kvaLegacy!*+,"
    const struct {
        const char* what;
        std::string key;
        int form;
        bool digits;
    } cases[] = {
        {"typed as digits", "4B61766C6F", kWepKeyFormDigits, true},
        {"typed as characters", "4B61766C6F", kWepKeyFormCharacters, false},
        {"unknown, printable", "4B61766C6F", kWepKeyFormUnknown, false},
        {"unknown, printable 128-bit", printable26, kWepKeyFormUnknown, false},
        {"blank and tilde are printable", "207E202020", kWepKeyFormUnknown, false},
        {"unknown, a control byte", "1A2B3C4D5E", kWepKeyFormUnknown, true},
        {"characters, but bytes no keyboard typed", "1A2B3C4D5E", kWepKeyFormCharacters, true},
        {"unknown, a zero byte", "00112233445566778899AABBCC", kWepKeyFormUnknown, true},
        {"delete is no character", "4B61766C7F", kWepKeyFormUnknown, true},
        {"a byte above 7E", "4B61766CE9", kWepKeyFormUnknown, true},
        {"lower-case digits were typed as digits", "4b61766c6f", kWepKeyFormUnknown, true},
        {"odd digit count", "4B61766C6", kWepKeyFormUnknown, true},
        {"more characters than the box holds", printable26 + printable26 + "41", kWepKeyFormUnknown, true},
        {"no key", "", kWepKeyFormUnknown, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.digits, WepKeyShownAsDigits(c.key.c_str(), c.form)) << c.what;
        // Shown either way, the key is whole: the digits, or characters that spell them again.
        const std::string shown = WepKeyForDisplay(c.key.c_str(), c.digits).GetString();
        // The longest key is left out of the size check, because its 54 digits exceed the box and
        // WepKeyForDisplay returns nothing for them. For the others, 10 digits show as 10 or as 5
        // characters.
        if (c.key.size() <= 2 * kWepKeyBoxLimit) {
            EXPECT_EQ(c.digits ? c.key.size() : c.key.size() / 2, shown.size()) << c.what;
        }
    }
    // Without a key the remembered form decides, and an unknown form means characters.
    EXPECT_TRUE(WepKeyShownAsDigits(nullptr, kWepKeyFormDigits));
    EXPECT_FALSE(WepKeyShownAsDigits(nullptr, kWepKeyFormUnknown));
}

// The memory holds one key with its form, and each Remember replaces both. Keys are compared
// without regard to case. An empty or null key finds no form, so a profile without a key cannot
// inherit one.
TEST(SecurityKeyRules, TheFormOfAHandedKeyIsFoundOnlyForThatKey)
{
    TypedWepKeyMemory memory;
    EXPECT_EQ(kWepKeyFormUnknown, memory.FormOf("4B61766C6F")) << "nothing handed over yet";
    memory.Remember("4b61766c6f", true);
    EXPECT_EQ(kWepKeyFormDigits, memory.FormOf("4B61766C6F")) << "the stored key comes back in upper case";
    EXPECT_EQ(kWepKeyFormUnknown, memory.FormOf("6162266364"));
    EXPECT_EQ(kWepKeyFormUnknown, memory.FormOf(""));
    EXPECT_EQ(kWepKeyFormUnknown, memory.FormOf(nullptr));
    memory.Remember("6162266364", false);
    EXPECT_EQ(kWepKeyFormCharacters, memory.FormOf("6162266364"));
    EXPECT_EQ(kWepKeyFormUnknown, memory.FormOf("4B61766C6F")) << "an earlier key's form is not kept";
}

// A pass phrase has 8 to 63 characters of any kind tried here, while exactly 64 must all be hex
// digits. So 63 zeros and an "F" pass, the same with a "g" fails, and 65 digits fail by length.
TEST(SecurityKeyRules, PreSharedKeysArePassPhrasesOrSixtyFourDigits)
{
    const std::string digits64(64, 'a');
    const struct {
        std::string key;
        bool passes;
    } cases[] = {
        {"", false},
        {"seven77", false},
        {"eight 8!", true},
        {std::string(63, '#'), true},
        {digits64, true},
        {std::string(63, '0') + "F", true},
        {std::string(63, '0') + "g", false},
        {digits64 + "0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.passes, IsAcceptablePreSharedKey(c.key.c_str())) << c.key;
    EXPECT_FALSE(IsAcceptablePreSharedKey(nullptr));
}

TEST(SecurityKeyRules, CipherEntriesByTheTypeStepsKind)
{
    g_LangTable.IDS_VAL_OPEN = "Open";
    g_LangTable.IDS_VAL_SHARE = "Shared";
    g_LangTable.IDS_VAL_DISABLE = "Disable";
    CString names[kSecurityNameCount];
    FillSecurityNameTable(names);
    // Translates the returned table indexes into their names, so the expectations state what the
    // user reads and not positions in the table.
    const auto texts = [&](int kind) {
        std::vector<std::string> shown;
        for (int index : WizardCipherEntries(kind)) shown.push_back(names[index].GetString());
        return shown;
    };
    EXPECT_EQ(std::vector<std::string>{"WEP"}, texts(kWizard8021x));
    EXPECT_EQ((std::vector<std::string>{"TKIP", "AES"}), texts(kWizardWpa));
    EXPECT_EQ((std::vector<std::string>{"TKIP", "AES"}), texts(kWizardWpa2));
    // A pre-shared key kind gets an empty list from this rule, and so does the invalid kind -1
    // below.
    EXPECT_TRUE(texts(kWizardWpa2Psk).empty());
    EXPECT_EQ(kWizardWpa2, WizardKindNamed("WPA2", names));
    EXPECT_EQ(kWizard8021x, WizardKindNamed("802.1X", names));
    EXPECT_EQ(kWizardDisable, WizardKindNamed("Disable", names));
    // Being in the table is not enough: "AES" is a name there but a cipher, not a kind, so it
    // gives -1 like an empty text or a missing table.
    EXPECT_EQ(-1, WizardKindNamed("", names));
    EXPECT_EQ(-1, WizardKindNamed("AES", names));
    EXPECT_EQ(-1, WizardKindNamed("WPA2", nullptr));
    EXPECT_TRUE(texts(-1).empty());
}

// Only the two exact texts select a mode. Anything else, even "tls" in lower case, gives
// SwitchToTls, which keeps an unsupported tunnel distinct from a profile that really names TLS.
TEST(SecurityKeyRules, PeapInnerModeByTheEditorsTunnelText)
{
    EXPECT_EQ(PeapInnerMode::Certificate, PeapInnerModeForTunnel("TLS"));
    EXPECT_EQ(PeapInnerMode::Password, PeapInnerModeForTunnel("MSCHAP-V2"));
    for (const char* other : {"MD5", "GTC", "", "tls", "MS-CHAPII"})
        EXPECT_EQ(PeapInnerMode::SwitchToTls, PeapInnerModeForTunnel(other)) << other;
}
