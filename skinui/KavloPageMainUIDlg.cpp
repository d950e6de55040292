/*
 * Runs the skinned main window: it loads the tab backgrounds from the skin library, builds the
 * pages of one mode on a page host, and answers a tab click by recolouring the captions, showing a
 * page and changing the background. m_nMode is what the tab handlers branch on, so the same four
 * tabs lead to station pages or to access-point pages. A mode change goes through the frame and
 * the registry: SwitchMode sends the command, reads the mode back and has ShowModePages rebuild
 * the page set. The skin library has to be loaded before pages are made, and StartPageHost must
 * drop the old host and its page pointers before new ones are added.
 */
#include "skinui/KavloPageMainUIDlg.h"

#include <utility>

#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/Edition.h"
#include "base/PropertyViewPage.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "classlib/CDC.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinui/ApModeNetworkSharing.h"
#include "skinui/HelpFile.h"
#include "skinui/KavloPageAboutDlg.h"
#include "skinui/MainWindowRules.h"
#include "skinui/RadioOffNotice.h"
#include "skinui/SkinBackgroundPrefetch.h"
#include "skinui/SkinLibrary.h"

namespace {

// Caption ids the mode radios give their labels (children of the main window).
enum { kApRadioCaptionId = 1108, kStationRadioCaptionId = 1109 };

// One security-name table for the whole run: the classic survey thread reads it from its own
// thread, and an unplug deletes the main window object while a scan may still run.
CString* ProcessSecurityNames()
{
    static CString table[kSecurityNameCount];
    return table;
}

// The zeroed structure leaves every other font attribute at its default. A positive lfHeight asks
// for the cell height, not the character height, and a face name is cut to LF_FACESIZE - 1 = 31
// characters plus the terminator.
LOGFONTA SkinFont(const char* face, int height, int weight)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

// Takes the template id from Page::IDD and lets the host create the object through its runtime
// class. The downcast is unchecked, so `pageClass` must be the runtime class of the type that
// `slot` points to. If the host hands back no window, the slot becomes null.
template <typename Page>
void AddSkinPage(CEditionPageHost& host, Page*& slot, const CRuntimeClass* pageClass)
{
    CWnd* created = nullptr;
    host.AddPage(&created, Page::IDD, pageClass);
    slot = static_cast<Page*>(created);
}

// Calls the classic page's activation handler directly, without showing that page; with no page at
// `index` nothing happens.
void ActivateClassicPage(int index)
{
    if (CPropertyViewPage* page = ClassicPage(index)) page->OnSetActive();
}

// IsWindowVisible also looks at the parents, so a page counts as not shown while the main window
// itself is hidden.
bool IsShown(const CWnd* page) { return page && page->m_hWnd && ::IsWindowVisible(page->m_hWnd); }

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageMainUIDlg, CDialog)

BEGIN_MESSAGE_MAP(CKavloPageMainUIDlg, CDialog)
    ON_STN_CLICKED(1002, OnLinkInfo)
    ON_STN_CLICKED(1003, OnSiteSurvey)
    ON_STN_CLICKED(1004, OnProfile)
    ON_STN_CLICKED(1005, OnAdapter)
    ON_STN_CLICKED(1006, OnHelp)
    ON_STN_CLICKED(1007, OnAbout)
    ON_BN_CLICKED(1008, OnApMode)
    ON_BN_CLICKED(1009, OnStationMode)
    ON_BN_CLICKED(1010, OnMore)
    ON_MESSAGE(WM_SITESURVEY_DONE, OnSiteSurveyDone)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKavloPageMainUIDlg::CKavloPageMainUIDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent)
{
    // Filled once: refilling would rewrite strings that a survey thread may be reading.
    static bool filled = false;
    CString* names = ProcessSecurityNames();
    if (!filled) FillSecurityNameTable(names);
    filled = true;
    g_pSecurityNames = names;
}

