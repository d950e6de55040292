/*
 * Fills the 802.1X steps' lists from the type step's choice and the profile editor's controls,
 * which are looked up anew on each call and may be absent.
 */
#include "skinui/SecurityStepLists.h"

#include "base/Globals.h"
#include "classlib/Controls.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SecurityKeyRules.h"
#include "station/NetworkProperty.h"

void FillWizardCipherList(CComboBox& list)
{
    // Emptied before the checks, so a missing page or table leaves no stale entries.
    list.ResetContent();
    CKavloPageMainUIDlg* main = MainUIDlg();
    CNetworkProperty* editor = WizardEditor();
    if (!main || !main->m_pSecurityTypePage || !g_pSecurityNames) return;
    // An unmatched text gives -1, for which WizardCipherEntries has no entries.
    const int kind = WizardKindNamed(SelectedComboText(main->m_pSecurityTypePage->m_cmbType), g_pSecurityNames);
    for (int entry : WizardCipherEntries(kind)) list.AddString(g_pSecurityNames[entry]);
    // The editor lists the same ciphers in the same order for the authentication the type step set.
    if (editor) list.SetCurSel(editor->m_EncryptionCombo.GetCurSel());
}

int CopyEditorCertificates(CComboBox& list)
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) {
        list.ResetContent();
        return -1;
    }
    CopyComboBoxItems(editor->m_CertificateCombo, list);
    return editor->m_CertificateCombo.GetCurSel();
}

bool WizardInAddMode()
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    // A missing window or profile page counts as not adding.
    return main && main->m_pProfilePage && main->m_pProfilePage->m_bAddMode == 1;
}
