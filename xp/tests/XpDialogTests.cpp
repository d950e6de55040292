// The server-certificate settings and the credentials prompt: what they show, the one-root
// rule of the CA list and what OK and Escape leave in the record and the texts.
#include "xp/tests/XpTestSupport.h"

#include <commctrl.h>

#include <functional>

#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "xp/Certificate.h"
#include "xp/CheckComboBox.h"
#include "xp/PromptCredDlg.h"
#include "xp/XpDialogIds.h"

using namespace linktest;
using namespace xptest;

namespace {

// What the test does while the dialog runs; its result ends the dialog (KVA_MODAL_RUN: the
// posted messages do).
std::function<INT_PTR(CDialog&)> g_whileRunning;

// Called by the modal loop at its stages. At BeforeCreate there is no window whose controls a
// script could reach, so the dialog just goes on, as it does when no script is set.
INT_PTR RunScript(CDialog& dialog, KvaModalStage stage)
{
    if (stage == KvaModalStage::BeforeCreate || !g_whileRunning) return KVA_MODAL_RUN;
    return g_whileRunning(dialog);
}

// Runs real modal dialogs without a user: SetUp puts RunScript into the modal hook, and a test
// stores its script in g_whileRunning before it calls DoModal.
class XpDialogTest : public XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        EnsureCommonControls();
        // The hook is shared by the whole process, so the earlier one is kept and put back in
        // TearDown.
        m_previousHook = KvaSetModalDialogHook(&RunScript);
    }
    void TearDown() override
    {
        KvaSetModalDialogHook(m_previousHook);
        // The scripts capture a test's locals by reference; one left here would be run by a later
        // dialog after those locals are gone.
        g_whileRunning = nullptr;
        XpTest::TearDown();
    }

    static HWND List(CDialog& dialog) { return ::GetDlgItem(dialog.m_hWnd, IDC_XP_CERT_CA_LIST); }
    static bool Checked(CDialog& dialog, int item) { return ListView_GetCheckState(List(dialog), item) != 0; }
    static bool ButtonChecked(CDialog& dialog, int id)
    {
        return ::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED;
    }
    // CheckDlgButton changes the box without notifying the dialog, so the BN_CLICKED command is
    // sent by hand. The state is switched first because the handler has to find the new one, as
    // after a real click.
    static void Click(CDialog& dialog, int id)
    {
        ::CheckDlgButton(dialog.m_hWnd, id, ButtonChecked(dialog, id) ? BST_UNCHECKED : BST_CHECKED);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
    }

    KvaModalDialogHook m_previousHook = nullptr;
};

// A record with validation on and a known verification block. The zero fields get 7, 8 and 9 so
// that a later emptying can be seen, and the root is in lower case so that matching it against the
// list must ignore case.
ProfileRecord VerifyingRecord()
{
    ProfileRecord r = Sentinel();
    r.bValidateServerCert = 1;
    std::memset(&r.serverVerification, 0, sizeof r.serverVerification);
    r.serverVerification.zero0 = 7;
    r.serverVerification.zero204 = 8;
    r.serverVerification.zero308 = 9;
    PutText(r.serverVerification.trustedRootCa, "root\\kva test root ca");
    PutText(r.serverVerification.reserved104, "reserved");
    PutText(r.serverVerification.serverNames, "radius.kva.test");
    return r;
}

} // namespace

