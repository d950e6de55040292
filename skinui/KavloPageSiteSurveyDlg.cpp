/*
 * Lists the wireless networks found by a survey, shows the details of the clicked one and starts a
 * connection to it. StartSurvey activates the classic survey page and puts up a single placeholder
 * row; WM_SITESURVEY_DONE later replaces it with the found networks. m_bSurveyDone tells the two
 * states apart and keeps clicks, sorting and Connect from using the placeholder. The list stores
 * no cell contents: it asks OnGetCellInfo, which reads m_rows. Connect has the classic page build
 * a profile in the editor, then either saves it at once for an open network or enters the security
 * wizard.
 */
#include "skinui/KavloPageSiteSurveyDlg.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/BenchTiming.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ListRowOrder.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/RadioOffNotice.h"
#include "skinui/SecurityKindText.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"
#include "station/WLanAvailableNetworkPage.h"

namespace {

constexpr COLORREF kConnectedRowColor = 0xF7F5EA;
constexpr int kColumnCount = 4;

// The four network icons of bitmap 317, by privacy and network type; -1 for an unknown type.
int NetworkIcon(const NetworkListEntry& row)
{
    if (row.bssType != 0 && row.bssType != 1) return -1;
    // Type 1 is infrastructure and 0 is ad hoc, as in OnClickList. With privacy the icons are 1
    // and 3, without it 0 and 2, so a protected ad hoc network gets 3.
    if (row.privacy == 1) return row.bssType == 0 ? 3 : 1;
    return row.bssType == 0 ? 2 : 0;
}

CWLanAvailableNetworkPage* ClassicSurveyPage()
{
    // Gives null when the page is absent or of another class, so callers have to test the result.
    return dynamic_cast<CWLanAvailableNetworkPage*>(ClassicPage(kClassicSurveyPage));
}

} // namespace

// Turns the time into local hours, minutes and seconds without padding: five past nine and seven
// seconds gives "9:5:7". If the conversion fails, the initial values show as "-1:-1:-1".
CString FormatSurveyTime(int64_t secondsSince1970)
{
    int hour = -1, minute = -1, second = -1;
    const __time64_t time = secondsSince1970;
    struct tm local = {};
    if (_localtime64_s(&local, &time) == 0) {
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
    }
    CString text;
    text.Format("%d:%d:%d", hour, minute, second);
    return text;
}

// Finds the survey record that belongs to a list row, or -1. The hardware address is tried against
// all records before any name is compared, because several access points can share one name; only
// when no address matches does the first record with the same name win.
int FindSurveyRecordForRow(const SiteSurveyRecord* records, int count, const NetworkListEntry& row)
{
    if (!records) return -1;
    // Keeps a count larger than the record array from leading the loops past its end.
    count = std::min(count, static_cast<int>(kSurveyCapacity));
    for (int i = 0; i < count; ++i)
        if (std::memcmp(records[i].bssid, row.bssid, sizeof row.bssid) == 0) return i;
    for (int i = 0; i < count; ++i) {
        // The record's name may fill its field without a terminator. One extra zeroed byte makes
        // the copy a proper string.
        char ssid[sizeof records[i].ssid + 1] = {};
        std::memcpy(ssid, records[i].ssid, sizeof records[i].ssid);
        if (row.ssid == ssid) return i;
    }
    return -1;
}

IMPLEMENT_DYNCREATE(CKavloPageSiteSurveyDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSiteSurveyDlg, CSkinPage)
    ON_BN_CLICKED(1001, OnRescan)
    ON_BN_CLICKED(1002, OnConnect)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(QLM_GETCELLINFO, OnGetCellInfo)
    ON_MESSAGE(WM_SITESURVEY_DONE, OnSiteSurveyDone)
    ON_NOTIFY(NM_CLICK, 1000, OnClickList)
    ON_NOTIFY(LVN_COLUMNCLICK, 1000, OnColumnClick)
END_MESSAGE_MAP()

void CKavloPageSiteSurveyDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1001, m_btnRescan);
    DDX_Control(dx, 1002, m_btnConnect);
    DDX_Control(dx, 1000, m_list);
    DDX_Control(dx, 1014, m_stcListTitle);
    DDX_Control(dx, 1013, m_stcInfoTitle);
    for (int i = 0; i < kInfoCount; ++i) DDX_Control(dx, kFirstLabel + i, m_stcLabels[i]);
    for (int i = 0; i < kInfoCount; ++i) DDX_Control(dx, kFirstValue + i, m_stcValues[i]);
}

