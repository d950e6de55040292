// The security wizard's key steps (WEP, pre-shared key, TLS, PEAP) as a user walks them: the
// skinned main window with its station pages, driving the classic profile editor on the
// simulated adapter's default scenario, up to a link with the stored profile.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/PellumBinding.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/ProfileWizardRules.h"
#include "station/HexKeyInput.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"

#include "SkinPageFixture.h"
#include "WizardTextBoxes.h"
#include "station/tests/LinkThreadWaits.h"

namespace {

// Drives the wizard through real window messages and reads the result in two places, the visible
// page and the classic profile editor behind it. The walk helpers start from the profile list
// page, so a test that walks twice has to call OnProfile again first. Their ASSERTs end just the
// helper that failed, not the test, which is why tests check VisiblePage again after a walk.
class SecuritySteps : public skinpagetest::SkinPageTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the lines below write over the language table and use
        // the main window and profile page that it leaves ready.
        SkinPageTest::SetUp();
        // The divisor is set through a free function of the simulation and outlives this object,
        // so TearDown puts it back to 1.
        SimAir_SetClockDivisor(20);
        g_LangTable.IDS_INPUTPROFILENAME = "Enter a profile name";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        // The step puts the number of the transmit key and a colon after this text, so the
        // trailing space is needed: "Key " with key 3 shows "Key 3:".
        g_LangTable.IDS_LAB_KEY = "Key ";
        g_LangTable.IDS_LAB_PASSWORD = "Password:";
        g_LangTable.IDS_LAB_CERTIFICATE = "Certificate:";
        // Each check gets a text of its own, so the recorded box tells which check refused the
        // input. A wrong digit and a wrong length, for 64 and for 128 bits, could not be told
        // apart otherwise.
        g_LangTable.IDS_MSG_WEPKEY_ERROR1 = "64-bit hex";
        g_LangTable.IDS_MSG_WEPKEY_ERROR2 = "64-bit length";
        g_LangTable.IDS_MSG_WEPKEY_ERROR3 = "128-bit hex";
        g_LangTable.IDS_MSG_WEPKEY_ERROR4 = "128-bit length";
        g_LangTable.IDS_MSG_WPS_WEPKEY_ERROR2 = "no key";
        g_LangTable.IDS_MSG_PREKEY_ERROR = "pre-shared key";
        g_LangTable.IDS_MSG_LOGINNAME_EMPTY = "no login name";
        g_LangTable.IDS_MSG_USERCA_EMPTY = "no certificate";
        g_LangTable.IDS_MSG_PASSWORD_EMPTY = "no password";
        m_profiles->OnSetActive();
        m_main->OnProfile();
        // Tests start with no wrapper library bound. The TLS and PEAP steps then have no
        // certificates to offer, which the "no certificate" cases depend on; the one test that
        // needs the library binds it itself.
        ForgetPellumExports();
        // Cleared as the last step, so that whatever the set-up above wrote is not taken for the
        // work of the test.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        // Undoes a binding made by a test before the base class takes its windows down, so the
        // next test starts unbound again.
        ForgetPellumExports();
        SimAir_SetClockDivisor(1);
        SkinPageTest::TearDown();
    }
    using SkinPageTest::Text;
    // Declaring this overload would hide the base class's Text for window handles; the using
    // declaration above keeps both callable, and this one forwards to it.
    static std::string Text(const CWnd& window) { return Text(window.m_hWnd); }
    // Setting the text of a single-line edit box sends its parent EN_CHANGE, so the page's change
    // handlers run before this returns. It does not obey the box's typing limit, so a test of that
    // limit has to send characters instead.
    static void SetText(CWnd& window, const std::string& text) { ::SetWindowTextA(window.m_hWnd, text.c_str()); }
    static std::string Choice(const CComboBox& combo) { return SelectedComboText(combo).GetString(); }
    // Gives the entries in the order the box shows them, so a comparison checks both the content
    // and the order.
    static std::vector<std::string> Entries(const CComboBox& combo)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString entry;
            combo.GetLBText(i, entry);
            entries.push_back(entry.GetString());
        }
        return entries;
    }
    static bool Masked(const CWnd& box) { return (box.GetStyle() & ES_PASSWORD) != 0; }

    // The pages are looked up through the main window at every call, so no reference is kept from
    // one main window to the next.
    CKavloPageProfileCtrlDlg& ProfileStep() const { return *m_main->m_pProfileCtrlPage; }
    CKavloPageSecurityTypeDlg& TypeStep() const { return *m_main->m_pSecurityTypePage; }
    CKavloPageSecurityWepDlg& Wep() const { return *m_main->m_pSecurityWepPage; }
    CKavloPageSecurityPskDlg& Psk() const { return *m_main->m_pSecurityPskPage; }
    CKavloPageSecurityTlsDlg& Tls() const { return *m_main->m_pSecurityTlsPage; }
    CKavloPageSecurityPeapDlg& Peap() const { return *m_main->m_pSecurityPeapPage; }

    // From the profile list through the profile step to the type step.
    void WalkToTypeStep(const char* name, const char* ssid, bool addMode = true)
    {
        // Works from the profile list page: its button 1014 opens the profile step.
        Click(m_main->m_pProfilePage, 1014);
        ASSERT_EQ(&ProfileStep(), VisiblePage());
        // Set after the click and before Next, so it replaces whatever mode the click left. With
        // false the walk goes on as the edit of a stored profile, and the later steps then show
        // what the editor holds.
        m_main->m_pProfilePage->m_bAddMode = addMode ? 1 : 0;
        ::SetDlgItemTextA(ProfileStep().m_hWnd, 1018, name);
        ::SetDlgItemTextA(ProfileStep().m_hWnd, 1009, ssid);
        Click(&ProfileStep(), 1012);
        ASSERT_EQ(&TypeStep(), VisiblePage());
    }
    // The type step's Next with `kind` chosen.
    void ChooseKind(const char* kind)
    {
        // The match has to be of the whole text: "WPA" is also the beginning of "WPA2" and
        // "WPA2-PSK", so a prefix search could choose the wrong kind.
        const int index = TypeStep().m_cmbType.FindStringExact(-1, kind);
        ASSERT_GE(index, 0) << kind;
        // SetCurSel sends no CBN_SELCHANGE, so the page learns of the choice when Next is clicked.
        TypeStep().m_cmbType.SetCurSel(index);
        Click(&TypeStep(), 1002);
    }
    // If the first half fails, ChooseKind still runs on whatever page is showing, so the caller's
    // own check of the visible page is the one to rely on.
    void WalkToKeyStep(const char* name, const char* ssid, const char* kind, bool addMode = true)
    {
        WalkToTypeStep(name, ssid, addMode);
        ChooseKind(kind);
    }
    // Summary's Save and the done step's "Activate Now": stored, made default and linked.
    void SaveAndActivate(const char* name)
    {
        // Expects the summary to be showing, which means the key step has accepted its input. When
        // it has not, the next assertion prints the recorded message texts, which name the reason.
        ASSERT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
        Click(m_main->m_pSecurityConfirmPage, 1014);
        ASSERT_EQ(m_main->m_pSecuritySetOKPage, VisiblePage()) << ::testing::PrintToString(BoxTexts());
        Click(m_main->m_pSecuritySetOKPage, 1000);
        // FindProfile gives a negative index for a name that is not stored, so zero already counts
        // as found.
        ASSERT_GE(FindProfile(m_profiles->ProfileList.records, m_profiles->ProfileList.count, name), 0)
            << ::testing::PrintToString(BoxTexts());
    }
    static std::string Journal(const char* prefix)
    {
        // The buffer starts as zeros and keeps its full size after the call. Returning through
        // c_str() cuts the result at the first zero; returning the string itself would hand back
        // 200000 characters, padding included.
        std::string text(200000, '\0');
        SimAir_ReadJournal(prefix, text.data(), static_cast<int>(text.size()));
        return text.c_str();
    }
    // Waits for the simulation's verdict on a link to `ssid`.
    static std::string LinkVerdict(const char* ssid)
    {
        // The closing quote belongs to the marker, so a network whose name merely begins with this
        // one is not matched.
        const std::string marker = std::string("# link to '") + ssid + "'";
        std::string found;
        PumpUntil(
            [&] {
                SimAir_Settle();
                const std::string journal = Journal("# link to");
                const size_t at = journal.find(marker);
                if (at == std::string::npos) return false;
                // Takes the rest of the line from the marker on. If the journal has no line break
                // after it, find gives npos and substr stops at the end of the text. When no such
                // line turns up before the wait runs out, the result stays empty.
                found = journal.substr(at, journal.find('\n', at) - at);
                return true;
            },
            20000);
        return found;
    }
};

