#pragma once
#include <windows.h>

#include "base/SkinListRows.h"
#include "classlib/CommonControls.h"
#include "wizards/EzsetupPage.h"

class CWLanProfilePage;

// The wizard's network list: scans on a worker thread (EzSurveyThread), lists the networks of
// the chosen kind and turns the chosen one, after the profile editor, into a stored, default
// and linked profile. While the scan runs the page cannot be left (its buttons are disabled
// and Esc and the close box are refused), so that the page outlives the worker.
class EzsetupWNetwork : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_NETWORK };

    EzsetupWNetwork();
    ~EzsetupWNetwork() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // Set by the driver: the operation mode of the first page (-1: every kind) and the station
    // set view's profile page, which receives the new profile.
    int m_nMode = -1;
    CWLanProfilePage* m_pProfilePage = nullptr;

    SiteSurveyRecord m_SurveyRecords[kEzSurveyCapacity];
    CListCtrl* m_pNetworkList = nullptr;
    int m_nNetworkKind = kEzKindInfrastructure; // EzNetworkKindFilter

    // Disables the page's buttons and starts the scan thread; false when it could not start.
    bool OnRefresh();
    // True while the scan worker owns the page (its Cancel is disabled).
    bool IsScanning() const;

protected:
    void OnNext() override;
    void OnNewIbss();
    void OnRefreshClicked() { OnRefresh(); }
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void SetStepTexts();
    CListCtrl m_List;
    CImageList m_Images;
};

// Fills the base-layer slot through which the scan thread reaches a network page.
void InstallWizardShellServices();
