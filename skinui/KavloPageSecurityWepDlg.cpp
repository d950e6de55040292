/*
 * Runs the WEP step of the wizard, where most changes go to the profile editor at once and the key
 * itself at Next. LoadFromEditor first makes the editor a WEP profile, then fills the controls
 * from it. A change of key length, transmit key or pass phrase sets the matching editor control,
 * calls the editor's handler and reads the resulting key back from its first hexadecimal key edit.
 * OnNext checks the key box, hands everything over in ApplyToEditor and shows the summary step.
 * m_handedKey links the last key handed over with the form in which it was typed.
 */
#include "skinui/KavloPageSecurityWepDlg.h"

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

IMPLEMENT_DYNCREATE(CKavloPageSecurityWepDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityWepDlg, CSkinPage)
    ON_BN_CLICKED(1012, OnBack)
    ON_BN_CLICKED(1013, OnNext)
    ON_BN_CLICKED(1014, OnExit)
    ON_CBN_SELCHANGE(1000, OnSelchangeKeyLength)
    ON_CBN_SELCHANGE(1003, OnSelchangeTransmitKey)
    ON_EN_CHANGE(1002, OnChangePassphrase)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

// Limits what can be typed into the pass phrase box.
enum { kPassphraseLimit = 64 };

// The editor's network key (its first hexadecimal key edit).
std::string EditorNetworkKey(const CNetworkProperty& editor)
{
    return WindowText(editor.m_HexKeyEdit).GetString();
}

} // namespace

void CKavloPageSecurityWepDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_cmbKeyLength);
    DDX_Control(dx, 1001, m_cmbAuthentication);
    DDX_Control(dx, 1002, m_editPassphrase);
    DDX_Control(dx, 1003, m_cmbTransmitKey);
    DDX_Control(dx, 1004, m_editKey);
    DDX_Control(dx, 1005, m_stcWep);
    DDX_Control(dx, 1006, m_stcAuthentication);
    DDX_Control(dx, 1007, m_stcPassphrase);
    DDX_Control(dx, 1008, m_stcTransmitKey);
    DDX_Control(dx, 1009, m_stcKey);
    DDX_Control(dx, 1011, m_stcTitle);
    DDX_Control(dx, 1012, m_btnBack);
    DDX_Control(dx, 1013, m_btnNext);
    DDX_Control(dx, 1014, m_btnExit);
}

void CKavloPageSecurityWepDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s : {&m_stcWep, &m_stcAuthentication, &m_stcPassphrase, &m_stcTransmitKey, &m_stcKey})
        s->SetFont(0x4F4F4F, &label);
    m_stcKey.SetBkColor(0xFCFCFC);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_btnBack.SetBitmaps(1034, 1033, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_stcWep.SetText(g_LangTable.IDS_LAB_WEP);
    m_stcAuthentication.SetText(g_LangTable.IDS_LAB_AUTHENTICATION);
    m_stcPassphrase.SetText(g_LangTable.IDS_LAB_PASSPHRASE);
    m_stcTransmitKey.SetText(g_LangTable.IDS_LAB_TRANS_KEY);
    m_stcKey.SetText(g_LangTable.IDS_LAB_KEY);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_SECURITY_WIRELESS_SETTING);
    m_cmbKeyLength.AddString("64 bits");
    m_cmbKeyLength.AddString("128 bits");
    for (const char* number : {"1", "2", "3", "4"}) m_cmbTransmitKey.AddString(number);
    m_editPassphrase.LimitText(kPassphraseLimit);
    m_editKey.LimitText(kWepKeyBoxLimit);
}

void CKavloPageSecurityWepDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) LoadFromEditor();
}

void CKavloPageSecurityWepDlg::SetKeyLabel(int transmitIndex)
{
    m_stcKey.SetText(WepKeyLabel(g_LangTable.IDS_LAB_KEY, transmitIndex));
}

// The remembered form counts only for the very key it was stored with, so `digits` must be the
// editor's own key text, the same text ApplyToEditor passes to Remember.
CString CKavloPageSecurityWepDlg::EditorKeyAsTyped(const CNetworkProperty& editor, const char* digits) const
{
    int form = m_handedKey.FormOf(digits);
    if (form == kWepKeyFormUnknown) form = editor.GetKeyFormat();
    return WepKeyForDisplay(digits, WepKeyShownAsDigits(digits, form));
}

