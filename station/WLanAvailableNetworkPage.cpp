/*
 * Scans for wireless networks, lists them and lets the user join one or make a profile from it.
 * OnRefresh starts a survey that reports back to the page's window with two messages, one to clear
 * the list and one to deliver the records; both carry a generation number, and a survey that is no
 * longer current is ignored. The records are copied, sorted and shown in the same order, so a row
 * number is also an index into m_SurveyBuffer, which the double-click and add handlers depend on.
 * The same pass rebuilds the shared network entries and refills the cache used when a survey
 * brings nothing new.
 */
#include "station/WLanAvailableNetworkPage.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/PropertyView.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "station/DefaultProfileLink.h"
#include "station/NetworkProperty.h"
#include "station/SiteSurveyThread.h"
#include "station/TextFormat.h"
#include "station/WLanProfilePage.h"

IMPLEMENT_DYNCREATE(CWLanAvailableNetworkPage, CPropertyViewPage)

SiteSurveyRecord SelectedSurveyRecord;
int g_nWirelessModeSelection = -1;

namespace {

constexpr char kSection[] = "WLanAvailableNetworkPage";

// A link being made, the interface busy or the adapter gone: no survey starts then.
bool AdapterBusy() { return g_bLinkThreadBusy || g_bUIBusy || bIsUnplug; }

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CWLanAvailableNetworkPage, CPropertyViewPage)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_SURVEY_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_SURVEY_ADD_TO_PROFILE, OnAddToProfile)
    ON_NOTIFY(NM_DBLCLK, IDC_SURVEY_LIST, OnNetworkDblClk)
    ON_BN_CLICKED(IDC_SURVEY_MODE_SET, OnSetWirelessMode)
    ON_MESSAGE(WM_SURVEY_BEGIN, OnSurveyBegin)
    ON_MESSAGE(WM_SURVEY_RESULTS, OnSurveyResults)
END_MESSAGE_MAP()

CWLanAvailableNetworkPage::CWLanAvailableNetworkPage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    // A code of -1 marks a table position with no wireless mode behind it.
    for (int& code : m_ModeTable) code = -1;
    std::memset(m_SurveyBuffer, 0, sizeof m_SurveyBuffer);
    std::memset(m_Cache, 0, sizeof m_Cache);
    // OnRefresh reads this flag as "a survey is running", so a new page begins with none.
    bDOSiteSurveyThread = 0;
}

CWLanAvailableNetworkPage::~CWLanAvailableNetworkPage()
{
    // A survey gets a short while to finish; then it is abandoned (it drops its own result
    // when its library call returns).
    if (!WaitForSiteSurveyIdle(100)) AbandonSiteSurvey();
}

// Attaches the list and combo members to their controls. Handlers that can run earlier, such as
// OnSize, test the member's m_hWnd before using it.
void CWLanAvailableNetworkPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SURVEY_LIST, m_List);
    DDX_Control(dx, IDC_SURVEY_MODE_COMBO, m_ModeCombo);
}

