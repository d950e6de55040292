/*
 * Runs the TTLS step of the profile wizard as a view on the profile editor's controls. SetupSkin
 * fills the fixed lists once the controls are bound, LoadFromEditor copies the editor's values in
 * at each showing, and OnNext checks the input, writes it back through SaveToEditor and moves to
 * the summary step. Cipher and inner method travel as list positions, so their lists here and in
 * the editor must keep the same order; the EAP type travels as text.
 */
#include "skinui/KavloPageSecurityTtlsDlg.h"

#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SecurityStepLists.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTtlsDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityTtlsDlg, CSkinPage)
    ON_BN_CLICKED(1017, OnBack)
    ON_BN_CLICKED(1018, OnNext)
    ON_BN_CLICKED(1019, OnExit)
    ON_CBN_SELCHANGE(1016, OnSelchangeEapType)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

enum {
    kTlsNameIndex = 19,
    kPeapNameIndex = 20,
    kTtlsNameIndex = 23,
    kFirstInnerNameIndex = 24, // CHAP, MSCHAP, MSCHAP-V2, PAP
    kInnerNameCount = 4,
};

// Copies a secret between two edits without leaving a copy in freed memory.
void CopySecretText(const CWnd& from, CWnd& to)
{
    // The size is 64 * 2 + 2 = 130 bytes: 64 characters of up to two bytes each, with room for the
    // terminator. GetWindowTextA cuts longer text to 129 bytes and still terminates it.
    char text[CKavloPageSecurityTtlsDlg::kPasswordLimit * 2 + 2] = {};
    // Without a source window the buffer stays empty, so the target is emptied rather than left
    // with its old text.
    if (from.m_hWnd) ::GetWindowTextA(from.m_hWnd, text, sizeof text);
    if (to.m_hWnd) ::SetWindowTextA(to.m_hWnd, text);
    // An ordinary memset on a buffer about to go out of scope may be optimised away;
    // SecureZeroMemory is not.
    SecureZeroMemory(text, sizeof text);
}

} // namespace

void UnreachedStepNext(CWnd* page)
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(page);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void UnreachedStepExit()
{
    if (!g_pTabSerial) return;
    g_pTabSerial->ShowPage(g_pTabSerial->ClearHistory());
}

// The ids 1016 to 1019 bound here are also the ones in the message map, so a changed id has to be
// changed in both places.
void CKavloPageSecurityTtlsDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbEncryption);
    DDX_Control(dx, 1001, m_editLoginName);
    DDX_Control(dx, 1002, m_editPassword);
    DDX_Control(dx, 1003, m_chkValidateServer);
    DDX_Control(dx, 1004, m_cmbInnerMethod);
    DDX_Control(dx, 1005, m_stcEapType);
    DDX_Control(dx, 1007, m_stcLoginName);
    DDX_Control(dx, 1009, m_stcPassword);
    DDX_Control(dx, 1011, m_stcInnerMethod);
    DDX_Control(dx, 1012, m_stcEncryption);
    DDX_Control(dx, 1014, m_stcTitle);
    DDX_Control(dx, 1016, m_cmbEapType);
    DDX_Control(dx, 1017, m_btnBack);
    DDX_Control(dx, 1018, m_btnNext);
    DDX_Control(dx, 1019, m_btnExit);
}