CKavloPageMainUIDlg::~CKavloPageMainUIDlg()
{
    // Cleared only if it still names this window: a newer window may have registered itself in the
    // meantime.
    if (g_pMainUIDlg == this) g_pMainUIDlg = nullptr;
    delete m_pTabSerial;
    // Only the address is compared after the delete, so this has to come before m_pTabSerial is
    // reset; a host that another window published stays in place.
    if (g_pTabSerial == m_pTabSerial) g_pTabSerial = nullptr;
    m_pTabSerial = nullptr;
    m_bmpBackground.Detach(); // the backgrounds are m_backgrounds', freed with the window object
}

void CKavloPageMainUIDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_stcFrame);
    DDX_Control(dx, 1001, m_stcFooter);
    DDX_Control(dx, 1002, m_tabLinkInfo);
    DDX_Control(dx, 1003, m_tabSiteSurvey);
    DDX_Control(dx, 1004, m_tabProfile);
    DDX_Control(dx, 1005, m_tabAdapter);
    DDX_Control(dx, 1006, m_stcHelp);
    DDX_Control(dx, 1007, m_stcAbout);
    DDX_Control(dx, 1008, m_radioApMode);
    DDX_Control(dx, 1009, m_radioStationMode);
    DDX_Control(dx, 1010, m_btnMore);
}

LRESULT CKavloPageMainUIDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the id in the low word is tested, so the command is swallowed whatever its notification
    // code, before the base class could treat it as OK.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) return 1;
    return CDialog::WindowProc(message, wParam, lParam);
}

// Overwrites m_nMode without touching the pages; a caller that needs to know whether the mode
// changed must keep the old value first.
void CKavloPageMainUIDlg::ReadApType() { m_nMode = ApModeFromText(ReadAppRegText("nAPtype", 100)); }

BOOL CKavloPageMainUIDlg::LoadSkinImages()
{
    // The library handle is global, so a window made later reuses the library already loaded.
    if (!g_hKavloIMG) g_hKavloIMG = LoadSkinLibraryFrom(SkinLibraryFolder());
    if (!g_hKavloIMG) {
        ShowWarningMessage("Load KavloIMG.dll fail");
        // Without its skin the program cannot show anything: the frame's own close message
        // shuts it down (a plain close would only hide the frame and leave it running).
        if (HWND frame = FrameWindow()) ::PostMessageA(frame, kFrameCloseMessage, 0, 0);
        DestroyWindow(); // no empty window meanwhile: the creation fails
        return FALSE;
    }
    // The numbers 1108 and 1109 serve twice here: the first two arguments are image ids in the
    // skin library, the third is the id of a caption child of this window. Both radios share the
    // same pair of images.
    m_radioApMode.SetBitmaps(1108, 1109, kApRadioCaptionId, g_hKavloIMG);
    m_radioStationMode.SetBitmaps(1108, 1109, kStationRadioCaptionId, g_hKavloIMG);
    // The first handle stands for the whole set: once it is filled, the loop is not run again for
    // this window.
    if (!m_hbmLinkInfo) {
        // In the order of kMainWindowBackgroundIds (1000, 1001, 1002, 1003, 1100, 1111, 1110, 1112).
        HBITMAP* const handles[] = {&m_hbmLinkInfo, &m_hbmSiteSurvey, &m_hbmProfile,  &m_hbmAdapter,
                                    &m_hbmWizard,   &m_hbmApConfig,   &m_hbmApStatus, &m_hbmApMacFilter};
        static_assert(sizeof handles / sizeof handles[0] == kMainWindowBackgroundCount &&
                          sizeof m_backgrounds / sizeof m_backgrounds[0] == kMainWindowBackgroundCount,
                      "one owner per background");
        for (size_t i = 0; i < kMainWindowBackgroundCount; ++i) {
            // The position alone ties an id to a member, so both lists must change together. Index
            // 5 pairs 1111 with m_hbmApConfig and index 6 pairs 1110 with m_hbmApStatus, which is
            // not numeric order.
            const UINT id = kMainWindowBackgroundIds[i];
            // A bitmap loaded ahead of time is taken over by m_backgrounds[i]; otherwise it is
            // loaded now. Either way the m_hbm member set below is only a borrowed copy of the
            // handle and must not be deleted.
            if (HBITMAP ahead = TakePrefetchedSkinBackground(id))
                m_backgrounds[i].Attach(ahead);
            else
                m_backgrounds[i].LoadBitmap(g_hKavloIMG, id);
            *handles[i] = static_cast<HBITMAP>(m_backgrounds[i].m_hObject);
        }
    }
    m_stcAbout.SetBitmaps(1044, 1046, g_hKavloIMG);
    m_stcHelp.SetBitmaps(1045, 1047, g_hKavloIMG);
    return TRUE;
}