BOOL CWLanAvailableNetworkPage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    // Drops images left from an earlier creation of the dialog, so that Create starts from an
    // empty list.
    m_ImageList.DeleteImageList();
    m_ImageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 3);
    const HINSTANCE module = AfxGetResourceHandle();
    // The order fixes the image numbers: 0 is ad hoc, 1 infrastructure, 2 linked and 3 default.
    // OnSurveyResults picks 0 or 1 by number, so a new icon belongs at the end.
    for (int icon : {IDI_LIST_ADHOC, IDI_LIST_INFRASTRUCTURE, IDI_LIST_LINKED, IDI_LIST_DEFAULT})
        m_ImageList.AddIconResource(module, icon); // the loaded icon is freed once copied
    ImageList_SetOverlayImage(m_ImageList, 2, 1);
    ImageList_SetOverlayImage(m_ImageList, 3, 1);
    m_List.SetImageList(&m_ImageList, LVSIL_SMALL);

    // The order here is the column numbering OnSurveyResults writes to: channel is 1, encryption
    // 2, and so on to mode at 7. Moving an entry means changing the numbers there too.
    struct Column {
        const char *key, *text;
        int width, format;
    } static const kColumns[] = {
        {"SSID", "SSID", 135, LVCFMT_LEFT},
        {"Channel", "Channel", 70, LVCFMT_RIGHT},
        {"Encryption", "Encryption", 75, LVCFMT_LEFT},
        {"NetworkAuthentication", "Network Authentication", 150, LVCFMT_LEFT},
        {"Signal", "Signal", 50, LVCFMT_RIGHT},
        {"Type", "Type", 90, LVCFMT_LEFT},
        {"BSSID", "BSSID", 120, LVCFMT_LEFT},
        {"Mode", "Mode", 55, LVCFMT_LEFT},
    };
    int index = 0;
    for (const Column& c : kColumns) {
        // The XP edition names the first column after the mesh ID while a mesh role is active.
        const CString title = kXpEdition && index == 0 && g_bMeshActive
                                  ? ReadStringIni("WLanGeneralPage", "MeshID", "Mesh ID")
                                  : ReadStringIni(kSection, c.key, c.text);
        m_List.InsertColumn(index++, title, c.format, c.width);
    }
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);

    struct Label {
        int id;
        const char *key, *text;
    } static const kLabels[] = {
        {IDC_SURVEY_GROUP, "AvailableNetwork", "Available Network"},
        {IDC_SURVEY_REFRESH, "SITESURVEY_REFRESH", "Refresh"},
        {IDC_SURVEY_ADD_TO_PROFILE, "SITESURVEY_ADD_TO_PROFILE", "Add to Profile"},
        {IDC_SURVEY_NOTE_GROUP, "Note", "Note"},
        {IDC_SURVEY_NOTE_TEXT, "Note_TEXT", "Double click on item to join/create profile."},
    };
    for (const Label& l : kLabels) SetDlgItemText(l.id, ReadStringIni(kSection, l.key, l.text));
    LoadSurveyTexts();
    // With no cached rows, a first survey that brings nothing new shows an empty list.
    m_nCachedCount = 0;

    // The note and the wireless-mode controls exclude each other: one set is shown and the other
    // hidden, depending on this switch.
    const bool modes = g_bWlanModeTo90 != 0;
    for (int id : {IDC_SURVEY_NOTE_GROUP, IDC_SURVEY_NOTE_TEXT})
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, modes ? SW_HIDE : SW_SHOW);
    for (int id : {IDC_SURVEY_MODE_GROUP, IDC_SURVEY_MODE_LABEL, IDC_SURVEY_MODE_COMBO, IDC_SURVEY_MODE_SET})
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, modes ? SW_SHOW : SW_HIDE);
    // A survey asked for before the page had its window starts now, unless the adapter is
    // busy now.
    if (m_bRefreshAskedEarly) {
        // Cleared before the busy test, so a request that meets a busy adapter is dropped, not
        // kept for later.
        m_bRefreshAskedEarly = false;
        if (!AdapterBusy()) OnRefresh();
    }
    return TRUE;
}

// Each activation starts a new survey, and refills the mode list where that is in use. A busy
// adapter skips both, but TRUE is still returned so that the page change goes through.
BOOL CWLanAvailableNetworkPage::OnSetActive()
{
    if (AdapterBusy()) return TRUE;
    if (g_bWlanModeTo90) FillWirelessModes();
    OnRefresh();
    return TRUE;
}

void CWLanAvailableNetworkPage::OnRefresh()
{
    // The survey reports to this page's window. Asked before the page has one (the XP
    // edition shows its skinned window before the adapter start makes the station pages), the
    // survey starts as soon as the window is made; else the skinned list would wait for it
    // until the user asked again.
    if (!m_hWnd) {
        m_bRefreshAskedEarly = true;
        return;
    }
    // A request made while a survey runs is swallowed, so repeated clicks do not pile up scans.
    // Only an overdue survey gives way to a new one.
    if (bDOSiteSurveyThread) {
        if (!IsSiteSurveyOverdue()) return;
        // The scan hangs in the library: it is left to return on its own, and a new one starts.
        AbandonSiteSurvey();
    }
    if (!IsIdle(ScanIdleEvent)) return;
    StartSiteSurvey(m_hWnd);
}

LRESULT CWLanAvailableNetworkPage::OnSurveyBegin(WPARAM generation, LPARAM)
{
    // A message from an abandoned survey can still be waiting in the queue. It is answered with 0
    // and must not clear the list of its successor.
    if (!IsCurrentSurvey(static_cast<LONG>(generation)) || !m_List.m_hWnd) return 0;
    m_List.DeleteAllItems();
    // Item -1 takes the hot mark off the row that was linked in the previous list.
    m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(-1));
    m_List.InsertItem(0, g_SurveyTexts.waitForSearching, -1);
    return 1;
}