// The hexadecimal digits of a text's characters, as the editor's ASCII mode shows them.
std::string HexOf(const std::string& text)
{
    // The loop reads unsigned bytes, since a negative char would index outside the digit table.
    // Each byte gives two digits, high half first: 'k' is 0x6B and becomes "6B", so "k#y Z"
    // becomes "6B2379205A". Five characters therefore fill a 64-bit key of 10 digits and thirteen
    // a 128-bit key of 26.
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char ch : text) {
        hex += digits[ch >> 4];
        hex += digits[ch & 15];
    }
    return hex;
}

} // namespace

// Runs accepted and refused keys through the same step. 64 bits takes 5 characters or 10
// hexadecimal digits, 128 bits takes 13 or 26. An accepted key has to reach the editor in the
// matching form and come back unchanged; a refused one has to leave the page, the history and the
// editor as they were.
TEST_F(SecuritySteps, WepKeysAreCheckedByLengthAndReachTheEditorInTheirForm)
{
    WalkToKeyStep("Legacy", "KvaLegacy", "WEP");
    ASSERT_EQ(&Wep(), VisiblePage());
    KeepWindowPicture(m_main->m_hWnd, "wizard-wep");
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"64 bits", "128 bits"}), Entries(Wep().m_cmbKeyLength));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4"}), Entries(Wep().m_cmbTransmitKey));
    EXPECT_EQ((std::vector<std::string>{"Open", "Shared"}), Entries(Wep().m_cmbAuthentication));
    // Choosing the kind has already set the editor's two boxes, before anything is entered on this
    // step.
    EXPECT_EQ("Open System", Choice(m_editor->m_AuthCombo));
    EXPECT_EQ("WEP", Choice(m_editor->m_EncryptionCombo));
    EXPECT_TRUE(Masked(Wep().m_editKey));
    EXPECT_TRUE(Masked(Wep().m_editPassphrase));
    // The depth with the key step showing. It holds as the baseline for the whole table, because
    // each accepted case goes back from the summary before the next one starts.
    const size_t depth = g_pTabSerial->HistoryDepth();
    const struct {
        // Index 0 is 64 bits and 1 is 128 bits. The same ten digits "1A2B3C4D5E" pass at index 0
        // and fail at index 1 for their length. An empty key gives the same message at both
        // lengths.
        int lengthIndex;
        std::string key;
        const char* box; // null: passes
    } cases[] = {
        {0, "k#y Z", nullptr},
        {0, "1A2B3C4D5E", nullptr},
        {0, "1A2B3C4D5g", "64-bit hex"},
        {0, "1234567", "64-bit length"},
        {0, "", "no key"},
        {1, "thirteen chr!", nullptr},
        {1, "00112233445566778899AABBCC", nullptr},
        {1, "00112233445566778899AABBCG", "128-bit hex"},
        {1, "1A2B3C4D5E", "128-bit length"},
        {1, "", "no key"},
    };
    for (const auto& c : cases) {
        const std::string name = c.key + " / " + std::to_string(c.lengthIndex);
        Wep().m_cmbKeyLength.SetCurSel(c.lengthIndex);
        SetText(Wep().m_editKey, c.key);
        m_editor->m_AsciiCheck.SetCheck(BST_UNCHECKED);
        // The editor gets marks that differ from every key in the table, and they are written
        // before the click. If they are still there after a refused Next, the step wrote nothing.
        SetText(m_editor->m_KeyTextEdit, "");
        SetText(m_editor->m_HexKeyEdit, "CCCCCCCCCC");
        // Neither 0 nor 1, the two values an accepted key leaves here, so a 7 afterwards proves
        // that the flag was not written.
        Wep().m_bHexKey = 7;
        // Emptied right before the click, so that the list holds just what this Next reports.
        RecordedBoxes().clear();
        Click(&Wep(), 1013);
        if (c.box) {
            EXPECT_EQ(std::vector<std::string>{c.box}, BoxTexts()) << name;
            EXPECT_EQ(&Wep(), VisiblePage()) << name;
            EXPECT_EQ(depth, g_pTabSerial->HistoryDepth()) << name;
            EXPECT_EQ("CCCCCCCCCC", Text(m_editor->m_HexKeyEdit)) << name;
            EXPECT_EQ(7, Wep().m_bHexKey) << name;
            continue;
        }
        EXPECT_TRUE(BoxTexts().empty()) << name;
        EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage()) << name;
        EXPECT_EQ(depth + 1, g_pTabSerial->HistoryDepth()) << name;
        EXPECT_EQ(c.lengthIndex, m_editor->m_KeyLengthCombo.GetCurSel()) << name;
        // For the accepted keys of the table the length alone decides the form: 10 or 26 means
        // digits, while the others are 5 or 13 characters of text.
        const bool hex = c.key.size() == 10 || c.key.size() == 26;
        EXPECT_EQ(hex ? 1 : 0, Wep().m_bHexKey) << name;
        if (hex) {
            EXPECT_EQ(c.key, Text(m_editor->m_HexKeyEdit)) << name;
            EXPECT_EQ(c.key, Text(m_editor->m_HexConfirmEdit)) << name;
        } else {
            // A key typed as text switches the editor to its ASCII mode. The editor then holds the
            // text and, beside it, the digits worked out from it.
            EXPECT_EQ(BST_CHECKED, m_editor->m_AsciiCheck.GetCheck()) << name;
            EXPECT_EQ(c.key, Text(m_editor->m_KeyTextEdit)) << name;
            EXPECT_EQ(HexOf(c.key), Text(m_editor->m_HexKeyEdit)) << name;
        }
        // Back from the summary shows what the editor now holds.
        Click(m_main->m_pSecurityConfirmPage, 1013);
        // Going back also takes off the history entry that Next added, which the next case's depth
        // check depends on.
        ASSERT_EQ(&Wep(), VisiblePage()) << name;
        EXPECT_EQ(c.key, Text(Wep().m_editKey)) << name;
        EXPECT_EQ(c.lengthIndex, Wep().m_cmbKeyLength.GetCurSel()) << name;
    }
}

