#pragma once
#include <windows.h>

#include "base/Globals.h"
#include "classlib/CDialog.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/MessageMap.h"
#include "classlib/RuntimeClass.h"
#include "skinkit/BitmapRadioButton.h"
#include "skinkit/FingerStatic.h"
#include "skinkit/FloatStatic.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/TransparentStatic.h"
#include "skinui/KavloPageAdapterDlg.h"
#include "skinui/KavloPageApConfigDlg.h"
#include "skinui/KavloPageApLinkInfoDlg.h"
#include "skinui/KavloPageApMacFilter.h"
#include "skinui/KavloPageLinkInfoDlg.h"
#include "skinui/KavloPageProfileCtrlDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "skinui/KavloPageSecurityConfirmDlg.h"
#include "skinui/KavloPageSecurityPeapDlg.h"
#include "skinui/KavloPageSecurityPskDlg.h"
#include "skinui/KavloPageSecuritySercaDlg.h"
#include "skinui/KavloPageSecuritySetOKDlg.h"
#include "skinui/KavloPageSecurityTlsDlg.h"
#include "skinui/KavloPageSecurityTtlsDlg.h"
#include "skinui/KavloPageSecurityTypeDlg.h"
#include "skinui/KavloPageSecurityWepDlg.h"
#include "skinui/KavloPageSiteSurveyDlg.h"
#include "skinui/KavloPageWirelessSettingDlg.h"
#include "skinui/KavloPageWpsAuthenDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/KavloPageWpsListViewDlg.h"

class CDC;
class CKavloPageAboutDlg;

// The skinned main window: the program's visible window, a modeless dialog from template 1027
// of the program's own resources that the adapter tree view owns. Four tab captions, help and
// about icons, the mode radios and below the tabs a page host with the pages of the current
// mode (18 station pages or 3 access-point pages from the skin library). It owns the skin
// library's handle, the backgrounds and the mode switch.
class CKavloPageMainUIDlg : public CDialog {
    DECLARE_DYNCREATE(CKavloPageMainUIDlg)

public:
    enum { IDD = 1027 };
    // Tab caption colours: the active tab's and the others'.
    static constexpr COLORREF kActiveTabColor = 0xFFFFFF;
    static constexpr COLORREF kTabColor = 0x796450;

    explicit CKavloPageMainUIDlg(CWnd* parent = nullptr);
    ~CKavloPageMainUIDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter must not end the window; Esc and the close box hide it (the base cancel).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Makes `bitmap` the painted background; the same one again repaints nothing.
    void SetBackground(HBITMAP bitmap);
    HBITMAP GetBackground() const { return static_cast<HBITMAP>(m_bmpBackground.m_hObject); }

    // The four tab actions (the pages call the first and the fourth to go back).
    void OnLinkInfo();
    void OnSiteSurvey();
    void OnProfile();
    void OnAdapter();
    void OnApMode();
    void OnStationMode();
    void OnHelp();
    void OnAbout();
    void OnMore();

    // Switches to `mode` (1 access point, 0 station) through the hidden frame and rebuilds the
    // pages of the mode the registry names afterwards.
    void SwitchMode(int mode);
    // "nAPtype" of the registry into m_nMode.
    void ReadApType();
    // Shows the pages of the mode the registry names when the window shows the other one: the
    // easy set-up wizard switches the adapter through the frame, not through this window.
    void FollowStoredMode();
    // Enables or disables the controls that change the configuration (the tray's Zero Config
    // toggle calls it in the XP edition, where Windows may manage the adapter instead).
    void EnableConfigControls(BOOL enable);

    // A site survey has filled the network lists: passed on to the visible page that shows
    // networks (station mode only); answers 0.
    LRESULT OnSiteSurveyDone(WPARAM, LPARAM);

    // Any modeless popup of the window open, the About box included.
    bool AnyPopupOpen() const;

    // 1 access-point mode, 0 station mode: the mode the pages were last built for.
    int m_nMode = 0;
    CEditionPageHost* m_pTabSerial = nullptr;