LRESULT CWLanAvailableNetworkPage::OnSurveyResults(WPARAM generation, LPARAM param)
{
    // The records are copied into the page's own buffer below, so nothing here refers to the
    // sender's memory after the return.
    const auto* results = reinterpret_cast<const SurveyResults*>(param);
    if (!results || !IsCurrentSurvey(static_cast<LONG>(generation)) || !m_List.m_hWnd) return 0;
    // The count is limited before it sizes the copy into the fixed buffer.
    int count = ClampSurveyCount(results->count);
    std::memcpy(m_SurveyBuffer, results->records, sizeof(SiteSurveyRecord) * static_cast<size_t>(count));
    m_List.DeleteAllItems();
    // Nothing new from the library: its last results are the cached ones. With the radio off
    // there are none to show.
    if (!results->newResults && !g_bHwRadioOff && !g_bRadioOff) {
        std::memcpy(m_SurveyBuffer, m_Cache, sizeof m_SurveyBuffer);
        count = m_nCachedCount;
    }
    m_nSurveyCount = count;
    // The sort takes the first and last index, both included: five records give 0 to 4. Fewer than
    // two need no sorting, and zero would give a last index of -1.
    if (count >= 2) SortSurveyList(m_SurveyBuffer, 0, count - 1);

    int state = 0, type = 0;
    char ssid[64] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    if (kXpEdition && g_bMeshActive) {
        // The mesh link is found by the mesh ID in use.
        std::memset(ssid, 0, sizeof ssid);
        ZX_GetMeshID(ssid);
    }
    // Both library calls above fill this buffer, so the end is set here before it is read as a
    // string.
    ssid[sizeof ssid - 1] = '\0';
    // Searched only after the sort, because the result is compared with row numbers of the sorted
    // buffer. A result that matches no row leaves the list without a mark.
    const int linked = FindLinkedSurveyRecord(m_SurveyBuffer, count, type, ssid, bssid, false);

    g_NetworkListEntries.clear();
    // Position in g_NetworkListEntries, which can differ from the row because nameless networks
    // get no entry. With rows "", "A" and "B" and "B" linked, the row is 2 but the entry is 1.
    int linkedEntry = -1;
    m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(-1));
    for (int k = 0; k < count; ++k) {
        const SiteSurveyRecord& r = m_SurveyBuffer[k];
        const CString name = SurveySsid(r);
        m_List.InsertItem(k, name, r.bssType ? 1 : 0);
        if (k == linked) {
            // Draws the overlay image over the row's own icon; the mask limits the change to the
            // overlay bits.
            m_List.SetItemState(k, INDEXTOOVERLAYMASK(1), LVIS_OVERLAYMASK);
            m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(k));
        }
        // A nameless network keeps its row, so that row and record numbers stay equal, but its
        // other columns stay blank and it is left out of the shared entries.
        if (name.IsEmpty()) continue;
        CString text;
        text.Format("%d", r.channel);
        m_List.SetItemText(k, 1, text);
        CString encryption, authentication;
        SurveySecurityColumns(r, g_SurveyTexts, encryption, authentication);
        m_List.SetItemText(k, 2, encryption);
        m_List.SetItemText(k, 3, authentication);
        text.Format("%d%%", r.signal);
        m_List.SetItemText(k, 4, text);
        m_List.SetItemText(k, 5, SurveyTypeText(r.bssType, g_bMeshActive != 0, g_SurveyTexts));
        char mac[32] = {};
        MacToString(r.bssid, mac);
        m_List.SetItemText(k, 6, mac);
        m_List.SetItemText(k, 7, SurveyPhyText(r.phyType));
        // Taken before the push, when the current size is the index the new entry will get.
        if (k == linked) linkedEntry = static_cast<int>(g_NetworkListEntries.size());
        g_NetworkListEntries.push_back(MakeNetworkListEntry(r, g_pSecurityNames));
    }
    if (linkedEntry >= 0) g_NetworkListEntries[static_cast<size_t>(linkedEntry)].current = 1;
    // Saved after sorting, so cached rows come back in list order. Whatever was shown, even an
    // empty list, replaces the cache.
    std::memcpy(m_Cache, m_SurveyBuffer, sizeof m_Cache);
    m_nCachedCount = count;
    return 1;
}

