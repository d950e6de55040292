/*
 * Edits the PEAP settings of the profile in the wizard's editor. Showing the page loads it from
 * the editor, and the inner method decides whether the credential row holds a certificate list or
 * a password box. A change of EAP type or inner method goes to the editor at once, through the
 * editor's own selection handlers. Cipher, login name and credential are written only at Next,
 * after ValidateInput, and the summary page then reads them from the editor.
 */
#include "skinui/KavloPageSecurityPeapDlg.h"

#include <string>

#include "base/Edition.h"
#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SecurityKeyRules.h"
#include "skinui/SecurityStepLists.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityPeapDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityPeapDlg, CSkinPage)
    ON_BN_CLICKED(1017, OnBack)
    ON_BN_CLICKED(1018, OnNext)
    ON_BN_CLICKED(1019, OnExit)
    ON_CBN_SELCHANGE(1001, OnSelchangeEapType)
    ON_CBN_SELCHANGE(1005, OnSelchangeInnerEap)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

// The name indexes are positions in g_pSecurityNames; the last two values limit the text boxes.
// The handlers compare the list entries as text with "TLS", "TTLS" and "MS-CHAPII", so an index
// that pointed at another name would make a choice do nothing, without an error.
enum {
    kTlsNameIndex = 19,
    kPeapNameIndex = 20,
    kTtlsNameIndex = 23,
    kInnerTlsNameIndex = 21,
    kInnerMsChapNameIndex = 22,
    kLoginNameLimit = 36,
    kPasswordLimit = 64,
};

} // namespace

void CKavloPageSecurityPeapDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbEncryption);
    DDX_Control(dx, 1001, m_cmbEapType);
    DDX_Control(dx, 1002, m_editLoginName);
    DDX_Control(dx, 1003, m_editPassword);
    DDX_Control(dx, 1004, m_chkValidateServer);
    DDX_Control(dx, 1005, m_cmbInnerEap);
    DDX_Control(dx, 1006, m_stcEapType);
    DDX_Control(dx, 1007, m_stcLoginName);
    DDX_Control(dx, 1009, m_stcCredential);
    DDX_Control(dx, 1011, m_stcInnerEap);
    DDX_Control(dx, 1014, m_stcTitle);
    DDX_Control(dx, 1015, m_stcEncryption);
    DDX_Control(dx, 1017, m_btnBack);
    DDX_Control(dx, 1018, m_btnNext);
    DDX_Control(dx, 1019, m_btnExit);
    DDX_Control(dx, 1020, m_cmbCertificate);
}

void CKavloPageSecurityPeapDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s : {&m_stcEapType, &m_stcLoginName, &m_stcCredential, &m_stcInnerEap, &m_stcEncryption})
        s->SetFont(0x4F4F4F, &label);
    m_chkValidateServer.SetFont(&label, 0x4F4F4F);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcEapType.SetText(g_LangTable.IDS_LAB_EAPTYPE);
    m_stcLoginName.SetText(g_LangTable.IDS_LAB_LOGINNAME);
    m_stcCredential.SetText(g_LangTable.IDS_LAB_PASSWORD);
    m_stcInnerEap.SetText(g_LangTable.IDS_LAB_PEAP_INEAP);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECSET_PAGE);
    m_stcEncryption.SetText(g_LangTable.IDS_LAB_ENC_TYPE);
    // These two lists are filled here only; LoadFromEditor just selects in them. Without the name
    // table they stay empty.
    if (g_pSecurityNames) {
        m_cmbEapType.AddString(g_pSecurityNames[kTlsNameIndex]);
        m_cmbEapType.AddString(g_pSecurityNames[kPeapNameIndex]);
        // Only the XP edition's editor has a TTLS step.
        if constexpr (kXpEdition) m_cmbEapType.AddString(g_pSecurityNames[kTtlsNameIndex]);
        m_cmbInnerEap.AddString(g_pSecurityNames[kInnerTlsNameIndex]);
        m_cmbInnerEap.AddString(g_pSecurityNames[kInnerMsChapNameIndex]);
    }
    // Server validation is not offered by this step; the inner-EAP row takes its place.
    m_chkValidateServer.ShowWindow(SW_HIDE);
    MoveInnerEapRowUp();
    m_editLoginName.LimitText(kLoginNameLimit);
    m_editPassword.LimitText(kPasswordLimit);
}

