/*
 * Drives CDialog through modal and modeless runs without a user. DoModal calls ScriptedHook before
 * the window is made and again while it runs; g_script tells the hook what to type, whether to
 * post OK and what to answer. DataDialog moves the typed values through the DDX functions into its
 * members, and message boxes end as entries in g_boxTexts. Hooks, script and recorded texts are
 * global, so SetUp starts them afresh for each test and TearDown puts the former hooks back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModalLoopBoundCheck.h"
#include "TestSupport.h"
#include "classlib/ClassLib.h"

namespace {

enum { IDC_NAME = 1001, IDC_COUNT = 1002, IDC_ENABLED = 1003, IDC_CHOICE = 1004, IDC_LABEL = 1005 };

// The test dialog: text, number, check box and combo box, plus a bound static.
KvaDialogTemplate MakeTemplate()
{
    KvaDialogTemplate t("Data exchange", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 100);
    t.AddControl("EDIT", "", IDC_NAME, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 7, 100, 14);
    t.AddControl("EDIT", "", IDC_COUNT, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 25, 100, 14);
    t.AddControl("BUTTON", "Enabled", IDC_ENABLED, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 43, 100, 10);
    t.AddControl("COMBOBOX", "", IDC_CHOICE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 57, 100, 60);
    t.AddControl("STATIC", "label", IDC_LABEL, SS_LEFT, 7, 75, 100, 8);
    t.AddControl("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 7, 50, 14);
    t.AddControl("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 25, 50, 14);
    return t;
}

class DataDialog : public CDialog {
public:
    CString m_name = "first";
    int m_count = 5;
    int m_enabled = 1;
    int m_choice = 1;
    CStatic m_label;
    CComboBox m_combo;
    int initCalls = 0;
    int okCalls = 0;
    UINT_PTR closeTimer = 0; // non-zero: end the dialog from a timer with result 42

    // The order matters to the tests: an exchange stops at the first field that fails. A bad
    // number in IDC_COUNT therefore leaves m_name already taken, but m_enabled and m_choice
    // untouched.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_LABEL, m_label);
        DDX_Control(dx, IDC_CHOICE, m_combo);
        DDX_Text(dx, IDC_NAME, m_name);
        DDX_Text(dx, IDC_COUNT, m_count);
        DDX_Check(dx, IDC_ENABLED, m_enabled);
        DDX_CBIndex(dx, IDC_CHOICE, m_choice);
    }
    BOOL OnInitDialog() override
    {
        ++initCalls;
        // The combo is bound on the first exchange, so fill it before the base loads it.
        HWND combo = ::GetDlgItem(m_hWnd, IDC_CHOICE);
        for (const char* item : {"zero", "one", "two"})
            ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // The base call runs the first exchange, which selects index m_choice, 1 at the start. On
        // a list still empty there would be no such item to select.
        CDialog::OnInitDialog();
        if (closeTimer) SetTimer(closeTimer, 10);
        return TRUE;
    }
    void OnOK() override
    {
        // Counted before the base call, so an OK refused because of bad input counts as well.
        ++okCalls;
        CDialog::OnOK();
    }

protected:
    void OnTimer(UINT_PTR)
    {
        // Stopped first, so that the timer does not fire again while the dialog is ending.
        KillTimer(closeTimer);
        EndDialog(42);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DataDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Records message boxes and answers them with IDOK.
std::vector<std::string> g_boxTexts;
// Returns at once where a real box would wait for a click and stop the test run.
int RecordBox(HWND, const char* text, const char*, UINT)
{
    g_boxTexts.push_back(text);
    return IDOK;
}

// What the modal hook should do in the current test.
struct ModalScript {
    // KVA_MODAL_RUN lets the dialog go on. Another value, such as IDCANCEL, ends DoModal with that
    // value: here before a window exists, in the next field once the dialog is up.
    INT_PTR beforeCreate = KVA_MODAL_RUN;
    INT_PTR running = KVA_MODAL_RUN;
    const char* typeName = nullptr; // text to type into IDC_NAME while running
    const char* typeCount = nullptr;
    bool postOk = false;
    int calls = 0;
    bool ownerDisabledWhileRunning = false;
    HWND owner = nullptr;
};
ModalScript g_script;

INT_PTR ScriptedHook(CDialog& dialog, KvaModalStage stage)
{
    ++g_script.calls;
    // There is no window yet at this stage, so typing and posting have to wait for the running
    // one.
    if (stage == KvaModalStage::BeforeCreate) return g_script.beforeCreate;
    if (g_script.owner) g_script.ownerDisabledWhileRunning = !::IsWindowEnabled(g_script.owner);
    if (g_script.typeName) dialog.SetDlgItemText(IDC_NAME, g_script.typeName);
    if (g_script.typeCount) dialog.SetDlgItemText(IDC_COUNT, g_script.typeCount);
    // Posted, not sent: the modal loop handles OK after this hook has returned, as it would a
    // click.
    if (g_script.postOk) dialog.PostMessage(WM_COMMAND, IDOK, 0);
    return g_script.running;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCommonControls();
        g_script = ModalScript();
        g_boxTexts.clear();
        previousModal = KvaSetModalDialogHook(&ScriptedHook);
        previousBox = KvaSetMessageBoxHook(&RecordBox);
    }
    void TearDown() override
    {
        KvaSetModalDialogHook(previousModal);
        KvaSetMessageBoxHook(previousBox);
    }
    // Belongs to the fixture, so the memory behind Get() outlives the dialogs local to a test
    // body.
    KvaDialogTemplate dialogTemplate = MakeTemplate();
    KvaModalDialogHook previousModal = nullptr;
    KvaMessageBoxHook previousBox = nullptr;
};

TEST_F(DialogTest, HookAnswersBeforeCreationWithoutAnyWindow)
{
    DataDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    g_script.beforeCreate = IDCANCEL;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // One call means the running stage was never reached.
    EXPECT_EQ(1, g_script.calls);
    EXPECT_EQ(0, dialog.initCalls);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST_F(DialogTest, ModalOkRunsDataExchangeIntoMembers)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    DataDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get(), &owner);
    g_script.owner = owner.m_hWnd;
    g_script.typeName = "typed name";
    // Blanks around a number are accepted, so this gives 12; a blank inside one, as in "3 4", is
    // refused in a later test.
    g_script.typeCount = " 12 ";
    g_script.postOk = true;

    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(1, dialog.initCalls);
    EXPECT_EQ(1, dialog.okCalls);
    EXPECT_EQ(CString("typed name"), dialog.m_name);
    EXPECT_EQ(12, dialog.m_count);
    EXPECT_EQ(nullptr, dialog.m_hWnd); // destroyed after the loop
    EXPECT_EQ(nullptr, dialog.m_label.m_hWnd); // its controls were released with it
    EXPECT_TRUE(g_script.ownerDisabledWhileRunning);
    // DoModal has to enable the owner again, or its window would stay dead to input after the
    // dialog is gone.
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, BadNumberKeepsTheDialogOpenAndTheMemberUnchanged)
{
    DataDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    // The leading 12 must not be taken as the value: trailing letters make the whole text bad.
    g_script.typeCount = "12abc";
    g_script.postOk = true;
    dialog.closeTimer = 7; // OK fails, so the timer ends the dialog

    // A posted message is taken before a timer message, so OK comes first, fails with one message
    // box and leaves the dialog open. The timer then ends it with 42.
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_EQ(1, dialog.okCalls);
    EXPECT_EQ(5, dialog.m_count);
    ASSERT_EQ(1u, g_boxTexts.size());
    EXPECT_EQ("Please enter an integer.", g_boxTexts[0]);
}

TEST_F(DialogTest, RunsWithoutHookAndEndsFromItsOwnTimer)
{
    // TearDown puts the earlier hook back whatever is set here.
    KvaSetModalDialogHook(nullptr);
    DataDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    dialog.closeTimer = 3;
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_EQ(1, dialog.initCalls);
}

TEST_F(DialogTest, RunningStageAnswerEndsTheDialogAtOnce)
{
    DataDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    g_script.running = IDCANCEL;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // One call for each stage. By the second, OnInitDialog has run, and the answer ends the dialog
    // without going through OnOK.
    EXPECT_EQ(2, g_script.calls);
    EXPECT_EQ(1, dialog.initCalls);
    EXPECT_EQ(0, dialog.okCalls);
}

// A dialog that nothing ends: past the modal-loop bound its handler hears of it and DoModal
// returns -1 with the window gone. Without the bound the watchdog ends it and fails the test.
TEST_F(DialogTest, AModalLoopThatNothingEndsEndsAtTheBoundAndItsHandlerHearsOfIt)
{
    // Checked first, because without the bound only the watchdog could end this loop.
    ASSERT_TRUE(g_modalLoopsBounded);
    ShortModalLoopBound bound;
    DataDialog dialog;
    dialog.InitModalIndirect(dialogTemplate.Get());
    dialog.m_name = "never ended";
    g_script.typeName = "typed";
    // The lambda holds a reference to dialog, so the watchdog is declared after it and destroyed
    // before it. Had it ended the dialog, the result would be IDCANCEL and not -1.
    ModalLoopWatchdog watchdog([&] { dialog.EndDialog(IDCANCEL); });
    ASSERT_TRUE(watchdog.armed());
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(-1, result);
    ASSERT_EQ(1u, bound.overdueWindows().size());
    EXPECT_NE(nullptr, bound.overdueWindows()[0]);
    EXPECT_FALSE(::IsWindow(bound.overdueWindows()[0])) << "the dialog's window went with the loop";
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(CString("never ended"), dialog.m_name) << "no data exchange: nobody said OK";
}

TEST_F(DialogTest, ResourceTemplateComesFromTheResourceHandle)
{
    struct ResourceDialog : CDialog {
        ResourceDialog() : CDialog(2001) {}
        CString seen;
        BOOL OnInitDialog() override
        {
            // Read before the base call, so the text is what the template gave the control, not
            // something an exchange put there.
            GetDlgItemText(1002, seen);
            return CDialog::OnInitDialog();
        }
    };
    // Ends the dialog as soon as it is up; OnInitDialog has filled seen by then.
    g_script.running = IDOK;
    ResourceDialog dialog;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CString("Template text"), dialog.seen);

    // With the resource handle switched to a module without the template: no dialog.
    HINSTANCE saved = AfxGetResourceHandle();
    // kernel32.dll is loaded in every Windows process, and GetModuleHandle adds no reference that
    // would need releasing.
    AfxSetResourceHandle(::GetModuleHandleA("kernel32.dll"));
    ResourceDialog missing;
    EXPECT_EQ(-1, missing.DoModal());
    // The resource handle is shared program state. The check above is an EXPECT, so this line runs
    // even if it fails.
    AfxSetResourceHandle(saved);
}

TEST_F(DialogTest, UpdateDataMovesValuesBothWays)
{
    DataDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    // OnInitDialog loaded the members into the controls.
    CString text;
    dialog.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(CString("first"), text);
    dialog.GetDlgItemText(IDC_COUNT, text);
    EXPECT_EQ(CString("5"), text);
    EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(IDC_ENABLED));
    EXPECT_EQ(1, dialog.m_combo.GetCurSel());

    // DDX_Control bound the controls once; later passes keep the same binding.
    EXPECT_EQ(&dialog.m_label, CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, IDC_LABEL)));

    dialog.SetDlgItemText(IDC_NAME, "second");
    dialog.SetDlgItemText(IDC_COUNT, "-40");
    dialog.CheckDlgButton(IDC_ENABLED, BST_UNCHECKED);
    dialog.m_combo.SetCurSel(2);
    // TRUE saves from the controls into the members; FALSE, used further down, loads the controls
    // from the members.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(CString("second"), dialog.m_name);
    EXPECT_EQ(-40, dialog.m_count);
    EXPECT_EQ(0, dialog.m_enabled);
    EXPECT_EQ(2, dialog.m_choice);
    EXPECT_EQ(&dialog.m_label, CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, IDC_LABEL)));

    dialog.m_name = "third";
    // The largest int, to show that no digit is lost on the way to the control.
    dialog.m_count = 2147483647;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    dialog.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(CString("third"), text);
    dialog.GetDlgItemText(IDC_COUNT, text);
    EXPECT_EQ(CString("2147483647"), text);
    EXPECT_TRUE(g_boxTexts.empty());
}

TEST_F(DialogTest, NumbersOutsideTheTypeAreRefused)
{
    DataDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    // The second and third texts lie one above the largest int and one below the smallest. The
    // others are no plain decimal number: nothing at all, an exponent, a hex prefix and an inner
    // blank.
    for (const char* bad : {"", "2147483648", "-2147483649", "1e3", "0x10", "3 4"}) {
        g_boxTexts.clear();
        // Reset each round, since the round before left "new name" here. m_enabled and m_choice
        // need no reset, as the exchange never gets to them.
        dialog.m_name = "unchanged";
        dialog.SetDlgItemText(IDC_NAME, "new name");
        dialog.SetDlgItemText(IDC_COUNT, bad);
        dialog.CheckDlgButton(IDC_ENABLED, BST_UNCHECKED);
        dialog.m_combo.SetCurSel(2);
        EXPECT_FALSE(dialog.UpdateData(TRUE)) << bad;
        EXPECT_EQ(5, dialog.m_count) << bad;
        EXPECT_EQ(CString("new name"), dialog.m_name) << bad; // fields before the bad one are taken
        EXPECT_EQ(1, dialog.m_enabled) << bad; // fields after it are not
        EXPECT_EQ(1, dialog.m_choice) << bad;
        EXPECT_EQ(1u, g_boxTexts.size()) << bad;
        // The failed exchange puts the focus into the field at fault, so the user can correct it
        // right away.
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_COUNT), ::GetFocus()) << bad;
    }
}

TEST_F(DialogTest, ModelessDialogGetsItsKeyboardThroughTheMessageLoop)
{
    DataDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    dialog.ShowWindow(SW_SHOW);
    HWND edit = ::GetDlgItem(dialog.m_hWnd, IDC_NAME);
    ::SetFocus(edit);
    // Esc in a control: IsDialogMessage (from PreTranslateMessage) turns it into IDCANCEL.
    ::PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWindowVisible(); }));
    // With no DoModal call to return it, the result is kept in the dialog and read from there.
    EXPECT_EQ(IDCANCEL, dialog.GetModalResult());
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd)); // a modeless dialog is hidden, not destroyed
}

TEST_F(DialogTest, ModelessDialogIsDestroyedWithItsObject)
{
    HWND hwnd;
    {
        DataDialog dialog;
        ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
        // Copied out because the dialog object, and its m_hWnd, are gone after this block.
        hwnd = dialog.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

// A data exchange that names a control the template does not have.
class MissingControlDialog : public CDialog {
public:
    enum class Exchange { Text, Check, Control };
    Exchange exchange = Exchange::Text;
    int id = IDC_NAME; // present while the dialog is made
    CString m_text;
    int m_check = 0;
    CStatic m_bound;

    // Makes a single exchange per pass, so a failure or a traced id can only come from the chosen
    // kind.
    void DoDataExchange(CDataExchange* dx) override
    {
        switch (exchange) {
        case Exchange::Text:
            DDX_Text(dx, id, m_text);
            break;
        case Exchange::Check:
            DDX_Check(dx, id, m_check);
            break;
        case Exchange::Control:
            DDX_Control(dx, id, m_bound);
            break;
        }
    }
};

TEST_F(DialogTest, AnExchangeWithoutItsControlFailsAndTracesTheId)
{
    struct Case {
        MissingControlDialog::Exchange exchange;
        int id;
        BOOL save;
    };
    // Each case has an id of its own, so a trace from one cannot satisfy the check of another.
    // Both directions occur, because a missing control must fail on saving and on loading.
    const Case cases[] = {
        {MissingControlDialog::Exchange::Text, 4242, TRUE},
        {MissingControlDialog::Exchange::Text, 4243, FALSE},
        {MissingControlDialog::Exchange::Check, 4244, TRUE},
        {MissingControlDialog::Exchange::Control, 4245, FALSE},
    };
    MissingControlDialog dialog;
    // Creation runs an exchange too, which succeeds because id still names a control of the
    // template; the missing ids are set afterwards.
    ASSERT_TRUE(dialog.CreateIndirect(dialogTemplate.Get()));
    for (const Case& c : cases) {
        dialog.exchange = c.exchange;
        dialog.id = c.id;
        CapturedTrace trace;
        EXPECT_FALSE(dialog.UpdateData(c.save)) << c.id;
        EXPECT_TRUE(trace.Contains("id " + std::to_string(c.id))) << c.id;
        EXPECT_EQ(nullptr, dialog.m_bound.m_hWnd) << c.id;
    }
    EXPECT_TRUE(g_boxTexts.empty()); // a programming error, not the user's: no box
}

} // namespace
