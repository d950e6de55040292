/*
 * Turns two picked questions and their typed answers into the digest that the wizard sheet carries
 * on. The lists are filled once when the dialog opens, the page is blanked at each activation, and
 * OnKillActive does the real work: it reads the controls, has the answers checked, digests them
 * together with the question numbers and writes digest, mode and set-up network name to the sheet.
 * The sheet is left untouched when the check refuses an answer.
 */
#include "EzConfigWizardQA.h"

#include <cstring>

#include "base/AppConfig.h"
#include "classlib/CDataExchange.h"
#include "classlib/MessageBox.h"
#include "wizards/EzConfigAnswers.h"
#include "wizards/EzConfigIds.h"
#include "wizards/EzConfigWizard.h"

namespace {

const char kSection[] = "EzConfigWizardQA";

struct Question {
    const char* key;
    const char* text;
    int number;
};
const Question kQuestions1[] = {
    {"Question1_1", "Your lucky number (no more than 4 digits)?", kEzQuestionLuckyNumber},
    {"Question1_2", "Last 4 number of your ID?", kEzQuestionIdDigits},
    {"Question1_3", "Last 4 number of your phone?", kEzQuestionPhoneDigits},
};
const Question kQuestions2[] = {
    {"Question2_1", "Your favorite persion?", 1},
    {"Question2_2", "Your favorite country or place?", 2},
    {"Question2_3", "Your favorite sport?", 3},
};

// The question's number goes into the item data at the index AddString returned, so later code
// depends neither on the row nor on the wording, which the ini text can replace. In the second
// list, for example, the "Question2_2" entry carries 2 whatever its text says.
template <size_t N>
void FillQuestions(CComboBox& list, const Question (&questions)[N])
{
    list.ResetContent();
    for (const Question& q : questions) {
        const int at = list.AddString(ReadStringIni(kSection, q.key, q.text));
        list.SetItemData(at, static_cast<DWORD_PTR>(q.number));
    }
}

// Gives 0 when no row is selected, a value that no entry of kQuestions2 uses.
int SelectedNumber(const CComboBox& list)
{
    const int at = list.GetCurSel();
    return at < 0 ? 0 : static_cast<int>(list.GetItemData(at));
}

} // namespace

CEzConfigWizardQA::CEzConfigWizardQA() : CPropertyPage(static_cast<UINT>(IDD_EZCONFIG_QA)) {}

CEzConfigWizardQA::~CEzConfigWizardQA()
{
    m_strAnswer1.Empty();
    m_strAnswer2.Empty();
}

void CEzConfigWizardQA::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EZCONFIG_QUESTION1, m_Question1);
    DDX_Control(dx, IDC_EZCONFIG_QUESTION2, m_Question2);
    DDX_Check(dx, IDC_EZCONFIG_FIRST_TIME, m_bFirstTime);
    DDX_Text(dx, IDC_EZCONFIG_ANSWER1, m_strAnswer1);
    DDX_Text(dx, IDC_EZCONFIG_ANSWER2, m_strAnswer2);
}

BOOL CEzConfigWizardQA::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitTexts();
    return TRUE;
}

void CEzConfigWizardQA::InitTexts()
{
    SetDlgItemText(IDC_EZCONFIG_FIRST_TIME, ReadStringIni(kSection, "QA_FIRST", "First Time Configuration"));
    SetDlgItemText(IDC_EZCONFIG_Q1_LABEL, ReadStringIni(kSection, "Question_1", "Question 1:"));
    const CString pick = ReadStringIni(kSection, "Pick_up_one_question", "Pick up one question:");
    SetDlgItemText(IDC_EZCONFIG_PICK1_LABEL, pick);
    SetDlgItemText(IDC_EZCONFIG_PICK2_LABEL, pick);
    const CString answer = ReadStringIni(kSection, "Answer", "Answer:");
    SetDlgItemText(IDC_EZCONFIG_ANSWER1_LABEL, answer);
    SetDlgItemText(IDC_EZCONFIG_ANSWER2_LABEL, answer);
    SetDlgItemText(IDC_EZCONFIG_Q2_LABEL, ReadStringIni(kSection, "Question_2", "Question 2:"));
    FillQuestions(m_Question1, kQuestions1);
    FillQuestions(m_Question2, kQuestions2);
}

// The members are cleared first because UpdateData(FALSE) then copies them into the check box and
// edit fields. The list selections are set directly, since the data exchange only binds those two
// controls.
void CEzConfigWizardQA::ResetAnswers()
{
    m_bFirstTime = FALSE;
    m_Question1.SetCurSel(0);
    m_Question2.SetCurSel(0);
    m_strAnswer1.Empty();
    m_strAnswer2.Empty();
    UpdateData(FALSE);
}

BOOL CEzConfigWizardQA::OnSetActive()
{
    ResetAnswers();
    return CPropertyPage::OnSetActive();
}

// Returning FALSE keeps the wizard on this page, so a refused answer can be corrected in place.
BOOL CEzConfigWizardQA::OnKillActive()
{
    if (!UpdateData(TRUE)) return FALSE;
    const int question1 = SelectedNumber(m_Question1);
    const int question2 = SelectedNumber(m_Question2);
    const EzAnswerCheck check = CheckEzAnswers(question1, m_strAnswer1, question2, m_strAnswer2);
    if (check != EzAnswerCheck::Ok) {
        AfxMessageBox(ReadStringIni(kSection, EzAnswerMessageKey(check), EzAnswerMessageDefault(check)));
        return FALSE;
    }
    // The digest is built in a local buffer and copied to the sheet only once the sheet is known
    // to be a CEzConfigWizard; both ways out from here wipe the local copy.
    BYTE digest[16] = {};
    EzAnswerDigest(question1, m_strAnswer1, question2, m_strAnswer2, digest);
    CEzConfigWizard* wizard = dynamic_cast<CEzConfigWizard*>(GetSheet());
    if (!wizard) {
        SecureZeroMemory(digest, sizeof digest);
        return FALSE;
    }
    if (m_bFirstTime) {
        wizard->m_nMode = kEzModeQaFirstTime;
        wizard->m_strSsid = LoadEzSetupSsid(IDS_EZCONFIG_QA_FIRST_SSID);
    } else {
        wizard->m_nMode = kEzModeQa;
        wizard->m_strSsid = LoadEzSetupSsid(IDS_EZCONFIG_QA_SSID);
    }
    std::memcpy(wizard->m_Digest, digest, sizeof digest);
    SecureZeroMemory(digest, sizeof digest);
    return CPropertyPage::OnKillActive();
}