void CKavloPageMainUIDlg::SetupSkin()
{
    const LOGFONTA footer = SkinFont("Arial", 13, FW_LIGHT);
    m_stcFooter.SetFont(0x4F4F4F, &footer);
    m_stcFooter.SetText(g_LangTable.IDS_LAB_COPYRIGHT);

    LOGFONTA tabFont = SkinFont("Arial", 15, FW_BOLD);
    for (CFingerStatic* tab : {&m_tabLinkInfo, &m_tabSiteSurvey, &m_tabProfile, &m_tabAdapter}) {
        tab->SetFont(&tabFont);
        // The link information tab starts as the active one, matching the page that both page sets
        // show first.
        tab->SetTextColor(tab == &m_tabLinkInfo ? kActiveTabColor : kTabColor);
    }
    SetWindowText(g_LangTable.IDS_KVA4410_NUSB_UTILITY);
    SetTabCaptions();

    if (g_bIsAdministrator == 1) {
        m_radioApMode.SetText(g_LangTable.IDS_AP_AP_MODE);
        m_radioStationMode.SetText(g_LangTable.IDS_AP_STATION_MODE);
        // COLORREF keeps red in the low byte, so 0x5E1B33 is red 0x33, green 0x1B, blue 0x5E.
        m_radioApMode.SetFont(0x5E1B33, &tabFont);
        m_radioStationMode.SetFont(0x5E1B33, &tabFont);
    } else {
        // Users without administrator rights never see the mode switch.
        m_radioApMode.SetDrawEnabled(FALSE);
        m_radioStationMode.SetDrawEnabled(FALSE);
    }
}

// Must follow every change of m_nMode, since the tabs are reused: the second and third lead to
// other pages in access-point mode and the fourth has none.
void CKavloPageMainUIDlg::SetTabCaptions()
{
    m_tabLinkInfo.SetText(g_LangTable.IDS_LAB_LINKINFO_BTN);
    if (m_nMode == 1) {
        m_tabSiteSurvey.SetText(g_LangTable.IDS_AP_CONFIGURATION);
        m_tabProfile.SetText(g_LangTable.IDS_AP_MAC_FILTER);
        m_tabAdapter.SetText("");
        // A disabled window gets no mouse input, so the blank tab cannot be clicked. The station
        // branch has to enable it again after a switch back.
        m_tabAdapter.EnableWindow(FALSE);
    } else {
        m_tabSiteSurvey.SetText(g_LangTable.IDS_LAB_SITESURVEY_BTN);
        m_tabProfile.SetText(g_LangTable.IDS_LAB_PROFILE_BTN);
        m_tabAdapter.SetText(g_LangTable.IDS_LAB_ADAPTER_BTN);
        m_tabAdapter.EnableWindow(TRUE);
    }
}

void CKavloPageMainUIDlg::RegisterInstance() { g_pMainUIDlg = this; }