// Reads the height of the validation box and lifts three controls by it. The shift is relative to
// where they stand, so a second call would lift them again.
void CKavloPageSecurityPeapDlg::MoveInnerEapRowUp()
{
    RECT box = {};
    m_chkValidateServer.GetWindowRect(&box);
    // A hidden window keeps its rectangle, so the height can still be measured. For a box from 100
    // to 120 the rise is 20, and a control whose top is at 130 in the page moves to 110.
    const int rise = box.bottom - box.top;
    for (int id : {1016, 1011, 1005}) {
        CWnd* control = GetDlgItem(id);
        if (!control) continue;
        RECT place = {};
        control->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, but SetWindowPos places a child window in its
        // parent's client coordinates.
        ScreenToClient(&place);
        // SWP_NOSIZE makes the two zero sizes count for nothing, so only the position changes.
        control->SetWindowPos(nullptr, place.left, place.top - rise, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CKavloPageSecurityPeapDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromEditor();
}

void CKavloPageSecurityPeapDlg::ShowCertificateMode()
{
    CNetworkProperty* editor = WizardEditor();
    // A certificate takes no password: none is kept behind the list.
    m_editPassword.SetWindowText("");
    m_editPassword.ShowWindow(SW_HIDE);
    m_cmbCertificate.ShowWindow(SW_SHOW);
    RepaintSkinPlace(m_editPassword.m_hWnd);
    m_stcCredential.SetText(g_LangTable.IDS_LAB_CERTIFICATE);
    // A profile being added has no user name yet, so the box starts empty. The box is set again at
    // each switch of the inner method, so a name typed before the switch is replaced.
    m_editLoginName.SetWindowText(WizardInAddMode() || !editor ? CString() : WindowText(editor->m_UserNameEdit));
    CopyEditorCertificates(m_cmbCertificate);
}

void CKavloPageSecurityPeapDlg::ShowPasswordMode()
{
    CNetworkProperty* editor = WizardEditor();
    m_editPassword.ShowWindow(SW_SHOW);
    m_cmbCertificate.ShowWindow(SW_HIDE);
    // The list's drop arrow reaches past the password box: what it covered is painted again.
    RepaintSkinPlace(m_cmbCertificate.m_hWnd);
    m_stcCredential.SetText(g_LangTable.IDS_LAB_PASSWORD);
    if (WizardInAddMode() || !editor) {
        m_editLoginName.SetWindowText("");
        m_editPassword.SetWindowText("");
        return;
    }
    m_editLoginName.SetWindowText(WindowText(editor->m_UserNameEdit));
    // The box masks what it holds, so a stored password is never shown in clear.
    std::string password = WindowText(editor->m_PasswordEdit).GetString();
    m_editPassword.SetWindowText(password.c_str());
    // Overwrites the local copy before the string frees it. SecureZeroMemory is used because the
    // compiler may drop a plain memset on memory that is not read again.
    SecureZeroMemory(password.data(), password.size());
}

void CKavloPageSecurityPeapDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 1.
    FillWizardCipherList(m_cmbEncryption);
    // 2.
    SelectComboItemBySz(&m_cmbEapType, "PEAP");
    // 3.
    switch (PeapInnerModeForTunnel(SelectedComboText(editor->m_TunnelCombo))) {
    case PeapInnerMode::Password:
        // The list is set to match the editor and the mode method is called directly, so the
        // credential row agrees with the inner method from the start.
        SelectComboItemBySz(&m_cmbInnerEap, "MS-CHAPII");
        ShowPasswordMode();
        break;
    case PeapInnerMode::SwitchToTls:
        // Here loading changes the editor itself: it is moved to the TLS tunnel and its handler
        // runs before ShowCertificateMode copies the certificates. From there on the case is the
        // same as Certificate.
        SelectComboItemBySz(&editor->m_TunnelCombo, "TLS");
        editor->OnSelchangeTunnel();
        [[fallthrough]];
    case PeapInnerMode::Certificate:
        SelectComboItemBySz(&m_cmbInnerEap, "TLS");
        ShowCertificateMode();
        break;
    }
}

void CKavloPageSecurityPeapDlg::OnSelchangeEapType()
{
    CNetworkProperty* editor = WizardEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    // This is not a template, so the branch must compile in every edition, even where the
    // condition is false and it never runs.
    if constexpr (kXpEdition) {
        if (main && SelectedComboText(m_cmbEapType) == "TTLS") {
            SwitchEapStep("TTLS", main->m_pSecurityTtlsPage);
            return;
        }
    }
    // Choosing PEAP again ends here, since the page already shows it.
    if (!editor || !main || !g_pTabSerial || SelectedComboText(m_cmbEapType) != "TLS") return;
    // The editor is switched before the TLS page appears, because that page loads itself from the
    // editor when it is shown.
    SelectComboItemBySz(&editor->m_EapCombo, "TLS");
    editor->OnSelchangeEapType();
    // The history stays, as when the TLS step switched here.
    g_pTabSerial->ShowPage(main->m_pSecurityTlsPage);
}

void CKavloPageSecurityPeapDlg::OnSelchangeInnerEap()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    const CString inner = SelectedComboText(m_cmbInnerEap);
    if (inner == "TLS") {
        // The editor goes first, because ShowCertificateMode reads the user name and the
        // certificates from it.
        SelectComboItemBySz(&editor->m_TunnelCombo, "TLS");
        editor->OnSelchangeTunnel();
        ShowCertificateMode();
    } else if (inner == "MS-CHAPII") {
        // The same method has two names: "MS-CHAPII" in this page's list and "MSCHAP-V2" in the
        // editor's tunnel list. Each must be selected by its own spelling.
        SelectComboItemBySz(&editor->m_TunnelCombo, "MSCHAP-V2");
        editor->OnSelchangeTunnel();
        ShowPasswordMode();
    }
}

