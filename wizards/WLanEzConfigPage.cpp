/*
 * Offers two set-up methods as radio buttons and runs the wizard for the chosen one. The two
 * method handlers store the choice in m_nWizardType, whether called by a click or, for the push
 * button, by a forced Refresh. OnStart reads only that member, not the buttons, so the two must
 * change together.
 */
#include "WLanEzConfigPage.h"

#include "base/AppConfig.h"
#include "wizards/EzConfigWizard.h"

namespace {
const char kSection[] = "WLanEzConfigPage";
} // namespace

// The header's extern declaration gives this constant external linkage; without it a const at this
// level would be local to the file.
const char kEzConfigWizardCaption[] = "Zintrax Easy Configuration";

BEGIN_MESSAGE_MAP(CWLanEzConfigPage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_EZCONFIG_TOUCH_BUTTON, OnTouchButtonMethod)
    ON_BN_CLICKED(IDC_EZCONFIG_QUESTION_ANSWER, OnQuestionAnswerMethod)
    ON_BN_CLICKED(IDC_EZCONFIG_START, OnStart)
END_MESSAGE_MAP()

CWLanEzConfigPage::CWLanEzConfigPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0) {}

BOOL CWLanEzConfigPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    SetDlgItemText(IDC_EZCONFIG_DESCRIPTION,
                   ReadStringIni(kSection, "Description",
                                 "VureDerodu utility is used to set up Zintrax AP easily.\r\nPlease select one of "
                                 "following methods to set up your AP."));
    SetDlgItemText(IDC_EZCONFIG_TOUCH_BUTTON, ReadStringIni(kSection, "TouchButtonMethod", "Touch-Button Method"));
    SetDlgItemText(IDC_EZCONFIG_QUESTION_ANSWER,
                   ReadStringIni(kSection, "QuestionAnserMethod", "Question-Anser Method"));
    SetDlgItemText(IDC_EZCONFIG_START, ReadStringIni(kSection, "Start", "Start"));
    return TRUE;
}

// An unforced refresh leaves the user's choice alone.
void CWLanEzConfigPage::Refresh(BOOL force)
{
    if (force) OnTouchButtonMethod();
}

// The choice is stored even when the window does not exist yet; just the button update is skipped.
void CWLanEzConfigPage::OnTouchButtonMethod()
{
    if (m_hWnd)
        ::CheckRadioButton(m_hWnd, IDC_EZCONFIG_TOUCH_BUTTON, IDC_EZCONFIG_QUESTION_ANSWER, IDC_EZCONFIG_TOUCH_BUTTON);
    m_nWizardType = kEzWizardPushButton;
}

void CWLanEzConfigPage::OnQuestionAnswerMethod()
{
    if (m_hWnd)
        ::CheckRadioButton(m_hWnd, IDC_EZCONFIG_TOUCH_BUTTON, IDC_EZCONFIG_QUESTION_ANSWER,
                           IDC_EZCONFIG_QUESTION_ANSWER);
    m_nWizardType = kEzWizardQuestionAnswer;
}

// DoModal returns when the wizard has closed, so deleting it right afterwards is in order.
void CWLanEzConfigPage::OnStart()
{
    auto* wizard = new CEzConfigWizard(m_nWizardType, kEzConfigWizardCaption, nullptr, 0);
    wizard->DoModal();
    delete wizard;
}