// Replaces whatever the key box holds, including a key typed there but not yet handed over.
void CKavloPageSecurityWepDlg::ShowEditorKey()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    std::string key = EditorNetworkKey(*editor);
    m_editKey.SetWindowText(EditorKeyAsTyped(*editor, key.c_str()));
    SecureZeroMemory(key.data(), key.size());
}

void CKavloPageSecurityWepDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 1. The editor offers the WEP keys only for open system with WEP, or shared key.
    const CString authentication = SelectedComboText(editor->m_AuthCombo);
    const CString encryption = SelectedComboText(editor->m_EncryptionCombo);
    // Shared key is accepted with whatever cipher it has, open system only with WEP. A profile set
    // to WPA, for example, is turned into open system with WEP here, as soon as the step is shown
    // and before Next is pressed.
    if (!(authentication == "Open System" && encryption == "WEP") && authentication != "Shared Key") {
        SelectComboItemBySz(&editor->m_AuthCombo, "Open System");
        editor->OnSelchangeAuthentication();
        SelectComboItemBySz(&editor->m_EncryptionCombo, "WEP");
        editor->OnSelchangeEncryption();
    }
    // 2. An ad hoc cell knows only open system.
    m_cmbAuthentication.ResetContent();
    m_cmbAuthentication.AddString(g_LangTable.IDS_VAL_OPEN);
    if (editor->m_AdHocCheck.GetCheck() == BST_CHECKED) {
        m_cmbAuthentication.SetCurSel(0);
    } else {
        m_cmbAuthentication.AddString(g_LangTable.IDS_VAL_SHARE);
        const CString shown = SelectedComboText(editor->m_AuthCombo);
        // The positions follow the AddString order above: 0 is open, 1 is shared. Any other
        // authentication gives -1 and selects nothing, and ApplyAuthenticationToEditor then
        // changes nothing.
        m_cmbAuthentication.SetCurSel(shown == "Open System" ? 0 : shown == "Shared Key" ? 1 : -1);
    }
    // 3. The notification of this emptying arrives while the text is set; the flag is cleared
    // afterwards as well, so that a box that was already empty cannot swallow the next typing.
    m_bIgnorePassphraseChange = TRUE;
    m_editPassphrase.SetWindowText("");
    m_bIgnorePassphraseChange = FALSE;
    // OnChangePassphrase disables the key box while a pass phrase is in use. The pass phrase box
    // has just been emptied, so the key can be typed again.
    m_editKey.EnableWindow(TRUE);
    // 4.
    const int transmitIndex = editor->m_KeyIndexCombo.GetCurSel();
    // Positions count from 0 while the list shows 1 to 4, so position 2 is displayed as key 3.
    m_cmbTransmitKey.SetCurSel(transmitIndex);
    SetKeyLabel(transmitIndex);
    // 5.
    std::string key = EditorNetworkKey(*editor);
    // The length shown is worked out from the size of the stored key, not copied from the editor's
    // key length list.
    m_cmbKeyLength.SetCurSel(WepKeyLengthIndexForKey(key.size()));
    // 6.
    std::string passphrase = WindowText(editor->m_KeyTextEdit).GetString();
    // Three sources for the key box: without a pass phrase, the stored key in the form it was
    // typed; in ASCII mode, the typed characters; otherwise the digits derived from the pass
    // phrase. Characters beyond kWepKeyBoxLimit give an empty box, since a text limit on an edit
    // restrains typing but not SetWindowText.
    if (passphrase.empty()) {
        m_editKey.SetWindowText(EditorKeyAsTyped(*editor, key.c_str()));
    } else if (editor->m_AsciiCheck.GetCheck() == BST_CHECKED && editor->m_PassphraseCheck.GetCheck() != BST_CHECKED) {
        // In ASCII mode the editor's pass phrase edit holds the key typed as characters.
        m_editKey.SetWindowText(passphrase.size() <= kWepKeyBoxLimit ? passphrase.c_str() : "");
    } else {
        m_editKey.SetWindowText(WepKeyForDisplay(key.c_str(), true));
    }
    // Clears the two local strings before their memory is released; a plain memset here could be
    // optimised away.
    SecureZeroMemory(key.data(), key.size());
    SecureZeroMemory(passphrase.data(), passphrase.size());
}