void CKavloPageMainUIDlg::ApplyHideSoftApSwitch(bool hideAlways)
{
    char iniPath[kIniPathSize + 5];
    CopyIniPath(iniPath, g_strUIConfigIni);
    // The XP edition keeps the mode switch out of sight unless the file asks for it.
    const char* fallback = kXpEdition ? "1" : "";
    // With `hideAlways` the condition ends at once and the file is not read. `fallback` is the
    // text used when the file has no such entry.
    if (!hideAlways && !HideSoftApFromText(ReadIniString(iniPath, "UI Config", "HideSoftAP", fallback))) return;
    m_radioApMode.SetDrawEnabled(FALSE);
    m_radioStationMode.SetDrawEnabled(FALSE);
    // The captions are separate child windows, so stopping the radios from drawing does not remove
    // them; a caption that does not exist is skipped.
    for (int captionId : {kApRadioCaptionId, kStationRadioCaptionId})
        if (HWND caption = ::GetDlgItem(m_hWnd, captionId)) ::ShowWindow(caption, SW_HIDE);
}

void CKavloPageMainUIDlg::StartPageHost()
{
    // The frame control marks where pages go. Its screen rectangle is converted to this window's
    // client coordinates, both corners as two points in one call.
    RECT page = {};
    ::GetWindowRect(m_stcFrame.m_hWnd, &page);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&page), 2);
    if (m_pTabSerial) {
        // The global is cleared before the delete so that it never names a freed host.
        if (g_pTabSerial == m_pTabSerial) g_pTabSerial = nullptr;
        delete m_pTabSerial;
        m_pTabSerial = nullptr;
    }
    // Only one mode's pages are created afterwards, so the slots of the other mode stay null.
    // AnyPopupOpen, OnSiteSurveyDone and OnShowWindow rely on that to skip absent pages; a new
    // page slot must be reset here too.
    m_pProfileCtrlPage = nullptr;
    m_pProfilePage = nullptr;
    m_pSecurityConfirmPage = nullptr;
    m_pSecurityPeapPage = nullptr;
    m_pSecurityPskPage = nullptr;
    m_pSecuritySercaPage = nullptr;
    m_pSecuritySetOKPage = nullptr;
    m_pSecurityTlsPage = nullptr;
    m_pSecurityTtlsPage = nullptr;
    m_pSecurityTypePage = nullptr;
    m_pSecurityWepPage = nullptr;
    m_pSiteSurveyPage = nullptr;
    m_pWirelessSettingPage = nullptr;
    m_pWpsLinkStatusPage = nullptr;
    m_pWpsListViewPage = nullptr;
    m_pAdapterPage = nullptr;
    m_pWpsAuthenPage = nullptr;
    m_pLinkInfoPage = nullptr;
    m_pApConfigPage = nullptr;
    m_pApLinkInfoPage = nullptr;
    m_pApMacFilterPage = nullptr;
    m_pTabSerial = new CEditionPageHost;
    g_pTabSerial = m_pTabSerial;
    // The parent window and the page rectangle are set before the callers add the first page.
    m_pTabSerial->SetHost(this);
    m_pTabSerial->SetPageRect(page.left, page.top, page.right, page.bottom);
}

