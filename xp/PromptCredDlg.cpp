/*
 * Moves the three credential texts between the dialog's controls and its members, in whichever
 * direction the exchange runs.
 */
#include "xp/PromptCredDlg.h"

#include "classlib/CDataExchange.h"
#include "xp/XpDialogIds.h"

CPromptCredDlg::CPromptCredDlg() : CDialog(static_cast<UINT>(IDD_XP_PROMPT_CREDENTIAL), nullptr) {}

void CPromptCredDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_XP_CRED_USER, m_strUserName);
    // Each limit check directly follows its own field's transfer, so that a failure concerns that
    // control.
    DDV_MaxChars(dx, m_strUserName, kMaxChars);
    DDX_Text(dx, IDC_XP_CRED_PASSWORD, m_strPassword);
    DDV_MaxChars(dx, m_strPassword, kMaxChars);
    DDX_Text(dx, IDC_XP_CRED_DOMAIN, m_strDomain);
    DDV_MaxChars(dx, m_strDomain, kMaxChars);
}