    // Station pages.
    CKavloPageProfileCtrlDlg* m_pProfileCtrlPage = nullptr;
    CKavloPageProfileDlg* m_pProfilePage = nullptr;
    CKavloPageSecurityConfirmDlg* m_pSecurityConfirmPage = nullptr;
    CKavloPageSecurityPeapDlg* m_pSecurityPeapPage = nullptr;
    CKavloPageSecurityPskDlg* m_pSecurityPskPage = nullptr;
    CKavloPageSecuritySercaDlg* m_pSecuritySercaPage = nullptr;
    CKavloPageSecuritySetOKDlg* m_pSecuritySetOKPage = nullptr;
    CKavloPageSecurityTlsDlg* m_pSecurityTlsPage = nullptr;
    CKavloPageSecurityTtlsDlg* m_pSecurityTtlsPage = nullptr;
    CKavloPageSecurityTypeDlg* m_pSecurityTypePage = nullptr;
    CKavloPageSecurityWepDlg* m_pSecurityWepPage = nullptr;
    CKavloPageSiteSurveyDlg* m_pSiteSurveyPage = nullptr;
    CKavloPageWirelessSettingDlg* m_pWirelessSettingPage = nullptr;
    CKavloPageWpsLinkStatusDlg* m_pWpsLinkStatusPage = nullptr;
    CKavloPageWpsListViewDlg* m_pWpsListViewPage = nullptr;
    CKavloPageAdapterDlg* m_pAdapterPage = nullptr;
    CKavloPageWpsAuthenDlg* m_pWpsAuthenPage = nullptr;
    CKavloPageLinkInfoDlg* m_pLinkInfoPage = nullptr;
    // Access-point pages.
    CKavloPageApConfigDlg* m_pApConfigPage = nullptr;
    CKavloPageApLinkInfoDlg* m_pApLinkInfoPage = nullptr;
    CKavloPageApMacFilter* m_pApMacFilterPage = nullptr;

    // The About box while it runs.
    CKavloPageAboutDlg* m_pAboutDlg = nullptr;

    // Backgrounds of the tabs and wizard steps (750 x 460), loaded with the window and freed
    // with it (m_backgrounds owns them): the window is made again at every adapter start.
    HBITMAP m_hbmLinkInfo = nullptr;
    HBITMAP m_hbmSiteSurvey = nullptr;
    HBITMAP m_hbmProfile = nullptr;
    HBITMAP m_hbmAdapter = nullptr;
    HBITMAP m_hbmWizard = nullptr;
    HBITMAP m_hbmApStatus = nullptr;
    HBITMAP m_hbmApConfig = nullptr;
    HBITMAP m_hbmApMacFilter = nullptr;

    CStatic m_stcFrame;
    CTransparentStatic m_stcFooter;
    CFingerStatic m_tabLinkInfo;
    CFingerStatic m_tabSiteSurvey;
    CFingerStatic m_tabProfile;
    CFingerStatic m_tabAdapter;
    CFloatStatic m_stcHelp;
    CFloatStatic m_stcAbout;
    CBitmapRadioButton m_radioApMode;
    CBitmapRadioButton m_radioStationMode;
    CButton m_btnMore;

protected:
    void CheckAdministrator();
    BOOL LoadSkinImages();
    void SetupSkin();
    void SetTabCaptions();
    void RegisterInstance();
    void CreateStationPages();
    void CreateApPages();
    void ColourTabs(CFingerStatic& active);
    // The tab a background draws as the chosen one (the wizard's, the profile tab), or null.
    CFingerStatic* TabChosenOn(HBITMAP background);
    // Hides both mode radios and their captions when "HideSoftAP" of X432.ini is "1" (the XP
    // edition's default), or always with `hideAlways`.
    void ApplyHideSoftApSwitch(bool hideAlways);
    void PlaceOnScreen();
    // The pages of m_nMode on a new page host, with the stored layout of that page set.
    void BuildModePages();
    // BuildModePages, then the mode's sharing, switches and tab captions (after a switch).
    void ShowModePages();
    // At start: the mode radios, the pages of m_nMode and that mode's background; the page
    // host becomes the program's.
    void StartModePages();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()

private:
    // Empties the page slots and builds a new page host on the frame's rectangle.
    void StartPageHost();

    CBitmap m_bmpBackground; // attached to the painted background, never owning it
    CBitmap m_backgrounds[8]; // the eight backgrounds above
};

// The skinned main window (base's g_pMainUIDlg) as the skin's own class; null when there is none.
inline CKavloPageMainUIDlg* MainUIDlg() { return static_cast<CKavloPageMainUIDlg*>(g_pMainUIDlg); }