// The page reacts to each change of the pass phrase without waiting for Next: the derived key is
// in the editor at once and the key box is disabled while the phrase is there.
TEST_F(SecuritySteps, APassPhraseFillsAndLocksTheKeyBoxAndAnEmptyOneFreesIt)
{
    WalkToKeyStep("Legacy", "KvaLegacy", "WEP");
    ASSERT_EQ(&Wep(), VisiblePage());
    for (int lengthIndex : {0, 1}) {
        // The length is chosen while the pass phrase box is still empty, so the key derived
        // afterwards has the size under test.
        Choose(&Wep(), Wep().m_cmbKeyLength, lengthIndex == 0 ? "64 bits" : "128 bits");
        SetText(Wep().m_editPassphrase, "open sesame");
        const std::string key = Text(Wep().m_editKey);
        // Two digits to a byte: 5 bytes give 10 digits for 64 bits, 13 bytes give 26 for 128 bits.
        EXPECT_EQ(lengthIndex == 0 ? 10u : 26u, key.size()) << lengthIndex;
        EXPECT_TRUE(IsHexText(key.c_str(), key.size())) << key;
        EXPECT_EQ(key, Text(m_editor->m_HexKeyEdit));
        EXPECT_FALSE(Wep().m_editKey.IsWindowEnabled());
        EXPECT_EQ(BST_CHECKED, m_editor->m_PassphraseCheck.GetCheck());
        EXPECT_EQ(lengthIndex, m_editor->m_KeyLengthCombo.GetCurSel());
        // Emptying the phrase clears the derived key, enables the key box and returns the editor
        // to ASCII mode. It also leaves the page ready for the other length.
        SetText(Wep().m_editPassphrase, "");
        EXPECT_TRUE(Wep().m_editKey.IsWindowEnabled());
        EXPECT_EQ("", Text(Wep().m_editKey));
        EXPECT_EQ(BST_CHECKED, m_editor->m_AsciiCheck.GetCheck());
    }
    // Each showing starts with an empty pass phrase box whose own emptying changes nothing,
    // and the next typing is heard.
    Click(&Wep(), 1012);
    ASSERT_EQ(&TypeStep(), VisiblePage());
    Click(&TypeStep(), 1002);
    ASSERT_EQ(&Wep(), VisiblePage());
    // The flag has to be down again once the page is showing; if it stayed up, the next change of
    // the phrase would be ignored and the key box would stay enabled.
    EXPECT_FALSE(Wep().m_bIgnorePassphraseChange);
    SetText(Wep().m_editPassphrase, "open sesame");
    EXPECT_FALSE(Wep().m_editKey.IsWindowEnabled());
}

