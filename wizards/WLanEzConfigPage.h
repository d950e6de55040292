#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "classlib/MessageMap.h"
#include "wizards/EzConfigIds.h"

// The Easy Config launcher page of the station view: the user picks the VureDerodu method
// (push button or question-answer) and starts the wizard.
class CWLanEzConfigPage : public CPropertyViewPage {
public:
    enum { IDD = IDD_EZCONFIG_LAUNCHER };

    CWLanEzConfigPage();
    ~CWLanEzConfigPage() override = default;

    BOOL OnInitDialog() override;
    // The page refresh of the adapter view's timer: forced, it picks the push-button method.
    void Refresh(BOOL force);
    void OnTouchButtonMethod();
    void OnQuestionAnswerMethod();
    void OnStart();

    int m_nWizardType = 0; // 0 none chosen, 1 push button, 2 question-answer

protected:
    DECLARE_MESSAGE_MAP()
};

extern const char kEzConfigWizardCaption[]; // "Zintrax Easy Configuration"
