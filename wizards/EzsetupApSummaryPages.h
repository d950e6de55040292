#pragma once
// The access-point branch's last pages: the summary, the choice of the shared internet
// connection and the final page.
#include "classlib/CommonControls.h"
#include "sim/include/ZxlICS.h"
#include "wizards/EzsetupPage.h"

class WLanSoft;

// Shows the chosen SSID and key.
class EzsetupApShowInfo : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_AP_SHOWINFO };

    EzsetupApShowInfo();
    BOOL OnInitDialog() override;

    // Set by the driver before each show.
    const char* m_pszSsid = "";
    const char* m_pszKey = "";
};

// The internet connection the access point shares. It takes the rows of the access-point
// view's sharing page when that page has any, else asks the sharing library, and writes the
// choice back into the sharing page at once. With exactly one connection it chooses it and
// ends before it is seen.
class EzsetupApInetList : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_AP_INETLIST };

    EzsetupApInetList();
    BOOL OnInitDialog() override;

    int m_nCount = 0;
    int m_nSelected = -1;
    IcsConnectionEntry m_Connections[kMaxIcsConnections];

    // The connection name of the chosen row, "" when none.
    CString ChosenConnectionName() const;
    CString ChosenDeviceName() const;

protected:
    void OnNext() override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void Mirror(int row);
    void ClearSharingChoice();
    void AddRow(int row, int image);

    CListCtrl m_List;
    CImageList m_LargeImages;
    CImageList m_SmallImages;
};

// The sharing page of the access-point view, null while it has no window (seam for tests:
// a reader that is set answers instead of the shell's page).
WLanSoft* WizardSharingPage();
using SharingPageReader = WLanSoft* (*)();
SharingPageReader SetSharingPageReader(SharingPageReader reader);

// Everything once more; Finish (IDOK) ends the wizard with the settings applied.
class EzsetupApFin : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_AP_FIN };

    EzsetupApFin();
    BOOL OnInitDialog() override;

    CString m_strSsid;
    CString m_strKey;
    CString m_strConnection;
};