TEST_F(XpDialogTest, OpeningChecksTheRecordsRootAndCheckingASecondUnchecksTheFirst)
{
    ProfileRecord record = VerifyingRecord();
    bool firstCheckedOnOpen = false, secondAlone = false, firstAgainAlone = false;
    int items = 0;
    std::string servers;
    // The script only collects what it sees in locals; the expectations follow after DoModal has
    // returned.
    g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
        items = ListView_GetItemCount(List(dialog));
        // "ROOT\Kva Test Root CA" is the scenario's reference text; the record has it in other case.
        firstCheckedOnOpen = Checked(dialog, 0) && !Checked(dialog, 1);
        char text[128] = {};
        ::GetDlgItemTextA(dialog.m_hWnd, IDC_XP_CERT_SERVERS_EDIT, text, sizeof text);
        servers = text;
        KeepWindowPicture(dialog.m_hWnd, "xp_certificate");
        // Setting the check from code goes through the list's change notification, so the dialog's
        // one-root rule runs as it does for a click.
        ListView_SetCheckState(List(dialog), 1, TRUE);
        secondAlone = Checked(dialog, 1) && !Checked(dialog, 0);
        ListView_SetCheckState(List(dialog), 0, TRUE);
        firstAgainAlone = Checked(dialog, 0) && !Checked(dialog, 1);
        // Ends on the root the record did not have. With the first root checked, an OK that stored
        // nothing could pass for one that did.
        ListView_SetCheckState(List(dialog), 1, TRUE);
        // Posted, not sent: the command waits until the script has returned and the modal loop
        // runs, so OK takes its normal path.
        dialog.PostMessage(WM_COMMAND, IDOK, 0);
        return KVA_MODAL_RUN;
    };
    CCertificate dialog;
    dialog.m_pRecord = &record;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(items, 2);
    EXPECT_TRUE(firstCheckedOnOpen);
    EXPECT_EQ(servers, "radius.kva.test");
    EXPECT_TRUE(secondAlone);
    EXPECT_TRUE(firstAgainAlone);
    EXPECT_STREQ(record.serverVerification.trustedRootCa, "ROOT\\Kva Lab CA") << "the checked root's reference";
    EXPECT_EQ(record.bValidateServerCert, 1);
}

TEST_F(XpDialogTest, ValidationOffEmptiesTheWholeVerificationBlock)
{
    ProfileRecord record = VerifyingRecord();
    bool listEnabledAfter = true, anyChecked = true;
    g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
        // The record opens with validation on, so one click switches it off.
        Click(dialog, IDC_XP_CERT_VALIDATE);
        listEnabledAfter = ::IsWindowEnabled(List(dialog)) != 0;
        anyChecked = Checked(dialog, 0) || Checked(dialog, 1);
        dialog.PostMessage(WM_COMMAND, IDOK, 0);
        return KVA_MODAL_RUN;
    };
    CCertificate dialog;
    dialog.m_pRecord = &record;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(listEnabledAfter);
    EXPECT_FALSE(anyChecked);
    EXPECT_EQ(record.bValidateServerCert, 0);
    const ServerVerification& v = record.serverVerification;
    EXPECT_STREQ(v.trustedRootCa, "");
    EXPECT_STREQ(v.reserved104, "");
    EXPECT_STREQ(v.serverNames, "");
    // The markers 7, 8 and 9 must be gone as well, not just the texts.
    EXPECT_EQ(v.zero0, 0u);
    EXPECT_EQ(v.zero204, 0u);
    EXPECT_EQ(v.zero308, 0u);
}

TEST_F(XpDialogTest, ServersBoxCheckedWithAnEmptyEditKeepsTheStoredNames)
{
    struct Case {
        const char* typed;
        bool uncheckServers;
        const char* stored;
    };
    // An empty edit alone does not clear the names: the stored text stays while the box is
    // checked. Typed text replaces it, and only unchecking the box empties it.
    const Case cases[] = {{"", false, "radius.kva.test"}, {"aaa.kva.test", false, "aaa.kva.test"}, {"", true, ""}};
    for (const Case& c : cases) {
        ProfileRecord record = VerifyingRecord();
        g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_XP_CERT_SERVERS_EDIT, c.typed);
            if (c.uncheckServers) Click(dialog, IDC_XP_CERT_SERVERS_CHECK);
            dialog.PostMessage(WM_COMMAND, IDOK, 0);
            return KVA_MODAL_RUN;
        };
        CCertificate dialog;
        dialog.m_pRecord = &record;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(record.serverVerification.serverNames, c.stored) << c.typed << c.uncheckServers;
        // OK writes the root back in the list's spelling, although the record came with it in
        // lower case.
        EXPECT_STREQ(record.serverVerification.trustedRootCa, "ROOT\\Kva Test Root CA");
    }
}