int CWLanAvailableNetworkPage::SelectedRow() const
{
    if (!m_List.m_hWnd) return -1;
    const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    // Nothing selected already gives -1. A row without a record gives -1 too: with five records,
    // row 5 is refused.
    return row < m_nSurveyCount ? row : -1;
}

void CWLanAvailableNetworkPage::OnNetworkDblClk(NMHDR*, LRESULT* result)
{
    *result = 0;
    // While this flag is set a double-click does nothing; RefreshButtons hides the add button and
    // the note in the same state.
    if (bWZCSVCRunning) return;
    const int row = SelectedRow();
    if (row < 0) {
        ShowProfileMessage(MainWindow(), ReadStringIni("MessageBox", "Msg3_Value", "No wireless network is selected!"),
                           ReadStringIni("MessageBox", "Msg3_Title", "Wireless configuration"), MB_ICONERROR);
        return;
    }
    // A copy, so a survey that refills the buffer later does not change the choice. It is set
    // before the profile page is asked, since that page matches profiles against it.
    SelectedSurveyRecord = m_SurveyBuffer[row];
    CWLanProfilePage* profiles = g_pStationProfilePage;
    if (!profiles) return;
    const CString ssid = SurveySsid(SelectedSurveyRecord);
    const bool infrastructure = SelectedSurveyRecord.bssType != 0;
    // No matching profile yet: the double-click acts like the add button and opens the editor
    // instead of joining.
    if (profiles->CountMatchingProfiles(ssid, infrastructure, nullptr) == 0) {
        OnAddToProfile();
        return;
    }
    // The warning applies only to a network without privacy. Any answer but OK ends here, before
    // the tab changes or a join starts.
    if (!SelectedSurveyRecord.privacy) {
        CString text;
        text.Format(
            "%s \" %s \". \n %s",
            ReadStringIni("MessageBox", "Msg4_Value1", "You are connecting to the unsecured network").GetString(),
            ssid.GetString(),
            ReadStringIni("MessageBox", "Msg4_Value2",
                          "Information sent over this network is not encrypted and might be visible to other "
                          "people.")
                .GetString());
        const CString caption = ReadStringIni("MessageBox", "Msg4_Title", "Unsecured network");
        if (KvaMessageBox(MainWindow(), text, caption, MB_TOPMOST | MB_ICONINFORMATION | MB_OKCANCEL) != IDOK) return;
    }
    // In access point mode the tab stays as it is, but the join below still runs.
    if (!IsAccessPointMode(g_nOpMode)) SelectSetViewTab(kStationSetViewIndex, 1);
    profiles->JoinMatchingProfile(ssid, infrastructure);
}

void CWLanAvailableNetworkPage::OnAddToProfile()
{
    // Tested here because both the button and a double-click come this way. The selection is then
    // read again, so the handler needs nothing from its caller.
    if (!IsIdle(ScanIdleEvent)) return;
    const int row = SelectedRow();
    if (row < 0) return;
    ProfileRecord record;
    BuildProfileFromSurvey(m_SurveyBuffer[row], &record);
    CNetworkProperty* editor = g_pStationEditorPage;
    if (!editor) return;
    editor->LoadProfile(&record, FALSE, TRUE, TRUE);
    // The editor is brought to the front only after the record has been loaded into it.
    if (CPropertyView* view = editor->GetOwnerView()) view->SetActivePage(editor);
}

void CWLanAvailableNetworkPage::RefreshButtons()
{
    // While the adapter is busy, gone or not yet initialised, the controls keep their present
    // visibility.
    if (g_bLinkThreadBusy || g_bUIBusy || bIsUnplug || !bProtocolDriverInitialized) return;
    for (int id : {IDC_SURVEY_ADD_TO_PROFILE, IDC_SURVEY_NOTE_TEXT})
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, bWZCSVCRunning ? SW_HIDE : SW_SHOW);
}

