#pragma once
#include <windows.h>

#include <memory>

#include "base/Globals.h"
#include "KavloPagePopups.h"
#include "classlib/CDialog.h"
#include "classlib/MessageMap.h"
#include "skinui/KavloPageProfileDlg.h"

class CKavloPageApConfigDlg;
class CKavloPageWpsLinkStatusDlg;

// The skinned main window: the program's visible window. The adapter tree view owns it and
// creates its window (template 1027 of the skin library) once an adapter has started.
class CKavloPageMainUIDlg : public CDialog {
public:
    enum { IDD = 1027 };

    explicit CKavloPageMainUIDlg(CWnd* parent = nullptr);
    ~CKavloPageMainUIDlg() override;

    // Creates the modeless window from template 1027 of the current resource module; while
    // the skin library does not provide that template, from a plain stand-in template with
    // the utility's title.
    BOOL CreateMainWindow(CWnd* parent);

    BOOL OnInitDialog() override;

    // A site survey has filled its list (WM_SITESURVEY_DONE); answers 0. The skin's pages that
    // show networks take the notice from here.
    LRESULT OnSiteSurveyDone(WPARAM, LPARAM);

    // The skin's WPS link-status page, null until that page exists.
    CKavloPageWpsLinkStatusDlg* m_pWpsLinkStatusPage = nullptr;
    // The skin's access-point configuration page, null until that page exists.
    CKavloPageApConfigDlg* m_pApConfigPage = nullptr;
    // The skin's profile page, whose rows the classic profile page fills.
    CKavloPageProfileDlg* m_pProfilePage = nullptr;

    // Reads the registry's nAPtype into m_nApMode (1 when it is "1").
    void ReadApType();
    // The access-point mode the window started in (1) or not (0); the shut-down returns the
    // adapter to station mode when it is 1.
    int m_nApMode = 0;
    // The modeless About box, empty while closed.
    CKavloPageAboutDlg* m_pAboutDlg = nullptr;
    CKavloPageAdapterDlg m_AdapterPage;
    CKavloPageLinkInfoDlg m_LinkInfoPage;
    // Any modeless popup of the window open, the About box included.
    bool AnyPopupOpen() const { return m_pAboutDlg || m_AdapterPage.AnyPopupOpen() || m_LinkInfoPage.m_pPopup; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CKavloPageProfileDlg> m_profilePage;
    std::unique_ptr<CString[]> m_securityNames;
};

// The skinned main window (base's g_pMainUIDlg) as the skin's own class; null when there is none.
inline CKavloPageMainUIDlg* MainUIDlg() { return static_cast<CKavloPageMainUIDlg*>(g_pMainUIDlg); }
