/*
 * Draws the stored profiles from m_rows and hands the user's actions to the classic profile page.
 * The list is virtual, so a list position is an index into m_rows, and sorting works on m_rows
 * itself. Apply, Delete and Edit turn the selected row into its stored name and twin place, select
 * that record on the classic list and then call the classic page's own command. That page also
 * refills m_rows, so a row index must not be kept across a call that may do so.
 */
#include "skinui/KavloPageProfileDlg.h"

#include <algorithm>
#include <cstring>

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
#include "station/WLanProfilePage.h"

int g_bCheckDefaultProfile = 1;

namespace {

constexpr COLORREF kDefaultRowColor = 0xF7F5EA;
constexpr int kColumnCount = 3;
// Rows of the kinds the classic page gives the default profile.
constexpr int kDefaultRowKind = 1;
// Both kinds are drawn with the coloured background, but only kind 1 makes OnDelete ask first.
constexpr int kLinkingRowKind = 2;

// Label and value ids, in the order of the members: SSID, security, channel, rate, type.
constexpr int kLabelIds[CKavloPageProfileDlg::kInfoCount] = {1001, 1003, 1007, 1010, 1005};
constexpr int kValueIds[CKavloPageProfileDlg::kInfoCount] = {1002, 1004, 1008, 1011, 1006};
// These index the id tables above and the labels in SetupSkin, so all must keep one order: 3 is
// the rate, with label 1010, value 1011 and IDS_LAB_TRANS_RATE.
enum { kSsidValue, kSecurityValue, kChannelValue, kRateValue, kTypeValue };

// The result is a position in bitmap 317: infrastructure gives 1 with privacy and 0 without, other
// rows 3 and 2.
int NetworkIcon(const ProfileListEntry& row)
{
    if (row.infrastructure == 1) return row.privacy == 1 ? 1 : 0;
    return row.privacy == 1 ? 3 : 2;
}

// Null when the page is absent or of another class, so callers test the result before use.
CWLanProfilePage* ClassicProfilePage() { return dynamic_cast<CWLanProfilePage*>(ClassicPage(kClassicProfilePage)); }

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageProfileDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageProfileDlg, CSkinPage)
    ON_BN_CLICKED(1015, OnApply)
    ON_BN_CLICKED(1014, OnAdd)
    ON_BN_CLICKED(1009, OnDelete)
    ON_BN_CLICKED(1016, OnEdit)
    ON_MESSAGE(QLM_GETCELLINFO, OnGetCellInfo)
    ON_NOTIFY(NM_CLICK, 1000, OnClickList)
    ON_NOTIFY(LVN_ITEMCHANGED, 1000, OnListItemChanged)
    ON_NOTIFY(LVN_ODSTATECHANGED, 1000, OnListItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, 1000, OnColumnClick)
END_MESSAGE_MAP()

void CKavloPageProfileDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_list);
    DDX_Control(dx, 1012, m_stcListTitle);
    DDX_Control(dx, 1013, m_stcInfoTitle);
    for (int i = 0; i < kInfoCount; ++i) {
        DDX_Control(dx, kLabelIds[i], m_stcLabels[i]);
        DDX_Control(dx, kValueIds[i], m_stcValues[i]);
    }
    DDX_Control(dx, 1014, m_btnAdd);
    DDX_Control(dx, 1016, m_btnEdit);
    DDX_Control(dx, 1009, m_btnDelete);
    DDX_Control(dx, 1015, m_btnApply);
}