// Passes the new length to the editor first and reads the key afterwards, so the fit is judged on
// the key the editor holds once its handler has run. WEP writes a 64 bit key as 10 hexadecimal
// digits, so a 26 digit key left from 128 bits would not fit.
void CKavloPageSecurityWepDlg::OnSelchangeKeyLength()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    const int lengthIndex = m_cmbKeyLength.GetCurSel();
    editor->m_KeyLengthCombo.SetCurSel(lengthIndex);
    editor->OnSelchangeKeyLength();
    std::string key = EditorNetworkKey(*editor);
    // A key of the old length would only be refused at Next; a whole key of the new length is
    // what the editor now holds and may stay.
    m_editKey.SetWindowText(WepKeyFitsKeyLength(key.size(), lengthIndex) ? key.c_str() : "");
    SecureZeroMemory(key.data(), key.size());
}

void CKavloPageSecurityWepDlg::OnSelchangeTransmitKey()
{
    CNetworkProperty* editor = WizardEditor();
    const int transmitIndex = m_cmbTransmitKey.GetCurSel();
    // The label follows the selection even when there is no editor to update.
    SetKeyLabel(transmitIndex);
    if (!editor) return;
    editor->m_KeyIndexCombo.SetCurSel(transmitIndex);
    editor->OnSelchangeKeyIndex();
    // The editor's handler has run by now, so the key read back belongs to the newly chosen index.
    // Without a selected key length the box keeps its text.
    if (m_cmbKeyLength.GetCurSel() >= 0) ShowEditorKey();
}

void CKavloPageSecurityWepDlg::ApplyAuthenticationToEditor(bool onlyWhenDifferent)
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    const CString chosen = SelectedComboText(m_cmbAuthentication);
    const auto select = [onlyWhenDifferent](CComboBox& list, const char* text, void (CNetworkProperty::*handler)(),
                                            CNetworkProperty* target) {
        // The comparison is made anew at each call, so the cipher is checked after the
        // authentication handler has run and a cipher changed by it is noticed. With
        // onlyWhenDifferent set, typing a pass phrase does not rerun the handlers at every
        // keystroke; ApplyToEditor passes false and runs them regardless.
        if (onlyWhenDifferent && SelectedComboText(list) == text) return;
        SelectComboItemBySz(&list, text);
        (target->*handler)();
    };
    if (!chosen.IsEmpty() && chosen == g_LangTable.IDS_VAL_OPEN) {
        select(editor->m_AuthCombo, "Open System", &CNetworkProperty::OnSelchangeAuthentication, editor);
        select(editor->m_EncryptionCombo, "WEP", &CNetworkProperty::OnSelchangeEncryption, editor);
    } else if (!chosen.IsEmpty() && chosen == g_LangTable.IDS_VAL_SHARE) {
        // Shared key sets the authentication alone and leaves the cipher to the editor.
        select(editor->m_AuthCombo, "Shared Key", &CNetworkProperty::OnSelchangeAuthentication, editor);
    }
}

