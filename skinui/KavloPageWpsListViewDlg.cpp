/*
 * Shows the networks of a site survey that offer WPS and hands the selected one to the WPS session
 * pages. Showing the page starts a scan, which puts one placeholder row in the list until the
 * survey message arrives and replaces it with the matching networks. The list control gets only a
 * row count and asks for each cell's content through a message. The survey flag decides whether
 * those requests, and the Next button, see the placeholder or real networks.
 */
#include "skinui/KavloPageWpsListViewDlg.h"

#include <cstring>

#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/SkinListSetup.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageWpsAuthenDlg.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "station/WLanAvailableNetworkPage.h"

namespace {

// COLORREF keeps blue in the high byte, so this is red EA, green F5, blue F7.
constexpr COLORREF kConnectedRowColor = 0xF7F5EA;
constexpr int kColumnCount = 4;
constexpr int kLinkedIcon = 5;
constexpr int kNetworkIcon = 4;

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageWpsListViewDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageWpsListViewDlg, CSkinPage)
    ON_BN_CLICKED(kScanButton, OnScan)
    ON_BN_CLICKED(kNextButton, OnNext)
    ON_BN_CLICKED(kExitButton, OnExit)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(QLM_GETCELLINFO, OnGetCellInfo)
    ON_MESSAGE(WM_SITESURVEY_DONE, OnSiteSurveyDone)
END_MESSAGE_MAP()

void CKavloPageWpsListViewDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, kScanButton, m_btnScan);
    DDX_Control(dx, kNextButton, m_btnNext);
    DDX_Control(dx, kExitButton, m_btnExit);
    DDX_Control(dx, kList, m_list);
    DDX_Control(dx, kTitle, m_stcTitle);
}

void CKavloPageWpsListViewDlg::SetupSkin()
{
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_WPSLIST_TITLE);

    // The column shares add up to 1.00. The first column has no heading because its cells show
    // only an icon.
    SetUpSkinList(m_list, &m_images, {SkinListIcons::State, true, g_hKavloIMG},
                  {{"", 0.19}, {g_LangTable.IDS_VAL_SSID, 0.29}, {g_LangTable.IDS_AP_LAB_MACADDR, 0.52}});

    m_btnScan.SetBitmaps(1012, 1011, g_hKavloIMG, 0);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
}

void CKavloPageWpsListViewDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) {
        m_bSurveyDone = 0;
        OnScan();
    }
}

void CKavloPageWpsListViewDlg::OnScan()
{
    auto* survey = dynamic_cast<CWLanAvailableNetworkPage*>(ClassicPage(kClassicSurveyPage));
    if (survey) survey->OnSetActive();
    m_WpsNetworks.clear();
    // One blank entry gives the list a single row, which OnGetCellInfo fills with the searching
    // text while the survey flag is 0.
    m_WpsNetworks.push_back(NetworkListEntry());
    m_bSurveyDone = 0;
    RefreshList();
}

LRESULT CKavloPageWpsListViewDlg::OnSiteSurveyDone(WPARAM, LPARAM)
{
    // Set before the refresh, so that the cells it asks for come from the networks and not from
    // the searching text.
    m_bSurveyDone = 1;
    m_WpsNetworks.clear();
    // Rows are copied, so list positions count WPS networks only: with wps values 0, 1, 1 the
    // survey's second row becomes item 0 here.
    for (const NetworkListEntry& row : g_NetworkListEntries)
        if (row.wps != 0) m_WpsNetworks.push_back(row);
    RefreshList();
    return 0;
}

void CKavloPageWpsListViewDlg::RefreshList()
{
    // A refresh can be asked for before the list window exists; the networks are kept even then.
    if (!m_list.m_hWnd) return;
    m_list.ShowRowCount(m_WpsNetworks.size());
}