// Leaves the key step backwards through the type step and enters it again, so what it shows the
// second time has to come through the editor that the first Next filled.
TEST_F(SecuritySteps, BackToTheTypeStepAndNextAgainShowsTheEditorsWepKey)
{
    WalkToKeyStep("Legacy", "KvaLegacy", "WEP");
    SetText(Wep().m_editKey, "1A2B3C4D5E");
    Choose(&Wep(), Wep().m_cmbAuthentication, "Shared");
    Click(&Wep(), 1013);
    ASSERT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
    // The two boxes name the same mode differently: "Shared" on the step is "Shared Key" in the
    // editor.
    EXPECT_EQ("Shared Key", Choice(m_editor->m_AuthCombo));
    Click(m_main->m_pSecurityConfirmPage, 1013);
    // The second Back, from the key step; the one before it left the summary.
    Click(&Wep(), 1012);
    ASSERT_EQ(&TypeStep(), VisiblePage());
    EXPECT_EQ("WEP", Choice(TypeStep().m_cmbType));
    Click(&TypeStep(), 1002);
    ASSERT_EQ(&Wep(), VisiblePage());
    EXPECT_EQ("1A2B3C4D5E", Text(Wep().m_editKey));
    EXPECT_EQ("Shared", Choice(Wep().m_cmbAuthentication));
    EXPECT_EQ("Key 1:", Text(Wep().m_stcKey));
}

TEST_F(SecuritySteps, TheTransmitKeyNamesTheLabelAndFollowsTheEditorsKeyIndex)
{
    WalkToKeyStep("Legacy", "KvaLegacy", "WEP");
    SetText(m_editor->m_HexKeyEdit, "");
    SetText(m_editor->m_HexConfirmEdit, "");
    Choose(&Wep(), Wep().m_cmbTransmitKey, "3");
    EXPECT_EQ("Key 3:", Text(Wep().m_stcKey));
    // The list counts from 1 and the index from 0, so key 3 is index 2. Both the editor's box and
    // the member behind it have to follow.
    EXPECT_EQ(2, m_editor->m_KeyIndexCombo.GetCurSel());
    EXPECT_EQ(2, m_editor->m_nKeyIndex);
}

