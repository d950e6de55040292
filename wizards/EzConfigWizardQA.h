#pragma once
// The VureDerodu wizard's question-answer page: two questions picked from lists, their
// answers checked by length, and the digest, mode and set-up network name for the sheet.
#include <windows.h>

#include "classlib/CPropertyPage.h"
#include "classlib/CString.h"
#include "classlib/Controls.h"

class CEzConfigWizardQA : public CPropertyPage {
public:
    CEzConfigWizardQA();
    ~CEzConfigWizardQA() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void InitTexts();
    void ResetAnswers();

    CComboBox m_Question1;
    CComboBox m_Question2;
    int m_bFirstTime = FALSE;
    CString m_strAnswer1;
    CString m_strAnswer2;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