LRESULT CKavloPageWpsListViewDlg::OnGetCellInfo(WPARAM, LPARAM lParam)
{
    auto* cell = reinterpret_cast<CQuickListCellInfo*>(lParam);
    if (!cell) return 0;
    const int column = cell->m_nSubItem;
    // Tested before the row is looked up, because the placeholder entry holds no network to show.
    if (!m_bSurveyDone) {
        FillSearchingCell(*cell, g_LangTable.IDS_VAL_SEARCHING, kColumnCount);
        return 0;
    }
    // A request for a row outside the current networks leaves the cell as it came.
    if (cell->m_nItem < 0 || cell->m_nItem >= static_cast<int>(m_WpsNetworks.size())) return 0;
    const NetworkListEntry& row = m_WpsNetworks[static_cast<size_t>(cell->m_nItem)];
    cell->m_bBold = false;
    cell->m_bItalic = false;
    switch (column) {
    case 0:
        cell->m_strTooltip = "";
        cell->m_nImage = row.current == 1 ? kLinkedIcon : kNetworkIcon;
        cell->m_pImageList = m_images.GetSafeHandle();
        cell->m_bImageNoSelection = false;
        break;
    case 1:
        cell->m_strText = row.ssid;
        cell->m_strTooltip = row.ssid;
        break;
    case 2:
        cell->m_strText.Format("%02X:%02X:%02X:%02X:%02X:%02X", row.bssid[0], row.bssid[1], row.bssid[2],
                               row.bssid[3], row.bssid[4], row.bssid[5]);
        break;
    default:
        return 0;
    }
    if (row.current == 1) cell->m_crBack = kConnectedRowColor;
    // The selection stays visible while the list has no focus.
    cell->m_crSelBackNoFocus = ::GetSysColor(COLOR_HIGHLIGHT);
    return 0;
}

void CKavloPageWpsListViewDlg::OnNext()
{
    // The searching row stands for no network.
    if (!m_bSurveyDone) return;
    // Searching from -1 starts at the top and gives -1 when nothing is selected, which the next
    // test rejects.
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= static_cast<int>(m_WpsNetworks.size())) return;
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !main->m_pWpsLinkStatusPage || !g_pTabSerial) return;
    // This refers into m_WpsNetworks, which a scan or a survey result rebuilds, so both copies are
    // made before the question or the page change below.
    const NetworkListEntry& row = m_WpsNetworks[static_cast<size_t>(selected)];
    CKavloPageWpsLinkStatusDlg& status = *main->m_pWpsLinkStatusPage;
    // Zeroing first pads a short name: 5 characters leave 27 zero bytes. A name of 32 characters
    // fills the array and leaves no terminator, so readers must limit the length themselves.
    std::memset(status.m_szApSsid, 0, sizeof status.m_szApSsid);
    const int length = row.ssid.GetLength();
    std::memcpy(status.m_szApSsid, row.ssid.GetString(),
                static_cast<size_t>(length) < sizeof status.m_szApSsid ? static_cast<size_t>(length)
                                                                       : sizeof status.m_szApSsid);
    std::memcpy(status.m_abApBssid, row.bssid, sizeof status.m_abApBssid);

    if constexpr (kXpEdition) {
        // The XP edition has no access-point configuration run: only a PIN session starts here.
        if (status.m_nMode == CKavloPageWpsLinkStatusDlg::kModeApPin ||
            status.m_nMode == CKavloPageWpsLinkStatusDlg::kModeDevicePin)
            g_pTabSerial->ShowPage(main->m_pWpsLinkStatusPage);
        return;
    }
    if (status.m_nMode == CKavloPageWpsLinkStatusDlg::kModeApPin) {
        const int answer = ShowWarningMessageEx("Do you want to config this AP?", TRUE);
        // Cancel or 0 does not stop here: it falls through to the status page, still in
        // access-point PIN mode. Other answers lead to the authentication page instead.
        if (answer != IDCANCEL && answer != 0) {
            g_pTabSerial->ShowPage(main->m_pWpsAuthenPage);
            return;
        }
    }
    g_pTabSerial->ShowPage(main->m_pWpsLinkStatusPage);
}

void CKavloPageWpsListViewDlg::OnExit()
{
    if (CKavloPageMainUIDlg* main = MainUIDlg()) main->OnAdapter();
}