void CKavloPageMainUIDlg::CreateStationPages()
{
    // Without the skin library there are no page templates; returning before StartPageHost leaves
    // the present host untouched.
    if (!g_hKavloIMG) return;
    StartPageHost();
    CEditionPageHost& host = *m_pTabSerial;
    {
        // The skin's resource handle is in force only inside this block and is given up before a
        // page is shown.
        ScopedResourceHandle skin(g_hKavloIMG);
        AddSkinPage(host, m_pLinkInfoPage, RUNTIME_CLASS(CKavloPageLinkInfoDlg));
        AddSkinPage(host, m_pWpsAuthenPage, RUNTIME_CLASS(CKavloPageWpsAuthenDlg));
        AddSkinPage(host, m_pAdapterPage, RUNTIME_CLASS(CKavloPageAdapterDlg));
        AddSkinPage(host, m_pWpsListViewPage, RUNTIME_CLASS(CKavloPageWpsListViewDlg));
        AddSkinPage(host, m_pWpsLinkStatusPage, RUNTIME_CLASS(CKavloPageWpsLinkStatusDlg));
        AddSkinPage(host, m_pWirelessSettingPage, RUNTIME_CLASS(CKavloPageWirelessSettingDlg));
        AddSkinPage(host, m_pSiteSurveyPage, RUNTIME_CLASS(CKavloPageSiteSurveyDlg));
        AddSkinPage(host, m_pSecurityWepPage, RUNTIME_CLASS(CKavloPageSecurityWepDlg));
        AddSkinPage(host, m_pSecurityTypePage, RUNTIME_CLASS(CKavloPageSecurityTypeDlg));
        AddSkinPage(host, m_pSecurityTtlsPage, RUNTIME_CLASS(CKavloPageSecurityTtlsDlg));
        AddSkinPage(host, m_pSecurityTlsPage, RUNTIME_CLASS(CKavloPageSecurityTlsDlg));
        AddSkinPage(host, m_pSecuritySetOKPage, RUNTIME_CLASS(CKavloPageSecuritySetOKDlg));
        AddSkinPage(host, m_pSecuritySercaPage, RUNTIME_CLASS(CKavloPageSecuritySercaDlg));
        AddSkinPage(host, m_pSecurityPskPage, RUNTIME_CLASS(CKavloPageSecurityPskDlg));
        AddSkinPage(host, m_pSecurityPeapPage, RUNTIME_CLASS(CKavloPageSecurityPeapDlg));
        AddSkinPage(host, m_pProfilePage, RUNTIME_CLASS(CKavloPageProfileDlg));
        AddSkinPage(host, m_pSecurityConfirmPage, RUNTIME_CLASS(CKavloPageSecurityConfirmDlg));
        AddSkinPage(host, m_pProfileCtrlPage, RUNTIME_CLASS(CKavloPageProfileCtrlDlg));
    }
    // The link page is created before the profile page, so the list can be handed over only now.
    // It is a pointer into the profile page, valid only while that page exists; both belong to the
    // same host and are replaced together.
    if (m_pLinkInfoPage && m_pProfilePage) m_pLinkInfoPage->m_pProfileRows = &m_pProfilePage->m_rows;
    host.ShowPage(m_pLinkInfoPage);
}

void CKavloPageMainUIDlg::CreateApPages()
{
    if (!g_hKavloIMG) return;
    StartPageHost();
    CEditionPageHost& host = *m_pTabSerial;
    {
        ScopedResourceHandle skin(g_hKavloIMG);
        AddSkinPage(host, m_pApConfigPage, RUNTIME_CLASS(CKavloPageApConfigDlg));
        AddSkinPage(host, m_pApLinkInfoPage, RUNTIME_CLASS(CKavloPageApLinkInfoDlg));
        AddSkinPage(host, m_pApMacFilterPage, RUNTIME_CLASS(CKavloPageApMacFilter));
    }
    // The status page comes first although it is created second, because the first tab leads to it
    // in this mode.
    host.ShowPage(m_pApLinkInfoPage);
}

void CKavloPageMainUIDlg::StartModePages()
{
    // The checks follow m_nMode, so ReadApType has to have run before this.
    m_radioApMode.SetCheck(m_nMode == 1);
    m_radioStationMode.SetCheck(m_nMode == 0);
    BuildModePages();
    if (m_nMode == 1) {
        ApplyApModeNetworkSharing(1);
        SetBackground(m_hbmApStatus);
    } else {
        SetBackground(m_hbmLinkInfo);
    }
    g_pTabSerial = m_pTabSerial;
}