// Stops at the first failed check, so one warning appears at a time. The login name is needed for
// both inner methods; the credential check depends on the one selected.
BOOL CKavloPageSecurityPeapDlg::ValidateInput()
{
    if (WindowText(m_editLoginName).IsEmpty()) {
        ShowWarningMessage(g_LangTable.IDS_MSG_LOGINNAME_EMPTY);
        return FALSE;
    }
    const CString inner = SelectedComboText(m_cmbInnerEap);
    // GetCurSel returns -1 when nothing is selected, so a filled list without a choice is refused
    // as well.
    if (inner == "TLS" && (m_cmbCertificate.GetCount() <= 0 || m_cmbCertificate.GetCurSel() < 0)) {
        ShowWarningMessage(g_LangTable.IDS_MSG_USERCA_EMPTY);
        return FALSE;
    }
    if (inner == "MS-CHAPII" && m_editPassword.GetWindowTextLength() == 0) {
        ShowWarningMessage(g_LangTable.IDS_MSG_PASSWORD_EMPTY);
        return FALSE;
    }
    return TRUE;
}

// Writes what the selection handlers have not already passed on. The tunnel is missing here
// because it is set when the inner method changes or while the page loads.
void CKavloPageSecurityPeapDlg::ApplyToEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 1.
    if (editor->m_EncryptionCombo.GetCurSel() != m_cmbEncryption.GetCurSel()) {
        // The index is copied, not the text, so both lists must hold the ciphers in the same
        // order.
        editor->m_EncryptionCombo.SetCurSel(m_cmbEncryption.GetCurSel());
        // SetCurSel sends no CBN_SELCHANGE, so the editor's handler has to be called by hand.
        editor->OnSelchangeEncryption();
    }
    const CString inner = SelectedComboText(m_cmbInnerEap);
    const CString loginName = WindowText(m_editLoginName);
    if (inner == "TLS") {
        // 2.
        editor->m_UserNameEdit.SetWindowText(loginName);
        // As with the cipher, the position is carried over, and the editor's handler runs only if
        // the choice differs.
        if (editor->m_CertificateCombo.GetCurSel() != m_cmbCertificate.GetCurSel()) {
            editor->m_CertificateCombo.SetCurSel(m_cmbCertificate.GetCurSel());
            editor->OnSelchangeCertificate();
        }
    } else if (inner == "MS-CHAPII") {
        // 3.
        editor->m_UserNameEdit.SetWindowText(loginName);
        std::string password = WindowText(m_editPassword).GetString();
        editor->m_PasswordEdit.SetWindowText(password.c_str());
        SecureZeroMemory(password.data(), password.size());
    }
}

void CKavloPageSecurityPeapDlg::OnNext()
{
    // A failed check leaves both the page and the editor as they are.
    if (!ValidateInput()) return;
    ApplyToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    // The page puts itself on the history before the summary replaces it, so that Back can return
    // here.
    g_pTabSerial->PushHistory(this);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void CKavloPageSecurityPeapDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityPeapDlg::OnExit() { WizardExit(); }