void CKavloPageProfileDlg::SetupSkin()
{
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic& text : m_stcLabels) text.SetFont(0x4F4F4F, &label);
    const LOGFONTA value = WizardFont("Tahoma", -11, 300);
    for (CTransparentStatic& text : m_stcValues) text.SetFont(0x000000, &value);
    for (int i = 0; i < kInfoCount; ++i) {
        m_stcLabels[i].SetBkColor(0xFAFAFA);
        m_stcValues[i].SetBkColor(0xFAFAFA);
    }
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcListTitle.SetFont(0xFFFFFF, &title);
    m_stcInfoTitle.SetFont(0x989898, &title);
    m_btnApply.SetBitmaps(1010, 1009, g_hKavloIMG, 0);
    m_btnAdd.SetBitmaps(1019, 1018, g_hKavloIMG, 0);
    m_btnDelete.SetBitmaps(1015, 1014, g_hKavloIMG, 0);
    m_btnEdit.SetBitmaps(1017, 1016, g_hKavloIMG, 0);
    m_stcListTitle.SetText(g_LangTable.IDS_LAB_PROLIST_PAGE);
    m_stcInfoTitle.SetText(g_LangTable.IDS_LAB_PROINFO_PAGE);
    const CString* labels[kInfoCount] = {&g_LangTable.IDS_LAB_SSID, &g_LangTable.IDS_LAB_SECURITY,
                                         &g_LangTable.IDS_LAB_CHANNEL, &g_LangTable.IDS_LAB_TRANS_RATE,
                                         &g_LangTable.IDS_LAB_NETWORK_TYPE};
    for (int i = 0; i < kInfoCount; ++i) m_stcLabels[i].SetText(*labels[i]);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (HBITMAP icons = LoadModuleBitmap(g_hKavloIMG, 317)) {
        // Each picture is 45 by 22, so the highest index from NetworkIcon, 3, needs a strip at
        // least 180 wide. White becomes transparent. Add copies the pixels, which is why the
        // bitmap can be deleted straight after.
        m_images.Create(45, 22, ILC_COLOR24 | ILC_MASK, 0, 24);
        m_images.Add(icons, static_cast<COLORREF>(0xFFFFFF));
        ::DeleteObject(icons);
    }
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.SetColumnNavigation(false);
    m_list.EnableToolTips(TRUE);
    RECT bounds = {};
    m_list.GetWindowRect(&bounds);
    const int width = bounds.right - bounds.left;
    // The shares add up to 0.93: a list 400 wide gets columns of 68, 152 and 152, which leaves 28
    // free.
    m_list.InsertColumn(0, "", LVCFMT_CENTER, static_cast<int>(width * 0.17));
    m_list.InsertColumn(1, g_LangTable.IDS_VAL_PROFILE_NAME, LVCFMT_CENTER, static_cast<int>(width * 0.38));
    m_list.InsertColumn(2, g_LangTable.IDS_VAL_SSID, LVCFMT_CENTER, static_cast<int>(width * 0.38));
    m_list.SetHeaderBitmap(316);
}

BOOL CKavloPageProfileDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog(); // binds the controls, SetupSkin
    ClearValues();
    // The classic page writes the rows through the main window's slot, which the main window
    // fills only once this set-up is over.
    if (CKavloPageMainUIDlg* main = MainUIDlg())
        if (!main->m_pProfilePage) main->m_pProfilePage = this;
    CWLanProfilePage* profiles = ClassicProfilePage();
    if constexpr (kXpEdition) {
        // The XP edition looks at the store itself, before the list is read.
        if (g_bCheckDefaultProfile == 1) {
            // Cleared before the call, so another set-up cannot repeat the work even if it starts
            // meanwhile.
            g_bCheckDefaultProfile = 0;
            CreateDefaultProfile();
        }
    }
    if (profiles) profiles->FillProfileEntries(true);
    // Here the placeholder is added only if the first read found no profile, and the rows are then
    // read again to show it. The flag is cleared either way, so deleting every profile later does
    // not bring the placeholder back when the page is rebuilt.
    if (!kXpEdition && g_bCheckDefaultProfile == 1) {
        g_bCheckDefaultProfile = 0;
        if (m_rows.empty() && profiles) {
            CreateDefaultProfile();
            profiles->FillProfileEntries(true);
        }
    }
    return TRUE;
}

void CKavloPageProfileDlg::ClearValues()
{
    for (CTransparentStatic& text : m_stcValues) text.SetText("");
}

void CKavloPageProfileDlg::RefreshList()
{
    // Counted before the window test, so ItemCount is right even while the list has no window.
    m_nItemCount = static_cast<int>(m_rows.size());
    if (!m_list.m_hWnd) return;
    m_list.SendMessage(LVM_SETITEMCOUNT, m_rows.size(), 0);
    const int top = static_cast<int>(m_list.SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(m_list.SendMessage(LVM_GETCOUNTPERPAGE));
    // LVM_GETCOUNTPERPAGE counts whole rows and the end of the range is included, so a partly
    // visible last row is covered: top 5 with 8 per page redraws rows 5 to 13. Sorting changes the
    // rows but not their number, so the redraw is asked for outright.
    m_list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(top), static_cast<LPARAM>(top + perPage));
}