TEST_F(XpDialogTest, CaptionsComeWithTheirDefaults)
{
    ProfileRecord record = VerifyingRecord();
    std::string title, cancel, validate;
    bool cancelVisible = true;
    g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
        char text[128] = {};
        ::GetWindowTextA(dialog.m_hWnd, text, sizeof text);
        title = text;
        ::GetDlgItemTextA(dialog.m_hWnd, IDCANCEL, text, sizeof text);
        cancel = text;
        ::GetDlgItemTextA(dialog.m_hWnd, IDC_XP_CERT_VALIDATE, text, sizeof text);
        validate = text;
        cancelVisible = ::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDCANCEL)) != 0;
        // Ends the dialog directly with this result, so no command needs to be posted.
        return IDCANCEL;
    };
    CCertificate dialog;
    dialog.m_pRecord = &record;
    dialog.DoModal();
    EXPECT_EQ(title, "Certificate");
    EXPECT_EQ(cancel, "&Cancel");
    EXPECT_EQ(validate, "Validate Server Certificate");
    EXPECT_FALSE(cancelVisible);
}

TEST_F(XpDialogTest, CredentialPromptGivesTheTypedTextsOnOkAndNothingOnEscape)
{
    struct Case {
        bool escape;
        const char* user;
        const char* password;
        const char* domain;
    };
    const Case cases[] = {{false, "alice", "pw", "CORP"}, {true, "", "", ""}};
    for (const Case& c : cases) {
        bool passwordStyle = false;
        // Starts as a value that is not null, so the null expected below can only come from the
        // script having asked the window.
        HWND owner = reinterpret_cast<HWND>(1);
        g_whileRunning = [&](CDialog& dialog) -> INT_PTR {
            HWND password = ::GetDlgItem(dialog.m_hWnd, IDC_XP_CRED_PASSWORD);
            passwordStyle = (::GetWindowLongA(password, GWL_STYLE) & ES_PASSWORD) != 0;
            owner = ::GetWindow(dialog.m_hWnd, GW_OWNER);
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_XP_CRED_USER, "alice");
            ::SetWindowTextA(password, "pw");
            ::SetDlgItemTextA(dialog.m_hWnd, IDC_XP_CRED_DOMAIN, "CORP");
            if (!c.escape) KeepWindowPicture(dialog.m_hWnd, "xp_prompt_credential");
            ::SetFocus(password);
            // Escape goes as a key press to the focused password field, so the dialog has to turn
            // it into a cancel itself. The same texts were typed in both cases, which makes the
            // empty members afterwards proof that a cancel copies nothing.
            if (c.escape)
                ::PostMessageA(password, WM_KEYDOWN, VK_ESCAPE, 0);
            else
                dialog.PostMessage(WM_COMMAND, IDOK, 0);
            return KVA_MODAL_RUN;
        };
        CPromptCredDlg dialog;
        EXPECT_EQ(dialog.DoModal(), c.escape ? IDCANCEL : IDOK);
        EXPECT_TRUE(passwordStyle);
        EXPECT_EQ(owner, nullptr) << "no parent";
        EXPECT_STREQ(dialog.m_strUserName.GetString(), c.user);
        EXPECT_STREQ(dialog.m_strPassword.GetString(), c.password);
        EXPECT_STREQ(dialog.m_strDomain.GetString(), c.domain);
    }
}

TEST_F(XpDialogTest, CheckComboBoxKeepsItemData)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CCheckComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 120), &host, 100));
    // The data values differ from the indexes 0 and 1, so a mix-up of the two would show.
    EXPECT_EQ(combo.AddItem("Saved", 10), 0);
    EXPECT_EQ(combo.AddItem("Windows logon", 11), 1);
    // Adding entries selects none of them; the caller has to choose.
    EXPECT_EQ(combo.GetSelectedIndex(), CB_ERR);
    combo.SelectIndex(1);
    EXPECT_EQ(combo.GetSelectedIndex(), 1);
    EXPECT_EQ(combo.GetItemData(1), 11u);
    EXPECT_EQ(combo.GetItemData(0), 10u);
}
