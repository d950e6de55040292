/*
 * Lets the user choose the profile's security kind and decides which wizard step follows.
 * FillSecurityTypes rebuilds the list from the editor at each showing; OnNext turns the chosen
 * text back into an index of g_pSecurityNames, lets ApplySecurityType set the editor, and only
 * then picks the next page. That order matters because the choice of page also reads the editor's
 * EAP list. OnBack additionally restores the background of the page from which the wizard was
 * entered.
 */
#include "skinui/KavloPageSecurityTypeDlg.h"

#include <cstring>

#include "base/Edition.h"
#include "base/Globals.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/ProfileWizardRules.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTypeDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityTypeDlg, CSkinPage)
    ON_BN_CLICKED(1001, OnBack)
    ON_BN_CLICKED(1002, OnNext)
    ON_BN_CLICKED(1003, OnExit)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKavloPageSecurityTypeDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbType);
    DDX_Control(dx, 1001, m_btnBack);
    DDX_Control(dx, 1002, m_btnNext);
    DDX_Control(dx, 1003, m_btnExit);
    DDX_Control(dx, 1004, m_stcLabel);
    DDX_Control(dx, 1006, m_stcTitle);
}

void CKavloPageSecurityTypeDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -12, 800);
    m_stcLabel.SetFont(0x4F4F4F, &label);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcLabel.SetText(g_LangTable.IDS_LAB_SECURITY);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECSET_PAGE);
}

void CKavloPageSecurityTypeDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) FillSecurityTypes();
}

// Without an editor or a name table the list stays empty; HasSelection is then false and OnNext
// does nothing.
void CKavloPageSecurityTypeDlg::FillSecurityTypes()
{
    m_cmbType.ResetContent();
    CNetworkProperty* editor = WizardEditor();
    if (!editor || !g_pSecurityNames) return;
    for (int kind : WizardKindsListed(editor->m_AdHocCheck.GetCheck() == BST_CHECKED))
        m_cmbType.AddString(g_pSecurityNames[kind]);
    const int kind =
        WizardKindForEditor(SelectedComboText(editor->m_AuthCombo), SelectedComboText(editor->m_EncryptionCombo));
    // Selection goes by text because the list may hold only some of the kinds, so a table index
    // need not be a list position.
    SelectComboItemByText(&m_cmbType, g_pSecurityNames[kind]);
}

void CKavloPageSecurityTypeDlg::ApplySecurityType(int kind)
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    if (kind == kWizardDisable) {
        // Each selection is followed by a direct call of the editor's handler, and the
        // authentication is settled before the cipher is chosen.
        SelectComboItemBySz(&editor->m_AuthCombo, "Open System");
        editor->OnSelchangeAuthentication();
        SelectComboItemBySz(&editor->m_EncryptionCombo, "Disabled");
        editor->OnSelchangeEncryption();
        return;
    }
    // A null result means there is no authentication to set for this kind, and the editor is left
    // alone.
    const char* authentication = EditorAuthenticationForKind(kind);
    // An edited profile that already has this authentication keeps its ciphers and keys.
    if (!authentication || SelectedComboText(editor->m_AuthCombo) == authentication) return;
    SelectComboItemBySz(&editor->m_AuthCombo, authentication);
    editor->OnSelchangeAuthentication();
}

void CKavloPageSecurityTypeDlg::OnNext()
{
    if (!HasSelection() || !g_pSecurityNames) return;
    const CString chosen = SelectedComboText(m_cmbType);
    int kind = -1;
    // The list holds plain text without the index, so the kind is found again by comparing names.
    // A text that matches no candidate leaves -1 and ends the method before the editor is touched.
    for (int candidate : WizardKindsListed(false))
        if (chosen == g_pSecurityNames[candidate]) kind = candidate;
    if (kind < 0) return;
    ApplySecurityType(kind);
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(this);
    CNetworkProperty* editor = WizardEditor();
    // Read after ApplySecurityType, so it reflects whatever the editor's handlers have selected;
    // -1 stands for no editor or no selection.
    const int eapIndex = editor ? editor->m_EapCombo.GetCurSel() : -1;
    const bool addMode = main->m_pProfilePage && main->m_pProfilePage->m_bAddMode == 1;
    CWnd* next = nullptr;
    WizardStep step = StepAfterType(kind, addMode, eapIndex);
    // In the XP edition the step found by EAP list position is replaced by one found from the EAP
    // type's text.
    if constexpr (kXpEdition)
        step = StepAfterTypeByEapText(kind, editor ? SelectedComboText(editor->m_EapCombo) : CString());
    switch (step) {
    case WizardStep::Summary:
        next = main->m_pSecurityConfirmPage;
        break;
    case WizardStep::Wep:
        next = main->m_pSecurityWepPage;
        break;
    case WizardStep::Psk:
        next = main->m_pSecurityPskPage;
        break;
    case WizardStep::Tls:
        next = main->m_pSecurityTlsPage;
        break;
    case WizardStep::Peap:
        next = main->m_pSecurityPeapPage;
        break;
    case WizardStep::Ttls:
        next = main->m_pSecurityTtlsPage;
        break;
    case WizardStep::None:
        break;
    }
    // An EAP type without a step of its own leaves this step shown.
    if (next) g_pTabSerial->ShowPage(next);
}

void CKavloPageSecurityTypeDlg::OnBack()
{
    if (!g_pTabSerial) return;
    CWnd* back = g_pTabSerial->PopHistory();
    if (CKavloPageMainUIDlg* main = MainUIDlg()) {
        // The wizard steps share one background. Going back to the survey or profile page leaves
        // the wizard, so that page's own picture is set before it is shown.
        if (back && back == main->m_pSiteSurveyPage) main->SetBackground(main->m_hbmSiteSurvey);
        if (back && back == main->m_pProfileCtrlPage) main->SetBackground(main->m_hbmProfile);
    }
    g_pTabSerial->ShowPage(back);
}

void CKavloPageSecurityTypeDlg::OnExit() { WizardExit(); }