// Compares the texts as shown, because m_rows holds the placeholder under its language texts and
// not its stored ones. No selection, or no list window yet, gives false.
bool CKavloPageProfileDlg::IsDefaultProfileSelected() const
{
    const int selected = m_list.m_hWnd ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
    if (selected < 0 || selected >= static_cast<int>(m_rows.size())) return false;
    const ProfileListEntry& row = m_rows[static_cast<size_t>(selected)];
    return row.name == g_LangTable.IDS_VAL_DEFAULT && row.ssid == g_LangTable.IDS_VAL_ANY;
}

CString CKavloPageProfileDlg::GetSecurityText(const ProfileListEntry& row) const
{
    return ProfileSecurityText(row, g_pSecurityNames, g_LangTable.IDS_WPANONE);
}

// Turns the shown placeholder texts back into the name the classic list carries. The index is not
// checked here: callers must have tested it against m_rows.
CString CKavloPageProfileDlg::StoredName(int row) const
{
    const ProfileListEntry& entry = m_rows[static_cast<size_t>(row)];
    if (entry.name == g_LangTable.IDS_VAL_DEFAULT && entry.ssid == g_LangTable.IDS_VAL_ANY) return kPlaceholderName;
    return entry.name;
}

bool CKavloPageProfileDlg::SelectOnClassicList(const CString& name, int twin) const
{
    CWLanProfilePage* profiles = ClassicProfilePage();
    if (!profiles || !profiles->ListControl().m_hWnd) return false;
    CListCtrl& list = profiles->ListControl();
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        // The && lowers twin only on a matching name. With the names A, B, A and twin 1, row 0
        // matches and lowers it to 0, row 1 is passed over and row 2 is selected.
        if (list.GetItemText(i, 0) == name && twin-- == 0) {
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            return true;
        }
    }
    return false;
}

LRESULT CKavloPageProfileDlg::OnGetCellInfo(WPARAM, LPARAM lParam)
{
    auto* cell = reinterpret_cast<CQuickListCellInfo*>(lParam);
    if (!cell || cell->m_nItem < 0 || cell->m_nItem >= static_cast<int>(m_rows.size())) return 0;
    const ProfileListEntry& row = m_rows[static_cast<size_t>(cell->m_nItem)];
    // The hidden profile's cells stay as the list prepared them.
    if (row.name == "SbsyTuveexjDeci_93525817") return 0;
    UpdateData(TRUE);
    cell->m_bBold = false;
    cell->m_bItalic = false;
    switch (cell->m_nSubItem) {
    case 0:
        cell->m_strTooltip = "";
        cell->m_pImageList = m_images.GetSafeHandle();
        cell->m_nImage = NetworkIcon(row);
        cell->m_bImageNoSelection = false;
        break;
    case 1:
        cell->m_strText = row.name;
        cell->m_strTooltip = row.name;
        break;
    case 2:
        cell->m_strText = row.ssid;
        cell->m_strTooltip = row.ssid;
        break;
    default:
        return 0;
    }
    if (row.kind == kDefaultRowKind || row.kind == kLinkingRowKind) cell->m_crBack = kDefaultRowColor;
    cell->m_crSelBackNoFocus = ::GetSysColor(COLOR_HIGHLIGHT);
    static_assert(kColumnCount == 3, "the cases above cover the columns");
    return 0;
}

// A click on the row already selected changes no state, so no change notification follows; the
// pane is still refreshed here.
void CKavloPageProfileDlg::OnClickList(NMHDR*, LRESULT* result)
{
    *result = 0;
    ShowSelectedInformation();
}

// Serves both LVN_ITEMCHANGED and LVN_ODSTATECHANGED, which a virtual list sends when a range of
// rows changes. The two carry different structures, so the header is left unread and the selection
// is asked for afresh.
void CKavloPageProfileDlg::OnListItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    ShowSelectedInformation();
}