// A key passes with 8 to 63 characters, or with 64 when all of them are hexadecimal digits. The
// table sits on those edges: 7 characters fail, 8 and 63 pass, 64 times 'b' passes, and 63 times
// 'b' with a 'g' fails although it has the same length.
TEST_F(SecuritySteps, PreSharedKeysAreCheckedAndComeBackAfterNext)
{
    WalkToKeyStep("Home", "KvaHome", "WPA2-PSK");
    ASSERT_EQ(&Psk(), VisiblePage());
    KeepWindowPicture(m_main->m_hWnd, "wizard-psk");
    EXPECT_TRUE(Masked(Psk().m_editKey));
    EXPECT_EQ((std::vector<std::string>{"TKIP", "AES"}), Entries(Psk().m_cmbEncryption));
    const size_t depth = g_pTabSerial->HistoryDepth();
    const struct {
        std::string key;
        bool passes;
    } cases[] = {
        {"seven77", false},
        {"eight 8!", true},
        {std::string(63, '~'), true},
        {std::string(64, 'b'), true},
        {std::string(63, 'b') + "g", false},
    };
    for (const auto& c : cases) {
        // Sets TKIP for every case, so that the cipher found in the editor after Next has a known
        // source.
        Psk().m_cmbEncryption.SetCurSel(0);
        SetText(Psk().m_editKey, c.key);
        // Shows whether a refused key reached the editor: the mark has to survive that click.
        SetText(m_editor->m_WpaKeyEdit, "untouched");
        RecordedBoxes().clear();
        Click(&Psk(), 1008);
        if (!c.passes) {
            EXPECT_EQ(std::vector<std::string>{"pre-shared key"}, BoxTexts()) << c.key;
            EXPECT_EQ(&Psk(), VisiblePage()) << c.key;
            EXPECT_EQ(depth, g_pTabSerial->HistoryDepth()) << c.key;
            EXPECT_EQ("untouched", Text(m_editor->m_WpaKeyEdit)) << c.key;
            continue;
        }
        EXPECT_TRUE(BoxTexts().empty()) << c.key;
        EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage()) << c.key;
        EXPECT_EQ(c.key, Text(m_editor->m_WpaKeyEdit)) << c.key;
        EXPECT_EQ(c.key, Text(m_editor->m_WpaConfirmEdit)) << c.key;
        EXPECT_EQ("TKIP", Choice(m_editor->m_EncryptionCombo)) << c.key;
        Click(m_main->m_pSecurityConfirmPage, 1013);
        ASSERT_EQ(&Psk(), VisiblePage());
        // Puts a wrong cipher and an empty key on the page itself. Hiding and showing it has to
        // load both again from the editor, so values merely left over on the page would fail the
        // two checks below.
        Psk().m_cmbEncryption.SetCurSel(1);
        SetText(Psk().m_editKey, "");
        Psk().ShowWindow(SW_HIDE);
        Psk().ShowWindow(SW_SHOW);
        EXPECT_EQ(c.key, Text(Psk().m_editKey)) << c.key;
        EXPECT_EQ("TKIP", Choice(Psk().m_cmbEncryption)) << c.key;
    }
}

// TLS and PEAP are two pages for one place in the wizard. Choosing the other EAP type swaps the
// page, and the history keeps its depth.
TEST_F(SecuritySteps, IEEE8021xKindsLeadToTheTlsStepWithTheirCiphersAndPeapTakesItsPlace)
{
    const struct {
        const char* kind;
        std::vector<std::string> ciphers;
    } cases[] = {
        {"WPA", {"TKIP", "AES"}},
        {"WPA2", {"TKIP", "AES"}},
        {"802.1X", {"WEP"}},
    };
    for (const auto& c : cases) {
        WalkToKeyStep("Corp", "KvaCorp", c.kind);
        ASSERT_EQ(&Tls(), VisiblePage()) << c.kind;
        if (std::string(c.kind) == "WPA2") KeepWindowPicture(m_main->m_hWnd, "wizard-tls");
        EXPECT_EQ(c.ciphers, Entries(Tls().m_cmbEncryption)) << c.kind;
        // Compares positions as well as entries, so the step opens with the same cipher chosen as
        // the editor.
        EXPECT_EQ(m_editor->m_EncryptionCombo.GetCurSel(), Tls().m_cmbEncryption.GetCurSel()) << c.kind;
        EXPECT_EQ((std::vector<std::string>{"TLS", "PEAP"}), Entries(Tls().m_cmbEapType));
        EXPECT_FALSE(HasVisibleStyle(&Tls().m_chkValidateServer));
        // Taken on the TLS step and compared after each swap. Were a swap to add an entry, Back
        // from PEAP would lead to TLS instead of the type step.
        const size_t depth = g_pTabSerial->HistoryDepth();
        Choose(&Tls(), Tls().m_cmbEapType, "PEAP");
        ASSERT_EQ(&Peap(), VisiblePage()) << c.kind;
        EXPECT_EQ("PEAP", Choice(m_editor->m_EapCombo));
        EXPECT_EQ(depth, g_pTabSerial->HistoryDepth());
        EXPECT_EQ(c.ciphers, Entries(Peap().m_cmbEncryption)) << c.kind;
        EXPECT_FALSE(HasVisibleStyle(&Peap().m_chkValidateServer));
        Choose(&Peap(), Peap().m_cmbEapType, "TLS");
        ASSERT_EQ(&Tls(), VisiblePage());
        EXPECT_EQ("TLS", Choice(m_editor->m_EapCombo));
        EXPECT_EQ(depth, g_pTabSerial->HistoryDepth());
        Choose(&Tls(), Tls().m_cmbEapType, "PEAP");
        Click(&Peap(), 1017);
        EXPECT_EQ(&TypeStep(), VisiblePage()) << c.kind;
        // Empties the history and returns to the profile list, where the walk for the next kind
        // has to begin.
        g_pTabSerial->ClearHistory();
        m_main->OnProfile();
    }
}

