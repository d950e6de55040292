// The XP edition's security wizard in the skinned main window: the TTLS step, reached from the
// type step by the editor's EAP type and from the TLS and PEAP steps' EAP lists, that hands
// its texts to the XP profile editor; the profile it stores links to a TTLS network.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/tests/TestFolder.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/WLanProfilePage.h"

#include "XpSkinPageFixture.h"

namespace {

// A WPA2 802.1X network that wants TTLS, beside the adapter of the default scenario.
const char kTtlsScenario[] = "[Adapter]\n"
                             "Mac = 00:1D:7A:44:10:01\n"
                             "ConnectDelayMs = 50\n"
                             "[Network:CorpTtls]\n"
                             "SSID = KvaCorpTtls\n"
                             "BSSID = 00:24:01:AA:70:17\n"
                             "Channel = 6\n"
                             "Signal = 60\n"
                             "Phy = g\n"
                             "Security = wpa2-8021x\n"
                             "Cipher = aes\n"
                             "Eap = ttls\n"
                             "Identities = alice:wonderland\n";

// Drives the wizard's security steps in the skinned main window and compares each one with the XP
// profile editor behind it, which holds the values that are finally stored. SetUp sets the
// language texts, opens the window and leaves the test at the profile list. WalkThroughTypeStep
// goes from there to the first security step, and BackToTheProfileList returns for the next round
// with an empty history. The linking test also loads a scenario with a TTLS network and reads the
// result from the simulation's journal. The last tests look at the placeholder profile and at the
// survey list's columns.
class XpSkinTtls : public xpskintest::XpSkinPageTest {
protected:
    void SetUp() override
    {
        XpSkinPageTest::SetUp();
        // The divisor belongs to the simulation as a whole and outlives the test, so TearDown sets
        // it back to 1.
        SimAir_SetClockDivisor(20);
        g_LangTable.IDS_INPUTPROFILENAME = "Enter a profile name";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        g_LangTable.IDS_LAB_PASSWORD = "Password:";
        g_LangTable.IDS_LAB_LOGINNAME = "Login Name:";
        g_LangTable.IDS_LAB_TTLS_PROTOCOL = "TTLS Protocol:";
        g_LangTable.IDS_LAB_EAPTYPE = "EAP Type:";
        g_LangTable.IDS_LAB_ENC_TYPE = "Encryption Type:";
        g_LangTable.IDS_LAB_SECSET_PAGE = "Security Setting";
        // Three different texts, so that a recorded box tells which of the checks refused.
        g_LangTable.IDS_MSG_LOGINNAME_EMPTY = "no login name";
        g_LangTable.IDS_MSG_PASSWORD_EMPTY = "no password";
        g_LangTable.IDS_MSG_USERCA_EMPTY = "no certificate";
        // The steps take their labels when they are built.
        OpenMain();
        m_profiles->OnSetActive();
        m_main->OnProfile();
        // Entries made while the window was being opened are dropped, so the journal holds only
        // what the test itself causes.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        SimAir_SetClockDivisor(1);
        XpSkinPageTest::TearDown();
    }

