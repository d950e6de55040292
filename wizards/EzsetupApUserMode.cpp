/*
 * Lets the user pick the short or the full access-point settings. The two button handlers keep
 * m_nUserMode in step with the clicks, for whoever opened the page to read.
 */
#include "wizards/EzsetupApUserMode.h"

#include "base/AppConfig.h"

BEGIN_MESSAGE_MAP(EzsetupApUserMode, EzsetupPage)
    ON_BN_CLICKED(IDC_EZ_USER_NORMAL, OnNormal)
    ON_BN_CLICKED(IDC_EZ_USER_ADVANCED, OnAdvanced)
END_MESSAGE_MAP()

EzsetupApUserMode::EzsetupApUserMode() : EzsetupPage(IDD) {}

BOOL EzsetupApUserMode::OnInitDialog()
{
    EzsetupPage::OnInitDialog();
    SetDlgItemText(IDC_EZ_USER_NORMAL, ReadStringIni("EzsetupApUserMode", "USER_NORMAL", "Normal User:"));
    SetDlgItemText(IDC_EZ_USER_NORMAL_TEXT, ReadStringIni("EzsetupApUserMode", "NORMAL_String", "Least Setting."));
    SetDlgItemText(IDC_EZ_USER_ADVANCED, ReadStringIni("EzsetupApUserMode", "USER_ADVANCED", "Advanced User:"));
    SetDlgItemText(IDC_EZ_USER_ADVANCED_TEXT,
                   ReadStringIni("EzsetupApUserMode", "ADVANCED_String", "Compared with many Setting."));
    CheckDlgButton(IDC_EZ_USER_NORMAL, BST_CHECKED);
    // CheckDlgButton sends no click, so OnNormal does not run and the member is set here.
    m_nUserMode = kUserNormal;
    return TRUE;
}