TEST_F(SecuritySteps, TheTlsStepWritesBackOnlyWhatChangedAndChecksItsInput)
{
    // Edit mode: here the step shows the stored login name, where add mode would start with an
    // empty box.
    WalkToTypeStep("Corp", "KvaCorp", false);
    // An edited profile reaches the TLS step only when its EAP type is TLS.
    m_editor->m_EapCombo.SetCurSel(kEapIndexTls);
    // Written before the kind is chosen, since the step takes the name over when it is shown.
    SetText(m_editor->m_UserNameEdit, "stored");
    ChooseKind("WPA2");
    ASSERT_EQ(&Tls(), VisiblePage());
    EXPECT_EQ("stored", Text(Tls().m_editLoginName));
    // No wrapper library: no certificates to choose.
    RecordedBoxes().clear();
    Click(&Tls(), 1015);
    EXPECT_EQ(std::vector<std::string>{"no certificate"}, BoxTexts());
    SetText(Tls().m_editLoginName, "");
    RecordedBoxes().clear();
    // Both the name and the certificate are missing now, and one message comes: the login name is
    // checked before the certificate.
    Click(&Tls(), 1015);
    EXPECT_EQ(std::vector<std::string>{"no login name"}, BoxTexts());
    EXPECT_EQ(&Tls(), VisiblePage());

    // With a certificate to choose, an unchanged login name leaves the editor's as it was.
    Tls().m_cmbCertificate.AddString("alice@kva.test");
    Tls().m_cmbCertificate.SetCurSel(0);
    SetText(Tls().m_editLoginName, "stored");
    // The step's box still holds the name it loaded while the editor's now differs. Next has to
    // leave the editor alone; writing the box back without a comparison would replace this text
    // with "stored".
    SetText(m_editor->m_UserNameEdit, "changed behind");
    RecordedBoxes().clear();
    Click(&Tls(), 1015);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
    EXPECT_EQ("changed behind", Text(m_editor->m_UserNameEdit));
    EXPECT_EQ("TLS", Choice(m_editor->m_EapCombo));

    // In add mode the box starts empty and what is typed reaches the editor.
    g_pTabSerial->ClearHistory();
    m_main->OnProfile();
    WalkToKeyStep("Corp", "KvaCorp", "WPA2", true);
    ASSERT_EQ(&Tls(), VisiblePage());
    EXPECT_EQ("", Text(Tls().m_editLoginName));
    SetText(Tls().m_editLoginName, "alice");
    Tls().m_cmbCertificate.AddString("alice@kva.test");
    // Next asks for a chosen certificate in add mode too, so one is supplied again for this walk.
    Tls().m_cmbCertificate.SetCurSel(0);
    Click(&Tls(), 1015);
    EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
    EXPECT_EQ("alice", Text(m_editor->m_UserNameEdit));
}