void CKavloPageSiteSurveyDlg::SetupSkin()
{
    const LOGFONTA value = WizardFont("Tahoma", -11, 300);
    for (CTransparentStatic& text : m_stcValues) text.SetFont(0x000000, &value);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcListTitle.SetFont(0xFFFFFF, &title);
    m_stcInfoTitle.SetFont(0x818181, &title);
    ClearValues();
    for (CTransparentStatic& text : m_stcValues) text.SetBkColor(0xF9F9F9);
    for (CTransparentStatic& text : m_stcLabels) text.SetBkColor(0xFBFBFB);
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic& text : m_stcLabels) text.SetFont(0x4F4F4F, &label);
    m_btnRescan.SetBitmaps(1012, 1011, g_hKavloIMG, 0);
    m_btnConnect.SetBitmaps(1010, 1009, g_hKavloIMG, 0);
    m_stcListTitle.SetText(g_LangTable.IDS_LAB_NETLIST_PAGE);
    m_stcInfoTitle.SetText(g_LangTable.IDS_LAB_SITEINFO_PAGE);
    // The order is fixed by OnClickList, which fills the values by number: 0 type, 1 channel, 2
    // security, 3 hardware address, 4 survey time.
    const CString* labels[kInfoCount] = {&g_LangTable.IDS_LAB_NETWORK_TYPE, &g_LangTable.IDS_LAB_CHANNEL,
                                         &g_LangTable.IDS_LAB_SECURITY, &g_LangTable.IDS_LAB_MACADDR,
                                         &g_LangTable.IDS_LAB_SURVEYTIME};
    for (int i = 0; i < kInfoCount; ++i) m_stcLabels[i].SetText(*labels[i]);
}

BOOL CKavloPageSiteSurveyDlg::OnInitDialog()
{
    // Has to come first: the list control used below is bound only by this call.
    CSkinPage::OnInitDialog(); // binds the controls, SetupSkin
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    m_list.EnableToolTips(TRUE);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
    if (HBITMAP icons = LoadModuleBitmap(g_hKavloIMG, 317)) {
        m_images.Create(45, 22, ILC_COLOR24 | ILC_MASK, 0, 32);
        // White becomes the transparent colour. The image list takes its own copy of the pixels,
        // so the loaded bitmap can be deleted right after.
        m_images.Add(icons, static_cast<COLORREF>(0xFFFFFF));
        ::DeleteObject(icons);
    }
    // The cells name the image list themselves; as the state list it reserves no icon space.
    m_list.SetImageList(&m_images, LVSIL_STATE);
    m_list.SetColumnNavigation(false);
    RECT bounds = {};
    m_list.GetWindowRect(&bounds);
    // Column widths are shares of the whole list width, cut to whole pixels. They add up to 0.975,
    // or 0.935 in the XP edition.
    const int width = bounds.right - bounds.left;
    m_list.InsertColumn(0, "", LVCFMT_CENTER, static_cast<int>(width * 0.165));
    m_list.InsertColumn(1, g_LangTable.IDS_VAL_SSID, LVCFMT_CENTER, static_cast<int>(width * 0.35));
    m_list.InsertColumn(2, g_LangTable.IDS_VAL_CHANNEL, LVCFMT_CENTER, static_cast<int>(width * 0.23));
    // The XP edition's narrower signal column leaves room for the list's scroll bar.
    constexpr double kSignalShare = kXpEdition ? 0.19 : 0.23;
    m_list.InsertColumn(3, g_LangTable.IDS_VAL_SIGNAL, LVCFMT_CENTER, static_cast<int>(width * kSignalShare));
    m_list.SetHeaderBitmap(316);
    return TRUE;
}

void CKavloPageSiteSurveyDlg::ClearValues()
{
    for (CTransparentStatic& text : m_stcValues) text.SetText("");
}

void CKavloPageSiteSurveyDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show) StartSurvey();
}

void CKavloPageSiteSurveyDlg::OnRescan()
{
    if (RefusedWhileRadioOff()) {
        ShowOneRow(true);
        return;
    }
    StartSurvey();
}

void CKavloPageSiteSurveyDlg::StartSurvey()
{
    if (IsRadioOff()) {
        ShowOneRow(true);
        return;
    }
    // The call only sets the survey going for this page; the rows are taken over later, in
    // OnSiteSurveyDone.
    if (CWLanAvailableNetworkPage* survey = ClassicSurveyPage()) survey->OnSetActive();
    ShowOneRow(false);
    // Marks when the survey was requested, not when its results came in. This is the time shown
    // for every row of that survey.
    m_tSurveyTime = _time64(nullptr);
}