void CWLanAvailableNetworkPage::FillWirelessModes()
{
    if (!m_ModeCombo.m_hWnd) return;
    const int current = ZX_GetWirelessMode();
    const int supported = ZX_GetSupportedWirelessMode();
    m_ModeCombo.ResetContent();
    for (int& code : m_ModeTable) code = -1;
    std::vector<WirelessModeEntry> entries;
    const int selection = BuildWirelessModeEntries(supported, current, entries);
    // Combo position and table index must stay equal, because OnSetWirelessMode looks up the code
    // by the selected position. Entries beyond the table are left out of both.
    for (size_t k = 0; k < entries.size() && k < kWirelessModeTableSize; ++k) {
        m_ModeCombo.AddString(entries[k].text);
        m_ModeTable[k] = entries[k].code;
    }
    // Remembered so that OnSetWirelessMode can tell a real change from setting the same mode
    // again.
    g_nWirelessModeSelection = selection;
    m_ModeCombo.SetCurSel(selection);
}

void CWLanAvailableNetworkPage::OnSetWirelessMode()
{
    if (!g_bWlanModeTo90 || m_ModeCombo.GetCount() <= 1) return;
    const int selected = m_ModeCombo.GetCurSel();
    // Also catches the -1 a combo returns when nothing is selected, before it is used as an index.
    if (selected < 0 || selected >= kWirelessModeTableSize) return;
    bool changed = false;
    if (selected != g_nWirelessModeSelection) {
        g_nWirelessModeSelection = selected;
        changed = true;
    }
    const int code = m_ModeTable[g_nWirelessModeSelection];
    int flags[5];
    if (!WirelessModeFlags(code, flags)) return;
    ZX_EnableWirelessMode(flags[0], flags[1], flags[2], flags[3], flags[4]);
    ZX_SetWirelessMode(code);
    DbgLogNumber("ZX_SetWirelessMode(mode)", code);
    ZX_SetAdhocDefaultWirelessMode(code);
    // Setting the same mode again still programs the library, but only a changed mode is worth a
    // new link and scan.
    if (changed) {
        UILinkDefaultProfile();
        ZX_Rescan();
    }
}

void CWLanAvailableNetworkPage::OnSize(UINT, int cx, int cy)
{
    // The size message can arrive before the list is attached; the layout is also left alone where
    // the wireless-mode controls are in use.
    if (g_bWlanModeTo90 || !m_List.m_hWnd) return;
    // Gives the control's rectangle in the page's client coordinates, which SetWindowPos expects
    // for child windows, or null when the dialog has no such control.
    auto place = [this](int id, RECT& r) {
        HWND control = ::GetDlgItem(m_hWnd, id);
        if (!control) return HWND(nullptr);
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return control;
    };
    // The margins are the reference screen's pixels (dialog base units of 6 x 13), in proportion
    // to the page's own units where its dialogs are laid out at another DPI.
    RECT units = {0, 0, 4, 8};
    // Mapping 4 by 8 dialog units yields the base units themselves. At 6 x 13 the margins stay as
    // written; at 8 x 16, across(20) is 27 and down(102) is 126.
    MapDialogRect(&units);
    const auto across = [&units](int pixels) { return ::MulDiv(pixels, units.right, 6); };
    const auto down = [&units](int pixels) { return ::MulDiv(pixels, units.bottom, 13); };
    RECT r;
    // Only the size changes. In reference pixels a page 600 wide with the list at 10 gives a width
    // of 570, leaving 20 free on the right, and the list ends 102 above the bottom.
    if (HWND list = place(IDC_SURVEY_LIST, r))
        ::SetWindowPos(list, nullptr, 0, 0, cx - across(20) - r.left, cy - down(102) - r.top,
                       SWP_NOMOVE | SWP_NOZORDER);
    // The buttons start 92 above the bottom, 10 below the list's end, and are 28 high, so they end
    // at 64, clear of the note group that starts at 54.
    for (int id : {IDC_SURVEY_REFRESH, IDC_SURVEY_ADD_TO_PROFILE})
        if (HWND button = place(id, r))
            ::SetWindowPos(button, nullptr, r.left, cy - down(92), r.right - r.left, down(28), SWP_NOZORDER);
    // The text runs from 34 to 18 above the bottom, inside the group's span of 54 to 10. These
    // offsets belong together: change one and the others need checking.
    if (HWND note = place(IDC_SURVEY_NOTE_TEXT, r))
        ::SetWindowPos(note, nullptr, r.left, cy - down(34), r.right - r.left, down(16), SWP_NOZORDER);
    if (HWND group = place(IDC_SURVEY_NOTE_GROUP, r))
        ::SetWindowPos(group, nullptr, r.left, cy - down(54), r.right - r.left, down(44), SWP_NOZORDER);
}
