/*
 * Checks the rules that carry a profile between the editor's texts, the wizard's kinds and the
 * texts of a scanned network, without opening a window. An editor's authentication and encryption
 * give a kind; the kind, the add mode and the EAP index then decide the next step, and some kinds
 * lead back to an editor entry. Scanned rows take another path, through the security-name table to
 * the editor's list positions and texts. The fixture fills that table anew for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Globals.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinui/ProfileWizardRules.h"

namespace {

// Holds the security-name table that the scanned-row rules take as an argument and that the tests
// index directly.
class WizardRules : public ::testing::Test {
protected:
    // The language texts have to be set before the table is filled, because some of its names are
    // taken from them.
    void SetUp() override
    {
        g_LangTable.IDS_VAL_OPEN = "Open";
        g_LangTable.IDS_VAL_SHARE = "Shared";
        g_LangTable.IDS_VAL_DISABLE = "Disable";
        FillSecurityNameTable(m_names);
    }
    CString m_names[kSecurityNameCount];
};

// Turns a null answer into visible text, as a std::string must not be built from null and a
// mismatch should still print.
std::string Text(const char* text) { return text ? text : "(none)"; }

} // namespace

// Texts are compared exactly, and whatever is not recognised falls back to kWizardDisable: "open
// system" in lower case does, and so does Open System with AES, since only WEP makes an open
// profile a WEP one.
TEST_F(WizardRules, TheTypeStepSelectsTheKindOfTheEditorsTexts)
{
    const struct {
        const char *authentication, *encryption;
        int kind;
    } cases[] = {
        {"Open System", "Disabled", kWizardDisable}, {"Open System", "WEP", kWizardWep},
        {"Open System", "AES", kWizardDisable},      {"Shared Key", "WEP", kWizardWep},
        {"WPA-PSK", "TKIP", kWizardWpaPsk},          {"WPA2-PSK", "AES", kWizardWpa2Psk},
        {"WPA 802.1X", "TKIP", kWizardWpa},          {"WPA2 802.1X", "AES", kWizardWpa2},
        {"WEP 802.1x", "WEP", kWizard8021x},         {"WPA2-Personal", "AES", kWizardDisable},
        {"", "", kWizardDisable},                    {"open system", "WEP", kWizardDisable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, WizardKindForEditor(c.authentication, c.encryption))
            << c.authentication << " / " << c.encryption;
}

TEST_F(WizardRules, AdHocProfilesAreOfferedOnlyOpenAndWep)
{
    EXPECT_EQ((std::vector<int>{kWizardDisable, kWizardWep}), WizardKindsListed(true));
    EXPECT_EQ((std::vector<int>{kWizardDisable, kWizardWep, kWizardWpaPsk, kWizardWpa2Psk, kWizardWpa, kWizardWpa2,
                                kWizard8021x}),
              WizardKindsListed(false));
    // A kind is also the index of its name in the table, so reordering either one breaks the
    // other.
    EXPECT_EQ("WEP", std::string(m_names[kWizardWep].GetString()));
    EXPECT_EQ("802.1X", std::string(m_names[kWizard8021x].GetString()));
}

// The EAP index counts only for the 802.1X kinds outside add mode, where 1 leads to Tls, 4 to Peap
// and the others tried to no step. In add mode these kinds go to Tls even with index 4. An unknown
// kind such as 99 has no step.
TEST_F(WizardRules, TheStepAfterTheTypeStepFollowsKindModeAndEapType)
{
    const struct {
        int kind;
        bool addMode;
        int eapIndex;
        WizardStep step;
    } cases[] = {
        {kWizardDisable, true, -1, WizardStep::Summary}, {kWizardWep, false, 4, WizardStep::Wep},
        {kWizardWpaPsk, true, 0, WizardStep::Psk},       {kWizardWpa2Psk, false, 1, WizardStep::Psk},
        {kWizardWpa, true, 0, WizardStep::Tls},          {kWizardWpa2, true, 4, WizardStep::Tls},
        {kWizard8021x, false, 1, WizardStep::Tls},       {kWizardWpa2, false, 4, WizardStep::Peap},
        {kWizard8021x, false, 0, WizardStep::None},      {kWizardWpa, false, 2, WizardStep::None},
        {kWizardWpa2, false, 3, WizardStep::None},       {kWizardWpa, false, -1, WizardStep::None},
        {99, true, 1, WizardStep::None},
    };
    // The steps are compared as int so that a mismatch prints readable numbers.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.step), static_cast<int>(StepAfterType(c.kind, c.addMode, c.eapIndex)))
            << c.kind << " add " << c.addMode << " eap " << c.eapIndex;
}

// Goes the opposite way to WizardKindForEditor. The WEP kind can give no entry, because both Open
// System and Shared Key with WEP lead to it and the kind alone cannot tell which it was.
TEST_F(WizardRules, WpaKindsNameTheirEditorEntryAndTheOthersNone)
{
    EXPECT_EQ("WPA-PSK", Text(EditorAuthenticationForKind(kWizardWpaPsk)));
    EXPECT_EQ("WPA2-PSK", Text(EditorAuthenticationForKind(kWizardWpa2Psk)));
    EXPECT_EQ("WPA 802.1X", Text(EditorAuthenticationForKind(kWizardWpa)));
    EXPECT_EQ("WPA2 802.1X", Text(EditorAuthenticationForKind(kWizardWpa2)));
    EXPECT_EQ("WEP 802.1x", Text(EditorAuthenticationForKind(kWizard8021x)));
    EXPECT_EQ("(none)", Text(EditorAuthenticationForKind(kWizardDisable)));
    EXPECT_EQ("(none)", Text(EditorAuthenticationForKind(kWizardWep)));
}

// The editor's order is not the table's: table index 6 becomes entry 3, while 3 becomes entry 4. A
// null ad hoc text means that the ad hoc list has no entry for the row. The encryption can depend
// on the network type too: the pair 2 and 8 gives "Disabled" for infrastructure but "WEP" for ad
// hoc.
TEST_F(WizardRules, ScannedRowsMapOntoTheEditorsListsByNetworkType)
{
    const struct {
        int authentication, cipher; // security-name table indexes of the row's texts
        int infrastructureIndex;
        const char* adHocAuthentication;
        const char* infrastructureEncryption;
        const char* adHocEncryption;
    } cases[] = {
        {0, 8, 0, "Open System", "Disabled", "Disabled"},
        {0, 9, 0, "Open System", "WEP", "WEP"},
        {2, 9, 1, "Open System", "WEP", "WEP"},
        {2, 8, 1, "Open System", "Disabled", "WEP"},
        {4, 10, 2, nullptr, "TKIP", "TKIP"},
        {6, 11, 3, "WPA2-Personal", "AES", "AES"},
        {3, 10, 4, nullptr, "TKIP", "TKIP"},
        {5, 11, 5, nullptr, "AES", "AES"},
        {7, 9, 6, nullptr, "WEP", "WEP"},
        {1, 9, -1, nullptr, "WEP", "WEP"},
    };
    for (const auto& c : cases) {
        const CString& authentication = m_names[c.authentication];
        const CString& cipher = m_names[c.cipher];
        const std::string name = std::string(authentication.GetString()) + " / " + cipher.GetString();
        EXPECT_EQ(c.infrastructureIndex, InfrastructureAuthenticationIndex(authentication, m_names)) << name;
        EXPECT_EQ(Text(c.adHocAuthentication), Text(AdHocAuthenticationText(authentication, m_names))) << name;
        EXPECT_EQ(Text(c.infrastructureEncryption), Text(EditorEncryptionText(authentication, cipher, false, m_names)))
            << name;
        EXPECT_EQ(Text(c.adHocEncryption), Text(EditorEncryptionText(authentication, cipher, true, m_names))) << name;
    }
    // An empty text, as from a row without security texts, gives no position and no encryption.
    EXPECT_EQ(-1, InfrastructureAuthenticationIndex("", m_names));
    EXPECT_EQ("(none)", Text(EditorEncryptionText("", "", false, m_names)));
}

// The first two texts must equal the last two, in case and in length. Empty texts do not unlock
// even when they are equal, so an unset pair cannot be met by leaving the fields blank.
TEST_F(WizardRules, TheDebugUnlockNeedsBothTextsExactly)
{
    EXPECT_TRUE(IsDebugUnlock("quokfel", "804917", "quokfel", "804917"));
    EXPECT_FALSE(IsDebugUnlock("Quokfel", "804917", "quokfel", "804917"));
    EXPECT_FALSE(IsDebugUnlock("quokfel", "8049170", "quokfel", "804917"));
    EXPECT_FALSE(IsDebugUnlock("quokfel", "804917", "quokfel", ""));
    EXPECT_FALSE(IsDebugUnlock("", "", "", ""));
    EXPECT_TRUE(IsDebugUnlock("lab", "1", "lab", "1"));
}