    // The scenario is read from a file, so the text is first written into the test's own folder.
    // The adapter is chosen and initialised again after the load, and the journal is cleared last
    // so that none of this shows up in it. A failed ASSERT ends only this helper.
    void LoadTtlsScenario()
    {
        m_files.write("ttls.ini", kTtlsScenario);
        ASSERT_TRUE(SimAir_LoadScenario(m_files.file("ttls.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        SimAir_ClearJournal();
    }
    using SkinPageTest::Text;
    // Declaring this overload would hide the inherited Text functions; the using line above keeps
    // them, and the call here needs the one that takes a window handle.
    static std::string Text(const CWnd& window) { return Text(window.m_hWnd); }
    static void SetText(CWnd& window, const char* text) { ::SetWindowTextA(window.m_hWnd, text); }
    static std::string Choice(const CComboBox& combo) { return SelectedComboText(combo).GetString(); }
    // Keeps the order of the list, so the comparisons in the tests check the order of the entries
    // as well as their texts.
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

    CKavloPageProfileCtrlDlg& ProfileStep() const { return *m_main->m_pProfileCtrlPage; }
    CKavloPageSecurityTypeDlg& TypeStep() const { return *m_main->m_pSecurityTypePage; }
    CKavloPageSecurityTlsDlg& Tls() const { return *m_main->m_pSecurityTlsPage; }
    CKavloPageSecurityPeapDlg& Peap() const { return *m_main->m_pSecurityPeapPage; }
    CKavloPageSecurityTtlsDlg& Ttls() const { return *m_main->m_pSecurityTtlsPage; }

    // From the profile list through the profile step to the type step, then Next with `kind`.
    void WalkThroughTypeStep(const char* name, const char* ssid, const char* kind)
    {
        Click(m_main->m_pProfilePage, 1014);
        // Each page is checked before its controls are used. A failure ends only this helper, so
        // callers check the visible page again themselves.
        ASSERT_EQ(&ProfileStep(), VisiblePage());
        ::SetDlgItemTextA(ProfileStep().m_hWnd, 1018, name);
        ::SetDlgItemTextA(ProfileStep().m_hWnd, 1009, ssid);
        Click(&ProfileStep(), 1012);
        ASSERT_EQ(&TypeStep(), VisiblePage());
        // An exact match is needed because "WPA" is also the beginning of "WPA2".
        const int index = TypeStep().m_cmbType.FindStringExact(-1, kind);
        ASSERT_GE(index, 0) << kind;
        TypeStep().m_cmbType.SetCurSel(index);
        Click(&TypeStep(), 1002);
    }
    // The buffer is far larger than the text is expected to be; returning it through c_str() cuts
    // off the unused zeros at the end.
    static std::string Journal(const char* prefix)
    {
        std::string text(200000, '\0');
        SimAir_ReadJournal(prefix, text.data(), static_cast<int>(text.size()));
        return text.c_str();
    }
    // The history is emptied first, so steps of one round are not left behind for the Back button
    // of the next.
    void BackToTheProfileList()
    {
        g_pTabSerial->ClearHistory();
        m_main->OnProfile();
    }

    TestFolder m_files;
};

TEST_F(XpSkinTtls, TheTlsAndPeapStepsListTtlsAndLeadToItsStepWithTheCiphersOfTheKind)
{
    // The ciphers that the TTLS step has to offer for each kind: plain 802.1X allows only WEP,
    // while both WPA kinds offer TKIP and AES.
    const struct {
        const char* kind;
        std::vector<std::string> ciphers;
    } cases[] = {
        {"802.1X", {"WEP"}},
        {"WPA", {"TKIP", "AES"}},
        {"WPA2", {"TKIP", "AES"}},
    };
    for (const auto& c : cases) {
        WalkThroughTypeStep("Corp", "KvaCorp", c.kind);
        ASSERT_EQ(&Tls(), VisiblePage()) << c.kind << ": no EAP type chosen yet";
        EXPECT_EQ((std::vector<std::string>{"TLS", "PEAP", "TTLS"}), Entries(Tls().m_cmbEapType));
        // Taken on the TLS step, before any switch. The EAP lists exchange one step for another at
        // the same depth, so this number has to hold through all the switches below.
        const size_t depth = g_pTabSerial->HistoryDepth();
        Choose(&Tls(), Tls().m_cmbEapType, "TTLS");
        ASSERT_EQ(&Ttls(), VisiblePage()) << c.kind;
        // The choice on the skin's step has to arrive in the editor's own list too, as the editor
        // is what the type step and the later save go by.
        EXPECT_EQ("TTLS", Choice(m_editor->m_EapCombo));
        EXPECT_EQ(depth, g_pTabSerial->HistoryDepth()) << "the switch makes no history entry";
        EXPECT_EQ(c.ciphers, Entries(Ttls().m_cmbEncryption)) << c.kind;
        // Positions are compared, not texts: the step and the editor must have the same entry
        // chosen at the same index.
        EXPECT_EQ(m_editor->m_EncryptionCombo.GetCurSel(), Ttls().m_cmbEncryption.GetCurSel()) << c.kind;
        EXPECT_EQ((std::vector<std::string>{"TLS", "PEAP", "TTLS"}), Entries(Ttls().m_cmbEapType));
        EXPECT_EQ("TTLS", Choice(Ttls().m_cmbEapType));
        EXPECT_EQ((std::vector<std::string>{"CHAP", "MSCHAP", "MSCHAP-V2", "PAP"}), Entries(Ttls().m_cmbInnerMethod));
        EXPECT_FALSE(HasVisibleStyle(&Ttls().m_chkValidateServer));
        EXPECT_NE(0u, Ttls().m_editPassword.GetStyle() & ES_PASSWORD) << "the password is masked";
        // One picture is enough, so only the last kind leaves one.
        if (std::string(c.kind) == "WPA2") KeepWindowPicture(m_main->m_hWnd, "xp-wizard-ttls");

        // From TTLS to PEAP and back through the PEAP step's list.
        Choose(&Ttls(), Ttls().m_cmbEapType, "PEAP");
        ASSERT_EQ(&Peap(), VisiblePage()) << c.kind;
        EXPECT_EQ("PEAP", Choice(m_editor->m_EapCombo));
        Choose(&Peap(), Peap().m_cmbEapType, "TTLS");
        ASSERT_EQ(&Ttls(), VisiblePage()) << c.kind;
        Choose(&Ttls(), Ttls().m_cmbEapType, "TLS");
        ASSERT_EQ(&Tls(), VisiblePage()) << c.kind;
        EXPECT_EQ("TLS", Choice(m_editor->m_EapCombo));
        EXPECT_EQ(depth, g_pTabSerial->HistoryDepth());
        // After four switches, TLS to TTLS to PEAP to TTLS to TLS, a single Back still has to
        // reach the type step.
        Click(&Tls(), 1014);
        EXPECT_EQ(&TypeStep(), VisiblePage()) << "Back leads to the step before the switches";
        BackToTheProfileList();
    }
}

TEST_F(XpSkinTtls, TheTypeStepFollowsTheEditorsEapType)
{
    const struct {
        const char* eap;
        // A function instead of a page pointer lets the table be written without naming the main
        // window; the page is looked up when the row is checked.
        CWnd* (*step)(CKavloPageMainUIDlg&);
    } cases[] = {
        {"TTLS", [](CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pSecurityTtlsPage; }},
        {"PEAP", [](CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pSecurityPeapPage; }},
        {"LEAP", [](CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pSecurityTlsPage; }},
    };
    for (const auto& c : cases) {
        // The first Next gives the editor its 802.1X authentication; Back, then the EAP type.
        WalkThroughTypeStep("Corp", "KvaCorp", "WPA2");
        WizardBack();
        ASSERT_EQ(&TypeStep(), VisiblePage());
        const int eap = m_editor->m_EapCombo.FindStringExact(-1, c.eap);
        ASSERT_GE(eap, 0) << c.eap;
        // SetCurSel sends no notification, so the editor's handler is called directly below to
        // make the change count.
        m_editor->m_EapCombo.SetCurSel(eap);
        m_editor->OnSelchangeEapType();
        Click(&TypeStep(), 1002);
        // "LEAP" can be chosen in the editor but has no step of its own here, so it leads to the
        // TLS step.
        EXPECT_EQ(c.step(*m_main), VisiblePage()) << c.eap;
        BackToTheProfileList();
    }
}

TEST_F(XpSkinTtls, NextChecksLoginNameAndPasswordThenHandsTheTextsToTheEditorAndTheProfileLinks)
{
    // Has to come before the walk: the default scenario is replaced by one whose network accepts
    // only TTLS with the login alice and the password wonderland, the same texts that are entered
    // further down.
    LoadTtlsScenario();
    WalkThroughTypeStep("CorpTtls", "KvaCorpTtls", "WPA2");
    ASSERT_EQ(&Tls(), VisiblePage());
    Choose(&Tls(), Tls().m_cmbEapType, "TTLS");
    ASSERT_EQ(&Ttls(), VisiblePage());
    const size_t depth = g_pTabSerial->HistoryDepth();

    // The login name is checked before the password: with both empty, only the box about the login
    // name appears.
    const struct {
        const char* login;
        const char* password;
        const char* box;
    } refused[] = {{"", "wonderland", "no login name"}, {"", "", "no login name"}, {"alice", "", "no password"}};
    for (const auto& r : refused) {
        SetText(Ttls().m_editLoginName, r.login);
        SetText(Ttls().m_editPassword, r.password);
        // Emptied before each click so that BoxTexts holds this click's box alone. The comparison
        // with a one-element list then also rules out a second box.
        RecordedBoxes().clear();
        Click(&Ttls(), 1018);
        EXPECT_EQ((std::vector<std::string>{r.box}), BoxTexts()) << r.box;
        EXPECT_EQ(&Ttls(), VisiblePage()) << r.box;
        EXPECT_EQ(depth, g_pTabSerial->HistoryDepth()) << r.box;
    }

    RecordedBoxes().clear();
    SetText(Ttls().m_editLoginName, "alice");
    SetText(Ttls().m_editPassword, "wonderland");
    // AES and PAP are chosen by text, so the checks after Next do not depend on where the entries
    // stand in the lists.
    Ttls().m_cmbEncryption.SetCurSel(Ttls().m_cmbEncryption.FindStringExact(-1, "AES"));
    Ttls().m_cmbInnerMethod.SetCurSel(Ttls().m_cmbInnerMethod.FindStringExact(-1, "PAP"));
    Click(&Ttls(), 1018);
    ASSERT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage()) << ::testing::PrintToString(BoxTexts());
    // An accepted Next adds exactly one entry, in contrast to the refused ones above and to the
    // EAP switches.
    EXPECT_EQ(depth + 1, g_pTabSerial->HistoryDepth());
    EXPECT_EQ("TTLS", Choice(m_editor->m_EapCombo));
    EXPECT_EQ("PAP", Choice(m_editor->m_TunnelCombo));
    EXPECT_EQ("AES", Choice(m_editor->m_EncryptionCombo));
    EXPECT_EQ("alice", Text(m_editor->m_IdentityEdit));
    EXPECT_EQ("wonderland", Text(m_editor->m_PasswordEdit));

    // Back shows the step again with what the editor now holds.
    Click(m_main->m_pSecurityConfirmPage, 1013);
    ASSERT_EQ(&Ttls(), VisiblePage());
    // These texts have made the full round: from the step to the editor with Next, and back from
    // the editor when the step is shown again.
    EXPECT_EQ("alice", Text(Ttls().m_editLoginName));
    EXPECT_EQ("wonderland", Text(Ttls().m_editPassword));
    EXPECT_EQ("PAP", Choice(Ttls().m_cmbInnerMethod));
    EXPECT_EQ("AES", Choice(Ttls().m_cmbEncryption));
    // Next is pressed again without touching anything, so the texts that came back from the editor
    // must pass the same checks.
    Click(&Ttls(), 1018);

    ASSERT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
    Click(m_main->m_pSecurityConfirmPage, 1014);
    ASSERT_EQ(m_main->m_pSecuritySetOKPage, VisiblePage()) << ::testing::PrintToString(BoxTexts());
    Click(m_main->m_pSecuritySetOKPage, 1000);
    const int stored = FindProfile(m_profiles->ProfileList.records, m_profiles->ProfileList.count, "CorpTtls");
    ASSERT_GE(stored, 0) << ::testing::PrintToString(BoxTexts());
    const ProfileRecord& record = m_profiles->ProfileList.records[stored];
    // The EAP type and the inner method share dwFlags with other settings, so each one is taken
    // out with its own mask and shift before it is compared.
    EXPECT_EQ(ProfileEapType::Ttls,
              GetProfileFlagField(record.dwFlags, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift));
    EXPECT_EQ(ProfileTtlsInner::Pap,
              GetProfileFlagField(record.dwFlags, ProfileFlags::TtlsInnerMask, ProfileFlags::TtlsInnerShift));
    // The simulation's verdict on the link the wizard started: the network takes only TTLS.
    std::string verdict;
    // The result of the wait is not used. If the time runs out, verdict stays empty and the check
    // below fails and prints the whole journal.
    PumpUntil(
        [&] {
            // The simulation is settled first, so the journal read next reflects what it has
            // finished.
            SimAir_Settle();
            const std::string journal = Journal("# link to");
            const size_t at = journal.find("# link to 'KvaCorpTtls'");
            if (at == std::string::npos) return false;
            // Cuts out the one line about this network. If the line has no end yet, the length is
            // far too large and substr stops at the end of the text.
            verdict = journal.substr(at, journal.find('\n', at) - at);
            return true;
        },
        20000);
    // The quote closes the network's name, so the match needs "up" directly after the name and not
    // somewhere inside it.
    EXPECT_NE(std::string::npos, verdict.find("' up")) << Journal("");
    EXPECT_EQ(std::string::npos, Journal("").find("wonderland")) << "the password stays out of the journal";
}

TEST_F(XpSkinTtls, ThePlaceholderProfileShowsItsMeaningInLockedEditsAndKeepsItsStoredTexts)
{
    g_LangTable.IDS_VAL_DEFAULT = "(default profile)";
    g_LangTable.IDS_VAL_ANY = "(any network)";
    ProfileRecord placeholder;
    // The fields that are not set here have to be zero, as the editor loads the whole record.
    std::memset(&placeholder, 0, sizeof placeholder);
    std::strcpy(placeholder.szProfileName, "Default");
    std::strcpy(placeholder.szSsid, "Any");
    placeholder.dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Default;
    m_editor->LoadProfile(&placeholder, FALSE, TRUE, TRUE);
    // The step is opened by hand here instead of through the profile list. Add mode is switched
    // off so that the record counts as an edited one, and the list page is pushed as the place to
    // go back to.
    m_main->m_pProfilePage->m_bAddMode = 0;
    g_pTabSerial->PushHistory(m_main->m_pProfilePage);
    g_pTabSerial->ShowPage(&ProfileStep());
    EXPECT_EQ("(default profile)", Text(ProfileStep().m_editName));
    EXPECT_EQ("(any network)", Text(ProfileStep().m_editSsid));
    EXPECT_FALSE(ProfileStep().m_editName.IsWindowEnabled());
    EXPECT_FALSE(ProfileStep().m_editSsid.IsWindowEnabled());
    // Next has to work although both edits are locked, and it must not carry their display texts
    // into the editor.
    Click(&ProfileStep(), 1012);
    ASSERT_EQ(&TypeStep(), VisiblePage()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ("Default", Text(m_editor->m_NameEdit)) << "the language text is not taken for a new name";
    EXPECT_EQ("Any", Text(m_editor->m_SsidEdit));
    BackToTheProfileList();

    // Any other profile is edited as usual.
    std::strcpy(placeholder.szProfileName, "Office");
    std::strcpy(placeholder.szSsid, "KvaOffice");
    // Only the two names have changed; the flags still include Default. So the names are what
    // makes a record the placeholder, not the flag.
    m_editor->LoadProfile(&placeholder, FALSE, TRUE, TRUE);
    g_pTabSerial->PushHistory(m_main->m_pProfilePage);
    g_pTabSerial->ShowPage(&ProfileStep());
    EXPECT_EQ("Office", Text(ProfileStep().m_editName));
    EXPECT_TRUE(ProfileStep().m_editName.IsWindowEnabled());
    EXPECT_TRUE(ProfileStep().m_editSsid.IsWindowEnabled());
    // The unlocked edit counts again: Next has to hand the new name to the editor.
    SetText(ProfileStep().m_editName, "Office2");
    Click(&ProfileStep(), 1012);
    EXPECT_EQ("Office2", Text(m_editor->m_NameEdit));
    BackToTheProfileList();
}

TEST_F(XpSkinTtls, TheSurveyListsSignalColumnIsNarrower)
{
    CListCtrl& list = m_main->m_pSiteSurveyPage->m_list;
    // The widths are shares of the whole window including its border, so the window rectangle is
    // used and not the client area.
    RECT bounds = {};
    list.GetWindowRect(&bounds);
    const int width = bounds.right - bounds.left;
    // The product is cut down, not rounded: a list 505 wide gives 176 for column 1 (from 176.75)
    // and 95 for column 3 (from 95.95). Columns count from 0.
    EXPECT_EQ(static_cast<int>(width * 0.35), list.GetColumnWidth(1));
    EXPECT_EQ(static_cast<int>(width * 0.19), list.GetColumnWidth(3));
}

} // namespace
