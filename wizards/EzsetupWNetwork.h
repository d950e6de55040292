#pragma once
#include <windows.h>

#include "base/SkinListRows.h"
#include "classlib/CDialog.h"
#include "classlib/CommonControls.h"

// The easy-setup wizard's network-choice page as far as its scan goes: the records the scan
// fills, the report list it shows them in, the kind of network it lists, and the Refresh that
// disables the page's buttons and starts the scan thread (which enables them again). The
// page's window and the rest of its steps come with the wizard.
class EzsetupWNetwork : public CDialog {
public:
    EzsetupWNetwork();
    ~EzsetupWNetwork() override;

    SiteSurveyRecord m_SurveyRecords[kEzSurveyCapacity];
    CListCtrl* m_pNetworkList = nullptr;
    int m_nNetworkKind = kEzKindInfrastructure; // EzNetworkKindFilter

    // Disables the page's buttons and starts the scan thread; false when it could not start.
    bool OnRefresh();
};

// Fills the base-layer slot through which the scan thread reaches a network page.
void InstallWizardShellServices();