void CKavloPageSecurityWepDlg::OnChangePassphrase()
{
    // 1.
    if (m_bIgnorePassphraseChange) {
        m_bIgnorePassphraseChange = FALSE;
        return;
    }
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 2.
    const int lengthIndex = m_cmbKeyLength.GetCurSel();
    // The length has to be in place before the keys are derived from the pass phrase further down.
    // It is sent only when it differs, because this method runs at every change of the box.
    if (editor->m_KeyLengthCombo.GetCurSel() != lengthIndex) {
        editor->m_KeyLengthCombo.SetCurSel(lengthIndex);
        editor->OnSelchangeKeyLength();
    }
    // 3.
    ApplyAuthenticationToEditor(true);
    std::string passphrase = WindowText(m_editPassphrase).GetString();
    if (passphrase.empty()) {
        // 4.
        m_editKey.EnableWindow(TRUE);
        // With the pass phrase gone, the key derived from it goes too, and the editor returns to
        // ASCII mode so that a key can be typed by hand.
        m_editKey.SetWindowText("");
        editor->m_AsciiCheck.SetCheck(BST_CHECKED);
        editor->OnClickedAscii();
        return;
    }
    // 5. The editor derives the four keys for the selected length.
    editor->m_PassphraseCheck.SetCheck(BST_CHECKED);
    // Pass phrase mode is switched on before the text is set, and the text is set before the
    // editor's change handler is called; the key read afterwards is the result of all three.
    editor->OnClickedPassphrase();
    editor->m_KeyTextEdit.SetWindowText(passphrase.c_str());
    SecureZeroMemory(passphrase.data(), passphrase.size());
    editor->OnChangePassphrase();
    std::string key = EditorNetworkKey(*editor);
    m_editKey.SetWindowText(WepKeyForDisplay(key.c_str(), true));
    SecureZeroMemory(key.data(), key.size());
    // The key is now derived, so it may be seen but not edited. A disabled edit still returns its
    // text, so ValidateKeys and ApplyToEditor read this key as they would a typed one.
    m_editKey.EnableWindow(FALSE);
}

BOOL CKavloPageSecurityWepDlg::ValidateKeys()
{
    // Checks the text of the key box against the selected length, whether it was typed or derived,
    // and wipes the local copy before a warning can be shown.
    std::string key = WindowText(m_editKey).GetString();
    const WepKeyProblem problem = CheckWepKey(key.c_str(), m_cmbKeyLength.GetCurSel());
    SecureZeroMemory(key.data(), key.size());
    if (problem == WepKeyProblem::None) return TRUE;
    const CString* message = WepKeyProblemText(problem, g_LangTable);
    if (message) ShowWarningMessage(*message);
    return FALSE;
}

void CKavloPageSecurityWepDlg::ApplyToEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // 1.
    ApplyAuthenticationToEditor(false);
    // 2.
    editor->m_KeyLengthCombo.SetCurSel(m_cmbKeyLength.GetCurSel());
    // Length and index are only selected here, without calling the editor's handlers as the change
    // methods of this step do.
    editor->m_KeyIndexCombo.SetCurSel(m_cmbTransmitKey.GetCurSel());
    // 3.
    std::string key = WindowText(m_editKey).GetString();
    // The length alone decides the form: a key as long as a hexadecimal WEP key is taken as digits
    // and written to both the key and the confirmation edit, anything else as characters. A five
    // character key therefore takes the second branch. OnNext calls ValidateKeys first, so the
    // text has already passed CheckWepKey.
    if (IsWepHexKeyLength(key.size())) {
        editor->m_HexKeyEdit.SetWindowText(key.c_str());
        editor->m_HexConfirmEdit.SetWindowText(key.c_str());
        m_bHexKey = TRUE;
    } else {
        editor->m_AsciiCheck.SetCheck(BST_CHECKED);
        editor->OnClickedAscii();
        editor->m_KeyTextEdit.SetWindowText(key.c_str());
        editor->OnChangePassphrase();
        m_bHexKey = FALSE;
    }
    SecureZeroMemory(key.data(), key.size());
    // The form goes with the key: this run remembers it, the XP record keeps it.
    std::string handed = EditorNetworkKey(*editor);
    // Remembers the editor's key text rather than the typed text, since EditorKeyAsTyped later
    // asks with what the editor holds.
    m_handedKey.Remember(handed.c_str(), m_bHexKey != 0);
    SecureZeroMemory(handed.data(), handed.size());
    editor->SetKeyFormat(static_cast<char>(m_bHexKey ? kWepKeyFormDigits : kWepKeyFormCharacters));
}

void CKavloPageSecurityWepDlg::OnNext()
{
    // A refused key leaves the step shown and nothing of this method written to the editor.
    if (!ValidateKeys()) return;
    ApplyToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(this);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void CKavloPageSecurityWepDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityWepDlg::OnExit() { WizardExit(); }
