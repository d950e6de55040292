/*
 * Edits the cipher and pre-shared key of the profile in the wizard's editor. Both are loaded when
 * the page is shown and written back at Next, once the key has passed ValidateKey. Loading selects
 * the cipher by its position in the list, while writing back matches it by text, so the order of
 * the entries matters only for loading. After writing, Next shows the summary page, which reads
 * the editor.
 */
#include "skinui/KavloPageSecurityPskDlg.h"

#include <string>

#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SecurityKeyRules.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityPskDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityPskDlg, CSkinPage)
    ON_BN_CLICKED(1007, OnBack)
    ON_BN_CLICKED(1008, OnNext)
    ON_BN_CLICKED(1009, OnExit)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

// The first value only caps how much can be typed; ValidateKey decides whether a key is
// acceptable. The other two are positions in g_pSecurityNames.
enum { kPreSharedKeyLimit = 64, kTkipNameIndex = 10, kAesNameIndex = 11 };

} // namespace

void CKavloPageSecurityPskDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbEncryption);
    DDX_Control(dx, 1001, m_editKey);
    DDX_Control(dx, 1002, m_stcEncryption);
    DDX_Control(dx, 1004, m_stcKey);
    DDX_Control(dx, 1006, m_stcTitle);
    DDX_Control(dx, 1007, m_btnBack);
    DDX_Control(dx, 1008, m_btnNext);
    DDX_Control(dx, 1009, m_btnExit);
}

void CKavloPageSecurityPskDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    m_stcEncryption.SetFont(0x4F4F4F, &label);
    m_stcKey.SetFont(0x4F4F4F, &label);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcEncryption.SetText(g_LangTable.IDS_LAB_ENC_TYPE);
    m_stcKey.SetText(g_LangTable.IDS_LAB_PRE_KEY);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECSET_PAGE);
    if (g_pSecurityNames) {
        // The order is fixed: LoadFromEditor selects 0 for TKIP and 1 for AES.
        m_cmbEncryption.AddString(g_pSecurityNames[kTkipNameIndex]);
        m_cmbEncryption.AddString(g_pSecurityNames[kAesNameIndex]);
    }
    m_cmbEncryption.SetCurSel(0);
    m_editKey.LimitText(kPreSharedKeyLimit);
}

void CKavloPageSecurityPskDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromEditor();
}

void CKavloPageSecurityPskDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // Any other cipher (a profile without a pre-shared key) shows the first entry, as the step
    // starts, not the one of the profile shown before.
    const CString encryption = SelectedComboText(editor->m_EncryptionCombo);
    m_cmbEncryption.SetCurSel(encryption == "AES" ? 1 : 0);
    std::string key = WindowText(editor->m_WpaKeyEdit).GetString();
    m_editKey.SetWindowText(key.c_str());
    // Overwrites the local copy of the key before its memory is freed.
    SecureZeroMemory(key.data(), key.size());
}

BOOL CKavloPageSecurityPskDlg::ValidateKey()
{
    std::string key = WindowText(m_editKey).GetString();
    const bool acceptable = IsAcceptablePreSharedKey(key.c_str());
    // The result is kept in a flag first, so the copy is wiped on both the accepting and the
    // refusing path.
    SecureZeroMemory(key.data(), key.size());
    if (acceptable) return TRUE;
    ShowWarningMessage(g_LangTable.IDS_MSG_PREKEY_ERROR);
    return FALSE;
}

void CKavloPageSecurityPskDlg::ApplyToEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    const CString cipher = SelectedComboText(m_cmbEncryption);
    // The entry is found by its text in the editor's list, whose order may differ from this one.
    // With neither name selected, the editor keeps its cipher.
    if (cipher == "TKIP") SelectComboItemBySz(&editor->m_EncryptionCombo, "TKIP");
    if (cipher == "AES") SelectComboItemBySz(&editor->m_EncryptionCombo, "AES");
    // Runs even if the cipher is unchanged, and before the key is written, so nothing the handler
    // does to the key boxes can replace the new key.
    editor->OnSelchangeEncryption();
    std::string key = WindowText(m_editKey).GetString();
    editor->m_WpaKeyEdit.SetWindowText(key.c_str());
    // This page asks for the key once, while the editor has a second box to confirm it, so both
    // get the same text.
    editor->m_WpaConfirmEdit.SetWindowText(key.c_str());
    SecureZeroMemory(key.data(), key.size());
}

void CKavloPageSecurityPskDlg::OnNext()
{
    // With a refused key the editor is not touched and the page stays.
    if (!ValidateKey()) return;
    ApplyToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    // Pushed before the summary is shown, so that Back can return to this page.
    g_pTabSerial->PushHistory(this);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void CKavloPageSecurityPskDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityPskDlg::OnExit() { WizardExit(); }
