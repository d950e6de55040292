/*
 * Edits the EAP-TLS settings of the profile in the wizard's editor. Loading remembers the cipher,
 * login name and certificate that were shown, and Next writes back only those that differ, so an
 * untouched field leaves the editor's value alone. The EAP type is written at every Next. Choosing
 * another type in the list switches the editor and hands over to that type's page.
 */
#include "skinui/KavloPageSecurityTlsDlg.h"

#include "base/Edition.h"
#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/ProfileWizardRules.h"
#include "skinui/SecurityStepLists.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTlsDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityTlsDlg, CSkinPage)
    ON_BN_CLICKED(1014, OnBack)
    ON_BN_CLICKED(1015, OnNext)
    ON_BN_CLICKED(1016, OnExit)
    ON_CBN_SELCHANGE(1001, OnSelchangeEapType)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

// Positions in g_pSecurityNames. The names found there are compared as text with "PEAP" and "TTLS"
// in OnSelchangeEapType.
enum { kTlsNameIndex = 19, kPeapNameIndex = 20, kTtlsNameIndex = 23 };

} // namespace

void CKavloPageSecurityTlsDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbEncryption);
    DDX_Control(dx, 1001, m_cmbEapType);
    DDX_Control(dx, 1002, m_editLoginName);
    DDX_Control(dx, 1003, m_cmbCertificate);
    DDX_Control(dx, 1004, m_chkValidateServer);
    DDX_Control(dx, 1005, m_stcEapType);
    DDX_Control(dx, 1007, m_stcLoginName);
    DDX_Control(dx, 1009, m_stcCertificate);
    DDX_Control(dx, 1011, m_stcTitle);
    DDX_Control(dx, 1012, m_stcEncryption);
    DDX_Control(dx, 1014, m_btnBack);
    DDX_Control(dx, 1015, m_btnNext);
    DDX_Control(dx, 1016, m_btnExit);
}

void CKavloPageSecurityTlsDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s : {&m_stcEapType, &m_stcLoginName, &m_stcCertificate, &m_stcEncryption})
        s->SetFont(0x4F4F4F, &label);
    m_chkValidateServer.SetFont(&label, 0x4F4F4F);
    // Server validation is not offered by this step.
    m_chkValidateServer.ShowWindow(SW_HIDE);
    // No more than the record keeps of the user name, which would otherwise be stored cut.
    m_editLoginName.LimitText(static_cast<int>(sizeof ProfileRecord::szUserName) - 1);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcEapType.SetText(g_LangTable.IDS_LAB_EAPTYPE);
    m_stcLoginName.SetText(g_LangTable.IDS_LAB_LOGINNAME);
    m_stcCertificate.SetText(g_LangTable.IDS_LAB_CERTIFICATE);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECSET_PAGE);
    m_stcEncryption.SetText(g_LangTable.IDS_LAB_ENC_TYPE);
}

void CKavloPageSecurityTlsDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromEditor();
}

void CKavloPageSecurityTlsDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 1.
    m_nShownCertificate = CopyEditorCertificates(m_cmbCertificate);
    // 2.
    FillWizardCipherList(m_cmbEncryption);
    // Kept as text for ApplyToEditor, which compares it with the selection at Next.
    m_strShownCipher = SelectedComboText(m_cmbEncryption);
    // 3.
    m_cmbEapType.ResetContent();
    // The list was just emptied, so showing the page again adds no duplicates.
    if (g_pSecurityNames) {
        m_cmbEapType.AddString(g_pSecurityNames[kTlsNameIndex]);
        m_cmbEapType.AddString(g_pSecurityNames[kPeapNameIndex]);
        // Only the XP edition's editor has a TTLS step.
        if constexpr (kXpEdition) m_cmbEapType.AddString(g_pSecurityNames[kTtlsNameIndex]);
    }
    // TLS is added first, so index 0 is this page's own type. This also resets a list left on PEAP
    // when the user switched away and came back.
    m_cmbEapType.SetCurSel(0);
    // 4.
    m_editLoginName.SetWindowText(WizardInAddMode() ? CString() : WindowText(editor->m_UserNameEdit));
    // Read back from the box, so the later comparison is with what the box really held.
    m_strShownLoginName = WindowText(m_editLoginName);
}

void CKavloPageSecurityTlsDlg::OnSelchangeEapType()
{
    CNetworkProperty* editor = WizardEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if constexpr (kXpEdition) {
        if (main && SelectedComboText(m_cmbEapType) == "TTLS") {
            // The TTLS branch needs only the main dialog here; SwitchEapStep is given the type
            // name and the page to show.
            SwitchEapStep("TTLS", main->m_pSecurityTtlsPage);
            return;
        }
    }
    // Only a change to PEAP goes further; choosing TLS again has no effect.
    if (!editor || !main || !g_pTabSerial || SelectedComboText(m_cmbEapType) != "PEAP") return;
    // The PEAP page reads the editor's tunnel when it is shown, so the editor must be on PEAP
    // first.
    SelectComboItemBySz(&editor->m_EapCombo, "PEAP");
    editor->OnSelchangeEapType();
    // The history stays: the PEAP step takes this step's place, and Back leads to the step before.
    ShowWindow(SW_HIDE);
    g_pTabSerial->ShowPage(main->m_pSecurityPeapPage);
}

BOOL CKavloPageSecurityTlsDlg::ValidateInput()
{
    if (WindowText(m_editLoginName).IsEmpty()) {
        ShowWarningMessage(g_LangTable.IDS_MSG_LOGINNAME_EMPTY);
        return FALSE;
    }
    // An empty list and a list without a selection, where GetCurSel gives -1, are refused alike.
    if (m_cmbCertificate.GetCount() <= 0 || m_cmbCertificate.GetCurSel() < 0) {
        ShowWarningMessage(g_LangTable.IDS_MSG_USERCA_EMPTY);
        return FALSE;
    }
    return TRUE;
}

void CKavloPageSecurityTlsDlg::ApplyToEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 1.
    if (SelectedComboText(m_cmbEncryption) != m_strShownCipher) {
        // The change was detected by text, but the index is what gets copied, so both lists need
        // the same order.
        editor->m_EncryptionCombo.SetCurSel(m_cmbEncryption.GetCurSel());
        editor->OnSelchangeEncryption();
    }
    // 2.
    editor->m_EapCombo.SetCurSel(kEapIndexTls);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called here. It runs before the login
    // name and certificate are written, so it cannot undo them.
    editor->OnSelchangeEapType();
    // 3.
    const CString loginName = WindowText(m_editLoginName);
    // In add mode the box was shown empty and ValidateInput refuses an empty name, so a new
    // profile's name always differs and is written.
    if (loginName != m_strShownLoginName) editor->m_UserNameEdit.SetWindowText(loginName);
    // 4.
    const int certificate = m_cmbCertificate.GetCurSel();
    // With certificate 2 shown, choosing 0 sets the editor and runs its handler; leaving it at 2
    // does neither.
    if (certificate != m_nShownCertificate) {
        editor->m_CertificateCombo.SetCurSel(certificate);
        editor->OnSelchangeCertificate();
    }
}

void CKavloPageSecurityTlsDlg::OnNext()
{
    if (!ValidateInput()) return;
    // The editor must be up to date before the summary appears, since the summary reads it on
    // being shown.
    ApplyToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(this);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void CKavloPageSecurityTlsDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityTlsDlg::OnExit() { WizardExit(); }