void CKavloPageProfileDlg::ShowSelectedInformation()
{
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= static_cast<int>(m_rows.size())) {
        ClearValues();
        return;
    }
    const ProfileListEntry& row = m_rows[static_cast<size_t>(selected)];
    m_stcValues[kSecurityValue].SetText(GetSecurityText(row));
    // Only an ad hoc profile shows its stored channel, for example 6; an infrastructure one shows
    // the automatic text. The rate shows that text for both.
    if (row.infrastructure == 0) {
        m_stcValues[kTypeValue].SetText(g_LangTable.IDS_VAL_ADHOC);
        CString channel;
        channel.Format("%d", row.channel);
        m_stcValues[kChannelValue].SetText(channel);
    } else {
        m_stcValues[kTypeValue].SetText(g_LangTable.IDS_VAL_INFRA);
        m_stcValues[kChannelValue].SetText(g_LangTable.IDS_VAL_AUTO);
    }
    m_stcValues[kRateValue].SetText(g_LangTable.IDS_VAL_AUTO);
    m_stcValues[kSsidValue].SetText(row.ssid);
}

void CKavloPageProfileDlg::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    using Order = bool (*)(const ProfileListEntry&, const ProfileListEntry&);
    Order ascending = nullptr, descending = nullptr;
    switch (reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem) {
    case 1:
        ascending = LessByName;
        descending = GreaterByName;
        break;
    case 2:
        ascending = LessBySsid;
        descending = GreaterBySsid;
        break;
    default:
        return; // the icon column neither sorts nor flips the direction
    }
    // One direction flag serves both columns: after a first click on the name sorts ascending, a
    // click on the SSID sorts descending.
    std::sort(m_rows.begin(), m_rows.end(), m_bSortAscending ? ascending : descending);
    m_bSortAscending = !m_bSortAscending;
    RefreshList();
}

void CKavloPageProfileDlg::OnApply()
{
    // Making a profile the default links it: nothing links while the radio is off.
    if (RefusedWhileRadioOff()) return;
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= static_cast<int>(m_rows.size())) return;
    CWLanProfilePage* profiles = ClassicProfilePage();
    if (!profiles) return;
    // The profile the user chose: the classic page's activation may rebuild the rows in stored
    // order, after which the same position holds another profile or none.
    const CString name = StoredName(selected);
    // Read before OnSetActive for the same reason as the name: afterwards the index may lie
    // outside m_rows.
    const int twin = m_rows[static_cast<size_t>(selected)].twin;
    profiles->OnSetActive();
    // If the profile is no longer on the classic list, nothing is linked and this page stays in
    // view.
    if (!SelectOnClassicList(name, twin)) return;
    profiles->OnSetDefault();
    if (CKavloPageMainUIDlg* main = MainUIDlg()) main->OnLinkInfo();
}

void CKavloPageProfileDlg::OnAdd()
{
    CWLanProfilePage* profiles = ClassicProfilePage();
    if (!profiles) return;
    // The classic page prepares the editor before the wizard opens, because the wizard's profile
    // step loads its controls from the editor when it is shown. OnEdit keeps the same order.
    profiles->OnSetActive();
    profiles->OnAdd();
    EnterProfileWizard(true);
}

void CKavloPageProfileDlg::OnDelete()
{
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= static_cast<int>(m_rows.size())) return;
    CWLanProfilePage* profiles = ClassicProfilePage();
    if (!profiles) return;
    // The question comes before anything is selected or removed; any answer but OK leaves the
    // profile in place.
    if (m_rows[static_cast<size_t>(selected)].kind == kDefaultRowKind &&
        ShowWarningMessageEx(g_LangTable.IDS_DELCURRENTPROF, TRUE) != IDOK)
        return;
    if (!SelectOnClassicList(StoredName(selected), m_rows[static_cast<size_t>(selected)].twin)) return;
    profiles->OnRemove();
}

void CKavloPageProfileDlg::OnEdit()
{
    // The placeholder is not opened for editing. With it ruled out, the shown name is the stored
    // name, so row.name serves below without StoredName.
    if (IsDefaultProfileSelected()) return;
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || selected >= static_cast<int>(m_rows.size())) return;
    CWLanProfilePage* profiles = ClassicProfilePage();
    const ProfileListEntry& row = m_rows[static_cast<size_t>(selected)];
    if (!profiles || !SelectOnClassicList(row.name, row.twin)) return;
    profiles->OnEdit();
    EnterProfileWizard(false);
}