// Puts the page into its waiting state, with the radio notice or the searching text as its only
// row. The empty entry exists just to give the list one item; OnGetCellInfo does not read it while
// m_bSurveyDone is 0.
void CKavloPageSiteSurveyDlg::ShowOneRow(bool radioOff)
{
    m_rows.clear();
    m_rows.push_back(NetworkListEntry());
    m_bSurveyDone = 0;
    m_bRadioOffRow = radioOff;
    ClearValues();
    RefreshList();
}

LRESULT CKavloPageSiteSurveyDlg::OnSiteSurveyDone(WPARAM, LPARAM)
{
    // A survey the radio went off under found nothing because of it.
    if (IsRadioOff()) {
        ShowOneRow(true);
        return 0;
    }
    m_bSurveyDone = 1;
    m_bRadioOffRow = false;
    // Sorting reorders these rows and not the global list. New results appear in the survey's own
    // order, since neither the last sorted column nor its direction is applied to them.
    m_rows = g_NetworkListEntries;
    RefreshList();
    return 0;
}

void CKavloPageSiteSurveyDlg::RefreshList()
{
    if (!m_list.m_hWnd) return;
    m_list.SendMessage(LVM_SETITEMCOUNT, m_rows.size(), 0);
    const int top = static_cast<int>(m_list.SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(m_list.SendMessage(LVM_GETCOUNTPERPAGE));
    // The count per page covers only rows that are fully visible, and the range includes its end,
    // so a row cut off at the bottom is redrawn too. With top 3 and 10 per page, rows 3 to 13 are
    // redrawn.
    m_list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(top), static_cast<LPARAM>(top + perPage));
}

CString CKavloPageSiteSurveyDlg::GetSecurityText(const NetworkListEntry& row) const
{
    return SecurityKindText(row.authText, row.cipherText, g_pSecurityNames);
}

// Answers the list's request for one cell by filling the structure it passes. Until a survey is
// done the text depends only on the two state flags; afterwards it comes from the row in m_rows,
// one column per call.
LRESULT CKavloPageSiteSurveyDlg::OnGetCellInfo(WPARAM, LPARAM lParam)
{
    auto* cell = reinterpret_cast<CQuickListCellInfo*>(lParam);
    if (!cell) return 0;
    UpdateData(TRUE);
    const int column = cell->m_nSubItem;
    if (!m_bSurveyDone) {
        // The searching row: no data behind it, and it never looks selected.
        cell->m_strTooltip = "";
        if (column == 0) cell->m_strText = "";
        if (column == 1) cell->m_strText = m_bRadioOffRow ? g_LangTable.IDS_SITESUR_RADIOOFF : g_LangTable.IDS_VAL_SEARCHING;
        if (column >= 0 && column < kColumnCount) cell->m_bNoSelection = true;
        return 0;
    }
    // An index outside m_rows leaves the cell as the list passed it in.
    if (cell->m_nItem < 0 || cell->m_nItem >= static_cast<int>(m_rows.size())) return 0;
    const NetworkListEntry& row = m_rows[static_cast<size_t>(cell->m_nItem)];
    cell->m_bBold = false;
    cell->m_bItalic = false;
    switch (column) {
    case 0:
        cell->m_strTooltip = "";
        cell->m_pImageList = m_images.GetSafeHandle();
        cell->m_nImage = NetworkIcon(row);
        cell->m_bImageNoSelection = false;
        break;
    case 1:
        cell->m_strText = row.ssid;
        cell->m_strTooltip = row.ssid;
        break;
    case 2:
        cell->m_strText = row.channelText;
        break;
    case 3:
        cell->m_strText.Format("%d%%", row.signal);
        break;
    default:
        return 0;
    }
    // Set for each of the four columns in turn, which colours the whole row of the current
    // network.
    if (row.current == 1) cell->m_crBack = kConnectedRowColor;
    // The selection stays visible while the list has no focus.
    cell->m_crSelBackNoFocus = ::GetSysColor(COLOR_HIGHLIGHT);
    return 0;
}