// Appends to the two lists without emptying them first, so a second run on the same window would
// list every name twice.
void CKavloPageSecurityTtlsDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s : {&m_stcEncryption, &m_stcEapType, &m_stcLoginName, &m_stcPassword, &m_stcInnerMethod})
        s->SetFont(0x4F4F4F, &label);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcEncryption.SetText(g_LangTable.IDS_LAB_ENC_TYPE);
    m_stcEapType.SetText(g_LangTable.IDS_LAB_EAPTYPE);
    m_stcLoginName.SetText(g_LangTable.IDS_LAB_LOGINNAME);
    m_stcPassword.SetText(g_LangTable.IDS_LAB_PASSWORD);
    m_stcInnerMethod.SetText(g_LangTable.IDS_LAB_TTLS_PROTOCOL);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECSET_PAGE);
    // The TTLS names are entries of the XP edition's table only.
    constexpr int kNamesNeeded = kFirstInnerNameIndex + kInnerNameCount;
    // The last entry used is 24 + 4 - 1 = 27, so the table needs 28 names. With a shorter or
    // absent table both lists stay empty instead of being read past its end.
    if (g_pSecurityNames && kNamesNeeded <= static_cast<int>(kSecurityNameCount)) {
        for (int entry : {kTlsNameIndex, kPeapNameIndex, kTtlsNameIndex})
            m_cmbEapType.AddString(g_pSecurityNames[entry]);
        // The order matters beyond display: LoadFromEditor and SaveToEditor pass the position in
        // this list straight to and from the editor's tunnel list.
        for (int i = 0; i < kInnerNameCount; ++i)
            m_cmbInnerMethod.AddString(g_pSecurityNames[kFirstInnerNameIndex + i]);
    }
    // Server validation is not offered by this step.
    m_chkValidateServer.ShowWindow(SW_HIDE);
    m_editLoginName.LimitText(kLoginNameLimit);
    m_editPassword.LimitText(kPasswordLimit);
}

void CKavloPageSecurityTtlsDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromEditor();
}

void CKavloPageSecurityTtlsDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 802.1X offers WEP alone, WPA and WPA2 TKIP and AES; the editor's choice is selected.
    FillWizardCipherList(m_cmbEncryption);
    SelectComboItemBySz(&m_cmbEapType, "TTLS");
    m_editLoginName.SetWindowText(WindowText(editor->m_IdentityEdit));
    CopySecretText(editor->m_PasswordEdit, m_editPassword);
    // When the editor has no tunnel selected this passes -1, which clears the selection here;
    // SaveToEditor then leaves the editor's tunnel as it is.
    m_cmbInnerMethod.SetCurSel(editor->m_TunnelCombo.GetCurSel());
}

void CKavloPageSecurityTtlsDlg::OnSelchangeEapType()
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main) return;
    const CString chosen = SelectedComboText(m_cmbEapType);
    // The other step takes this step's place; Back still leads to the step before.
    if (chosen == "TLS") SwitchEapStep("TLS", main->m_pSecurityTlsPage);
    if (chosen == "PEAP") SwitchEapStep("PEAP", main->m_pSecurityPeapPage);
}

// Checks only that both texts are present and stops at the first gap, so one warning shows at a
// time. Asking for the length avoids copying the password out of its control.
BOOL CKavloPageSecurityTtlsDlg::ValidateInput()
{
    if (m_editLoginName.GetWindowTextLength() == 0) {
        ShowWarningMessage(g_LangTable.IDS_MSG_LOGINNAME_EMPTY);
        return FALSE;
    }
    if (m_editPassword.GetWindowTextLength() == 0) {
        ShowWarningMessage(g_LangTable.IDS_MSG_PASSWORD_EMPTY);
        return FALSE;
    }
    return TRUE;
}

void CKavloPageSecurityTtlsDlg::SaveToEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    const int cipher = m_cmbEncryption.GetCurSel();
    // SetCurSel sends no selection message, so the editor's handler has to be called by hand for
    // the change to take effect. An unchanged cipher skips both, and the handler's side effects
    // with them.
    if (cipher != editor->m_EncryptionCombo.GetCurSel()) {
        editor->m_EncryptionCombo.SetCurSel(cipher);
        editor->OnSelchangeEncryption();
    }
    if (SelectedComboText(editor->m_EapCombo) != "TTLS") {
        SelectComboItemBySz(&editor->m_EapCombo, "TTLS");
        editor->OnSelchangeEapType();
    }
    // Without a choice the editor keeps the inner method it has.
    const int inner = m_cmbInnerMethod.GetCurSel();
    if (inner >= 0) {
        editor->m_TunnelCombo.SetCurSel(inner);
        editor->OnSelchangeTunnel();
    }
    editor->m_IdentityEdit.SetWindowText(WindowText(m_editLoginName));
    CopySecretText(m_editPassword, editor->m_PasswordEdit);
}

void CKavloPageSecurityTtlsDlg::OnNext()
{
    // A refused input leaves this step shown, with the editor and the history untouched.
    if (!ValidateInput()) return;
    SaveToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(this);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void CKavloPageSecurityTtlsDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityTtlsDlg::OnExit() { WizardExit(); }