void CKavloPageMainUIDlg::BuildModePages()
{
    // The stored layout of each page set has its own file: a switch records or replays the
    // layout of the set it built (nothing in the main edition, which has no stored layouts).
    if (m_nMode == 1) {
        CreateApPages();
        ApplyDpiLayout(this, "_dpiFileSoftAP");
    } else {
        CreateStationPages();
        ApplyDpiLayout(this, "_dpiFileStation");
    }
}

void CKavloPageMainUIDlg::SetBackground(HBITMAP bitmap)
{
    // An early return here also skips the caption colouring below, which is why the tab handlers
    // call ColourTabs themselves.
    if (bitmap == GetBackground()) return;
    // m_bmpBackground only borrows its handle: it lets go of the old one before taking the next,
    // and a null `bitmap` leaves it empty.
    m_bmpBackground.Detach();
    if (bitmap) m_bmpBackground.Attach(bitmap);
    // The captions follow the tab the background draws as chosen: the wizard entered from the
    // site survey stands on the profile tab's dark face.
    if (CFingerStatic* chosen = TabChosenOn(bitmap)) ColourTabs(*chosen);
    // A hidden window needs no repaint request; it is painted when it is shown.
    if (m_hWnd && ::IsWindowVisible(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CFingerStatic* CKavloPageMainUIDlg::TabChosenOn(HBITMAP background)
{
    // A background that failed to load is null as well, so without this test a null argument could
    // match such an entry and pick a tab.
    if (!background) return nullptr;
    // Eight backgrounds share four tabs: the profile tab, for example, is the chosen one for the
    // profile list, the wizard and the access point's MAC filter.
    const std::pair<HBITMAP, CFingerStatic*> faces[] = {
        {m_hbmLinkInfo, &m_tabLinkInfo},   {m_hbmSiteSurvey, &m_tabSiteSurvey}, {m_hbmProfile, &m_tabProfile},
        {m_hbmWizard, &m_tabProfile},      {m_hbmAdapter, &m_tabAdapter},       {m_hbmApStatus, &m_tabLinkInfo},
        {m_hbmApConfig, &m_tabSiteSurvey}, {m_hbmApMacFilter, &m_tabProfile}};
    for (const auto& [face, tab] : faces)
        if (face == background) return tab;
    return nullptr;
}

void CKavloPageMainUIDlg::ColourTabs(CFingerStatic& active)
{
    // Tabs are compared by address and all four are set on each call, so exactly one ends up in
    // the active colour.
    for (CFingerStatic* tab : {&m_tabLinkInfo, &m_tabSiteSurvey, &m_tabProfile, &m_tabAdapter})
        tab->SetTextColor(tab == &active ? kActiveTabColor : kTabColor);
}

void CKavloPageMainUIDlg::OnLinkInfo()
{
    ColourTabs(m_tabLinkInfo);
    if (!m_pTabSerial) return;
    // The access-point branch returns before the host's history is cleared; only station pages go
    // through that step.
    if (m_nMode == 1) {
        m_pTabSerial->ShowPage(m_pApLinkInfoPage);
        SetBackground(m_hbmApStatus);
        return;
    }
    m_pTabSerial->ClearHistory();
    m_pTabSerial->ShowPage(m_pLinkInfoPage);
    SetBackground(m_hbmLinkInfo);
}

void CKavloPageMainUIDlg::OnSiteSurvey()
{
    ColourTabs(m_tabSiteSurvey);
    if (!m_pTabSerial) return;
    if (m_nMode == 1) {
        m_pTabSerial->ShowPage(m_pApConfigPage);
        SetBackground(m_hbmApConfig);
        return;
    }
    m_pTabSerial->ClearHistory();
    // The classic survey page is activated before the skin's own survey page is shown.
    ActivateClassicPage(kClassicSurveyPage);
    m_pTabSerial->ShowPage(m_pSiteSurveyPage);
    SetBackground(m_hbmSiteSurvey);
}

void CKavloPageMainUIDlg::OnProfile()
{
    ColourTabs(m_tabProfile);
    if (!m_pTabSerial) return;
    if (m_nMode == 1) {
        m_pTabSerial->ShowPage(m_pApMacFilterPage);
        SetBackground(m_hbmApMacFilter);
        return;
    }
    m_pTabSerial->ClearHistory();
    ActivateClassicPage(kClassicProfilePage);
    m_pTabSerial->ShowPage(m_pProfilePage);
    SetBackground(m_hbmProfile);
}

void CKavloPageMainUIDlg::OnAdapter()
{
    ColourTabs(m_tabAdapter);
    // m_pAdapterPage is null in access-point mode, so the handler has to leave before it reaches
    // ShowPage.
    if (!m_pTabSerial || m_nMode == 1) return;
    m_pTabSerial->ClearHistory();
    m_pTabSerial->ShowPage(m_pAdapterPage);
    SetBackground(m_hbmAdapter);
}

void CKavloPageMainUIDlg::OnApMode()
{
    // Keeps a second click from starting another switch while this one runs. SwitchMode enables
    // the window again when it refuses, otherwise the progress run does.
    EnableWindow(FALSE);
    SwitchMode(1);
    // Runs after the pages were rebuilt and picks page and background by the m_nMode now in force,
    // which need not be the mode asked for.
    OnLinkInfo();
    // Set from m_nMode and not from the button clicked, so after a refused switch the check goes
    // back to the mode still in use.
    m_radioApMode.SetCheck(m_nMode == 1);
    m_radioStationMode.SetCheck(m_nMode == 0);
}

void CKavloPageMainUIDlg::OnStationMode()
{
    // The same sequence as OnApMode in the other direction, with the same need to disable first
    // and to set the radios last.
    EnableWindow(FALSE);
    SwitchMode(0);
    OnLinkInfo();
    m_radioApMode.SetCheck(m_nMode == 1);
    m_radioStationMode.SetCheck(m_nMode == 0);
}

void CKavloPageMainUIDlg::SwitchMode(int mode)
{
    // The access point cannot run while the radio is off, nor a station link: the mode stays.
    if (mode == m_nMode || RefusedWhileRadioOff()) {
        EnableWindow(TRUE);
        return;
    }
    // The frame starts the switch and writes the new "nAPtype" before it returns.
    if (HWND frame = FrameWindow())
        ::SendMessageA(frame, WM_COMMAND, mode == 1 ? kFrameApModeCommand : kFrameStationModeCommand, 0);
    // The progress run enables the window again when it ends. The XP edition's progress window
    // shows its first text when the second is empty.
    const char* modeText = mode == 1 ? g_LangTable.IDS_KVA4410_INIT_AP_MODE : g_LangTable.IDS_KVA4410_INIT_STA_MODE;
    if constexpr (kXpEdition)
        ShowProgressRun(modeText, "", 6);
    else
        ShowProgressRun("KVA4410", modeText, 6);
    ReadApType();
    // A switch the frame refused leaves the registry's old mode: the pages stay as they are.
    if (kXpEdition && m_nMode != mode) return;
    // Outside the XP edition this is reached whatever the registry says: if mode 1 was asked for
    // and 0 is read back, the station pages are built anew.
    ShowModePages();
}

void CKavloPageMainUIDlg::ShowModePages()
{
    BuildModePages();
    // Called for both modes, unlike at start: leaving access-point mode has to pass 0, where
    // StartModePages only ever passes 1.
    ApplyApModeNetworkSharing(m_nMode == 1 ? 1 : 0);
    if constexpr (kXpEdition) {
        // The XP frame's switches decide which tabs the new mode offers.
        ReloadUIConfig();
        SetTabCaptions();
    } else {
        SetTabCaptions();
        ReloadUIConfig();
    }
}

void CKavloPageMainUIDlg::FollowStoredMode()
{
    // Saved first because ReadApType overwrites m_nMode.
    const int shown = m_nMode;
    ReadApType();
    // With the mode unchanged nothing is rebuilt, so the page the user is on stays as it is.
    if (m_nMode == shown) return;
    ShowModePages();
    OnLinkInfo();
    m_radioApMode.SetCheck(m_nMode == 1);
    m_radioStationMode.SetCheck(m_nMode == 0);
}

LRESULT CKavloPageMainUIDlg::OnSiteSurveyDone(WPARAM, LPARAM)
{
    if (m_nMode == 1) return 0;
    // Any of these may be null or hidden, which IsShown covers. The first visible one gets the
    // message and the search ends there.
    CWnd* candidates[] = {m_pSiteSurveyPage, m_pProfileCtrlPage, m_pWpsListViewPage};
    for (CWnd* page : candidates) {
        if (IsShown(page)) {
            // Sent, not posted: the page has finished with the message before this handler
            // returns.
            page->SendMessage(WM_SITESURVEY_DONE, 0, 0);
            break;
        }
    }
    return 0;
}

void CKavloPageMainUIDlg::OnHelp()
{
    // Matches by window title alone, whatever the window class. A window found this way is
    // restored and brought forward instead of opening the help a second time.
    if (HWND viewer = ::FindWindowA(nullptr, "KVA4410")) {
        ::ShowWindow(viewer, SW_SHOWNORMAL);
        ::BringWindowToTop(viewer);
        return;
    }
    const CString path = HelpFilePath(GetAppDirectory(), g_LangTable.IDS_HELP_FILE);
    // An empty path means there is no document to open, and the click does nothing.
    if (!path.IsEmpty()) OpenHelpDocument(m_hWnd, path);
}

void CKavloPageMainUIDlg::OnAbout()
{
    delete m_pAboutDlg;
    m_pAboutDlg = nullptr;
    {
        ScopedResourceHandle skin(g_hKavloIMG);
        // The pointer stays set for as long as DoModal runs, which is how AnyPopupOpen knows that
        // the box is open; it must be reset once the box ends.
        m_pAboutDlg = new CKavloPageAboutDlg(nullptr);
        m_pAboutDlg->DoModal();
    }
    delete m_pAboutDlg;
    m_pAboutDlg = nullptr;
}

void CKavloPageMainUIDlg::OnMore()
{
    HWND frame = FrameWindow();
    if (!frame) return;
    // Passes the opposite of the frame's present visibility, so each click toggles it.
    ShowClassicFrame(!::IsWindowVisible(frame));
}

bool CKavloPageMainUIDlg::AnyPopupOpen() const
{
    // The page pointers are tested first because neither page exists in access-point mode.
    return m_pAboutDlg || (m_pAdapterPage && m_pAdapterPage->AnyPopupOpen()) ||
           (m_pLinkInfoPage && m_pLinkInfoPage->m_pPopup);
}

void CKavloPageMainUIDlg::OnPaint()
{
    CPaintDC dc(this);
    // OnEraseBkgnd reports the background as erased without drawing, so this call has to supply
    // it.
    PaintSkinBackground(m_hWnd, dc.m_hDC, GetBackground());
    // Static, so the mark is made once per run of the program and not again for a window created
    // later.
    static bool painted = false;
    if (!painted) {
        painted = true;
        BenchMark("start: skin window first paint");
    }
}

void CKavloPageMainUIDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    // A page that stopped polling while the window was hidden to the tray polls again.
    if (show && m_pLinkInfoPage) m_pLinkInfoPage->ResumeOnScreen();
}

void CKavloPageMainUIDlg::OnDestroy()
{
    Default();
    // Destroys the pages while the host object itself lives on until the destructor deletes it.
    // The test covers a window that ends before any host was built.
    if (m_pTabSerial) m_pTabSerial->DestroyPages();
}