// The inner method decides which credential is visible: TLS shows the certificate list, MS-CHAPII
// the password box. The label above and the check at Next follow the same choice.
TEST_F(SecuritySteps, ThePeapStepShowsACertificateOrAPasswordByTheInnerMethod)
{
    WalkToKeyStep("Corp", "KvaCorp", "WPA2");
    Choose(&Tls(), Tls().m_cmbEapType, "PEAP");
    ASSERT_EQ(&Peap(), VisiblePage());
    // The editor's inner method of a new profile is neither TLS nor MSCHAP-V2: switched to TLS.
    EXPECT_EQ("TLS", Choice(m_editor->m_TunnelCombo));
    EXPECT_EQ("TLS", Choice(Peap().m_cmbInnerEap));
    EXPECT_TRUE(HasVisibleStyle(&Peap().m_cmbCertificate));
    EXPECT_FALSE(HasVisibleStyle(&Peap().m_editPassword));
    EXPECT_EQ("Certificate:", Text(Peap().m_stcCredential));
    // With the name filled in, the certificate is the one thing missing, so the message can only
    // be about that.
    SetText(Peap().m_editLoginName, "alice");
    RecordedBoxes().clear();
    Click(&Peap(), 1018);
    EXPECT_EQ(std::vector<std::string>{"no certificate"}, BoxTexts());

    Choose(&Peap(), Peap().m_cmbInnerEap, "MS-CHAPII");
    KeepWindowPicture(m_main->m_hWnd, "wizard-peap");
    // The step's "MS-CHAPII" is the editor's "MSCHAP-V2"; the two lists use different names for
    // the same method.
    EXPECT_EQ("MSCHAP-V2", Choice(m_editor->m_TunnelCombo));
    EXPECT_TRUE(HasVisibleStyle(&Peap().m_editPassword));
    EXPECT_FALSE(HasVisibleStyle(&Peap().m_cmbCertificate));
    EXPECT_TRUE(Masked(Peap().m_editPassword));
    EXPECT_EQ("Password:", Text(Peap().m_stcCredential));
    EXPECT_EQ("", Text(Peap().m_editLoginName)) << "add mode shows no stored name";
    // The refused cases come first and leave the page where it is; the accepted one moves on to
    // the summary and has to stay last.
    const struct {
        const char *login, *password, *box;
    } cases[] = {{"", "wonderland", "no login name"}, {"alice", "", "no password"}, {"alice", "wonderland", nullptr}};
    for (const auto& c : cases) {
        SetText(Peap().m_editLoginName, c.login);
        SetText(Peap().m_editPassword, c.password);
        // A refused Next must not write to the editor, so this text has to be there still.
        SetText(m_editor->m_PasswordEdit, "untouched");
        RecordedBoxes().clear();
        Click(&Peap(), 1018);
        if (c.box) {
            EXPECT_EQ(std::vector<std::string>{c.box}, BoxTexts());
            EXPECT_EQ(&Peap(), VisiblePage());
            EXPECT_EQ("untouched", Text(m_editor->m_PasswordEdit));
            continue;
        }
        EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
        EXPECT_EQ("alice", Text(m_editor->m_UserNameEdit));
        EXPECT_EQ("wonderland", Text(m_editor->m_PasswordEdit));
    }
    // What a user can type: 36 characters of login name, 64 of password.
    Click(m_main->m_pSecurityConfirmPage, 1013);
    ASSERT_EQ(&Peap(), VisiblePage());
    for (auto [box, limit] : {std::pair<CWnd*, size_t>{&Peap().m_editLoginName, 36u}, {&Peap().m_editPassword, 64u}}) {
        SetText(*box, "");
        // Sends single characters because these obey the box's limit, unlike text set in one go.
        // 70 is more than either limit, so the size reached is the limit itself.
        for (int i = 0; i < 70; ++i) box->SendMessage(WM_CHAR, 'k', 0);
        EXPECT_EQ(limit, Text(*box).size());
    }
}

TEST_F(SecuritySteps, NoTextBoxOfTheWizardOrTheEditorTakesMoreThanItsRecordKeeps)
{
    wizardboxes::ExpectEveryBoxKeptWhole(*m_main, *m_editor);
}