void CKavloPageSiteSurveyDlg::OnClickList(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (!m_bSurveyDone) return;
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    // A click on the empty part of the list removes the selection, so the details of the former
    // row are cleared as well.
    if (selected < 0) {
        ClearValues();
        return;
    }
    if (selected >= static_cast<int>(m_rows.size())) return;
    const NetworkListEntry& row = m_rows[static_cast<size_t>(selected)];
    m_stcValues[0].SetText(row.bssType == 1 ? g_LangTable.IDS_VAL_INFRA : g_LangTable.IDS_VAL_ADHOC);
    m_stcValues[1].SetText(row.channelText);
    m_stcValues[2].SetText(GetSecurityText(row));
    CString bssid;
    // Two digits per byte keep the address at a fixed width: a byte of 10 is written as 0A.
    bssid.Format("%02X:%02X:%02X:%02X:%02X:%02X", row.bssid[0], row.bssid[1], row.bssid[2], row.bssid[3],
                 row.bssid[4], row.bssid[5]);
    m_stcValues[3].SetText(bssid);
    m_stcValues[4].SetText(FormatSurveyTime(m_tSurveyTime));
}

void CKavloPageSiteSurveyDlg::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!m_bSurveyDone || m_rows.empty()) return;
    using Order = bool (*)(const NetworkListEntry&, const NetworkListEntry&);
    Order ascending = nullptr, descending = nullptr;
    switch (reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem) {
    case 1:
        ascending = LessBySsid;
        descending = GreaterBySsid;
        break;
    case 2:
        ascending = LessByChannel;
        descending = GreaterByChannel;
        break;
    case 3:
        ascending = LessBySignal;
        descending = GreaterBySignal;
        break;
    default:
        return; // the icon column neither sorts nor flips the direction
    }
    // Descending order has comparison functions of its own because std::sort needs a strict order;
    // negating the ascending one would call equal rows smaller than each other. One direction flag
    // serves all columns: if a click on the name sorts ascending, the next click on the signal
    // sorts descending.
    std::sort(m_rows.begin(), m_rows.end(), m_bSortAscending ? ascending : descending);
    m_bSortAscending = !m_bSortAscending;
    // The list keeps its selection by position: the same index now shows another network.
    RefreshList();
}

void CKavloPageSiteSurveyDlg::OnConnect()
{
    BenchMark("connect: Connect clicked");
    if (RefusedWhileRadioOff()) return;
    // While a scan runs the classic page builds no record, and the editor's previous one would
    // be stored under the hidden name and linked.
    if (!m_bSurveyDone || !IsIdle(ScanIdleEvent)) return;
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= static_cast<int>(m_rows.size())) return;
    // A copy, so that the values used below stay valid even if m_rows is replaced before the
    // method ends.
    const NetworkListEntry row = m_rows[static_cast<size_t>(selected)];
    if (AdHocNetworkBeyondProfiles(row, g_pSecurityNames)) {
        ShowWarningMessage(g_LangTable.IDS_MSG_ADHOC_SECURITY_UNSUPPORTED);
        return;
    }
    CWLanAvailableNetworkPage* survey = ClassicSurveyPage();
    CNetworkProperty* editor = WizardEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!survey || !editor || !main) return;
    // The index found in the records is used as an item position in the classic page's list, so
    // the two must be in the same order. The page's own row position would not do, because sorting
    // changes it.
    const int record = FindSurveyRecordForRow(survey->SurveyRecords(), survey->SurveyCount(), row);
    if (record < 0) return;
    survey->ListControl().SetItemState(record, LVIS_SELECTED, LVIS_SELECTED);
    survey->OnAddToProfile();
    // Written after OnAddToProfile, so that the hidden name is the one that stays in the editor.
    editor->m_NameEdit.SetWindowText(kHiddenProfileName);

    // Open means that both texts equal their table entries. Without a name table the network
    // counts as not open and goes through the wizard.
    const bool open = g_pSecurityNames && row.authText == g_pSecurityNames[0] && row.cipherText == g_pSecurityNames[8];
    if (open) {
        // Linked only when the editor stored it: a failed check leaves the page as it is.
        SaveAndLinkEditorProfile();
        return;
    }
    if (!g_pTabSerial) return;
    main->SetBackground(main->m_hbmWizard);
    // The history starts afresh with this page as its only entry, so Back on the type step returns
    // here and restores the survey background.
    g_pTabSerial->ClearHistory();
    g_pTabSerial->PushHistory(this);
    // The type step reads this flag when it chooses the step to follow, so it is set before that
    // step is shown.
    if (main->m_pProfilePage) main->m_pProfilePage->m_bAddMode = 1;
    g_pTabSerial->ShowPage(main->m_pSecurityTypePage);
}