// These two steps are built with the window, although the walks in this file do not lead to them.
// The test puts them on show directly and supplies the history a walk would have left.
TEST_F(SecuritySteps, TheNeverShownStepsAreBuilt)
{
    ASSERT_NE(nullptr, m_main->m_pSecurityTtlsPage);
    ASSERT_NE(nullptr, m_main->m_pSecuritySercaPage);
    EXPECT_TRUE(::IsWindow(m_main->m_pSecurityTtlsPage->m_hWnd));
    EXPECT_EQ("Server Certificate Setting", Text(::GetDlgItem(m_main->m_pSecuritySercaPage->m_hWnd, 1005)));
    // Stands for the page the user came from. Showing a page directly adds no entry, so this is
    // the first one.
    g_pTabSerial->PushHistory(m_main->m_pProfilePage);
    g_pTabSerial->ShowPage(m_main->m_pSecurityTtlsPage);
    // The TTLS step checks its login name and password like the other 802.1X steps.
    ::SetDlgItemTextA(m_main->m_pSecurityTtlsPage->m_hWnd, 1001, "login");
    ::SetDlgItemTextA(m_main->m_pSecurityTtlsPage->m_hWnd, 1002, "secret");
    Click(m_main->m_pSecurityTtlsPage, 1018);
    EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
    // One entry was pushed by hand above, the other came from the TTLS step's Next.
    EXPECT_EQ(2u, g_pTabSerial->HistoryDepth());
    g_pTabSerial->ShowPage(m_main->m_pSecuritySercaPage);
    Click(m_main->m_pSecuritySercaPage, 1004);
    // This button leaves the wizard altogether: the history is emptied and the profile list shows.
    EXPECT_EQ(0u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(m_main->m_pProfilePage, VisiblePage());
}

TEST_F(SecuritySteps, PersonalAndWepProfilesMadeByTheWizardLink)
{
    WalkToKeyStep("Home", "KvaHome", "WPA2-PSK");
    ASSERT_EQ(&Psk(), VisiblePage());
    // Index 1 is AES, as the list holds TKIP and then AES.
    Psk().m_cmbEncryption.SetCurSel(1);
    SetText(Psk().m_editKey, "correct horse battery");
    Click(&Psk(), 1008);
    SaveAndActivate("Home");
    EXPECT_EQ(m_main->m_pLinkInfoPage, VisiblePage());
    EXPECT_NE(std::string::npos, LinkVerdict("KvaHome").find("up")) << Journal("#");
    // Looks for a part of the key, so a shortened copy of it would be found as well.
    EXPECT_EQ(std::string::npos, Journal("").find("correct horse")) << "the key stays out of the journal";

    // The first link's thread has to be finished before the journal is cleared; otherwise it could
    // still add lines that would be read as part of the second link.
    ASSERT_TRUE(linktest::LinkThreadStops());
    SimAir_ClearJournal();
    // Activating left the link information page on show, and the next walk starts from the profile
    // list.
    m_main->OnProfile();
    WalkToKeyStep("Legacy", "KvaLegacy", "WEP");
    ASSERT_EQ(&Wep(), VisiblePage());
    Choose(&Wep(), Wep().m_cmbKeyLength, "64 bits");
    Choose(&Wep(), Wep().m_cmbAuthentication, "Open");
    SetText(Wep().m_editKey, "1A2B3C4D5E");
    Click(&Wep(), 1013);
    SaveAndActivate("Legacy");
    const std::string verdict = LinkVerdict("KvaLegacy");
    EXPECT_NE(std::string::npos, verdict.find("up")) << Journal("#");
    // An "up" alone is not enough here: the same line must not report a mismatch either.
    EXPECT_EQ(std::string::npos, verdict.find("mismatch")) << verdict;
}

TEST_F(SecuritySteps, APeapProfileMadeByTheWizardLinksThroughTheWrapperLibraryOnlyWithItsPassword)
{
    // The set-up dropped all bindings, so the library is bound here for this test; TearDown drops
    // it again.
    ASSERT_NE(nullptr, BindPellumLibrary(GetAppDirectory()));
    ASSERT_NE(nullptr, g_pfnPelEnumInterface);
    ASSERT_NE(nullptr, g_pfnPelSelectInterface);
    // The wrapper opens its Native Wi-Fi session when it lists the interfaces, as the adapter view does.
    std::vector<char> interfaces(kPelInterfaceListSize, '\xCC');
    ASSERT_GT(g_pfnPelEnumInterface(interfaces.data()), 0);
    g_pfnPelSelectInterface("KVA-4410 Wireless LAN USB Adapter", m_host->m_hWnd);
    // Both rounds use the same network, method and password and differ in the user, whose name
    // also goes into the profile's. The password belongs to alice, so her link comes up and the
    // other must not.
    for (const char* user : {"alice", "mallory"}) {
        const std::string name = std::string("Corp-") + user;
        SimAir_ClearJournal();
        m_main->OnProfile();
        WalkToKeyStep(name.c_str(), "KvaCorp", "WPA2");
        ASSERT_EQ(&Tls(), VisiblePage());
        Choose(&Tls(), Tls().m_cmbEapType, "PEAP");
        ASSERT_EQ(&Peap(), VisiblePage());
        Choose(&Peap(), Peap().m_cmbInnerEap, "MS-CHAPII");
        SetText(Peap().m_editLoginName, user);
        SetText(Peap().m_editPassword, "wonderland");
        Click(&Peap(), 1018);
        SaveAndActivate(name.c_str());
        const std::string verdict = LinkVerdict("KvaCorp");
        // The quote in the searched text closes the network's name, so "up" has to follow that
        // name directly and is not found elsewhere in the line.
        if (std::string(user) == "alice")
            EXPECT_NE(std::string::npos, verdict.find("' up")) << Journal("");
        else
            EXPECT_EQ(std::string::npos, verdict.find("' up")) << verdict;
        EXPECT_EQ(std::string::npos, Journal("").find("wonderland")) << "the password stays out of the journal";
        // Ends this round's thread before the next round clears the journal and links to the same
        // network, whose lines would look alike.
        ASSERT_TRUE(linktest::LinkThreadStops());
    }
}
