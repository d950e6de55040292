/*
 * Moves a profile's name, SSID and network type between the classic profile editor's controls and
 * this page's own. Each showing reloads them from the editor and starts a scan; Next checks them,
 * writes them back and goes on to the page for the chosen type. The scan list is virtual: it asks
 * OnGetCellInfo for its cells, which come from m_rows by position, and m_bSurveyDone tells whether
 * those rows are results yet. Select writes a found network into the page and the editor at once,
 * security choices included.
 */
#include "skinui/KavloPageProfileCtrlDlg.h"

#include <algorithm>
#include <cstring>

#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "classlib/CDataExchange.h"
#include "classlib/MessageBox.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinkit/SkinDrawing.h"
#include "skinkit/SkinListSetup.h"
#include "skinkit/TabSerialDialog.h"
#include "skinkit/WarningMessage.h"
#include "skinkit/WindowPlacement.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ListRowOrder.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/ProfileWizardRules.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"
#include "station/WLanAvailableNetworkPage.h"

namespace {

// The placeholder default profile and its "any network" SSID are shown by their meaning.
constexpr const char* kPlaceholderName = kPlaceholderDefaultProfileName;
constexpr const char* kPlaceholderSsid = kPlaceholderDefaultSsid;

// A COLORREF is laid out as 0xBBGGRR, so this is red 0xEA, green 0xF5 and blue 0xF7: a pale blue.
// It marks rows whose current is 1.
constexpr COLORREF kLinkedRowColor = 0xF7F5EA;

// The four network icons of bitmap 317, by privacy and network type; -1 for an unknown type.
int NetworkIcon(const NetworkListEntry& row)
{
    // Type 0, which OnSelect takes as ad hoc, gives picture 3 with privacy and 2 without; type 1
    // gives 1 and 0.
    if (row.bssType != 0 && row.bssType != 1) return -1;
    if (row.privacy == 1) return row.bssType == 0 ? 3 : 1;
    return row.bssType == 0 ? 2 : 0;
}

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageProfileCtrlDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageProfileCtrlDlg, CSkinPage)
    ON_BN_CLICKED(1012, OnNext)
    ON_BN_CLICKED(1013, OnExit)
    ON_BN_CLICKED(1014, OnScan)
    ON_BN_CLICKED(1015, OnSelect)
    ON_MESSAGE(QLM_GETCELLINFO, OnGetCellInfo)
    ON_MESSAGE(WM_SITESURVEY_DONE, OnSiteSurveyDone)
    ON_NOTIFY(LVN_COLUMNCLICK, 1005, OnColumnClick)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CKavloPageProfileCtrlDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    // Ids belong to one template: 1000 is a title here but the list on the profile list page.
    DDX_Control(dx, 1011, m_stcAdHocText);
    DDX_Control(dx, 1010, m_stcInfraText);
    DDX_Control(dx, 1008, m_stcTypeLabel);
    DDX_Control(dx, 1007, m_stcSsidLabel);
    DDX_Control(dx, 1006, m_stcNameLabel);
    DDX_Control(dx, 1000, m_stcTitle);
    DDX_Control(dx, 1001, m_stcScanTitle);
    DDX_Control(dx, 1018, m_editName);
    DDX_Control(dx, 1009, m_editSsid);
    DDX_Control(dx, 1016, m_radioInfra);
    DDX_Control(dx, 1017, m_radioAdHoc);
    DDX_Control(dx, 1012, m_btnNext);
    DDX_Control(dx, 1013, m_btnExit);
    DDX_Control(dx, 1014, m_btnScan);
    DDX_Control(dx, 1015, m_btnSelect);
    DDX_Control(dx, 1005, m_list);
}

void CKavloPageProfileCtrlDlg::SetupSkin()
{
    const LOGFONTA text = WizardFont("Tahoma", -11, 300);
    m_stcAdHocText.SetFont(0x4F4F4F, &text);
    m_stcInfraText.SetFont(0x4F4F4F, &text);
    const LOGFONTA label = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* s : {&m_stcTypeLabel, &m_stcSsidLabel, &m_stcNameLabel}) s->SetFont(0x4F4F4F, &label);
    for (CRadioButton* radio : {&m_radioInfra, &m_radioAdHoc}) {
        radio->SetFont(&label, 0x4F4F4F);
        radio->SetBkColor(0xFAFAFA);
    }
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcTitle.SetFont(0xFFFFFF, &title);
    m_stcScanTitle.SetFont(0x989898, &title);
    m_btnNext.SetBitmaps(1031, 1030, g_hKavloIMG, 0);
    m_btnExit.SetBitmaps(1036, 1035, g_hKavloIMG, 0);
    m_btnScan.SetBitmaps(1012, 1011, g_hKavloIMG, 0);
    m_btnSelect.SetBitmaps(1027, 1026, g_hKavloIMG, 0);

    SetUpSkinList(m_list, &m_images, {SkinListIcons::Small, false, g_hKavloIMG}, {{"", 0.27}, {"SSID", 0.73}});

    m_stcAdHocText.SetText(g_LangTable.IDS_LAB_IADHOC_TEXT);
    m_stcInfraText.SetText(g_LangTable.IDS_LAB_INFRA_TEXT);
    m_stcTypeLabel.SetText(g_LangTable.IDS_LAB_NETWORK_TYPE);
    m_stcSsidLabel.SetText(g_LangTable.IDS_LAB_SSID);
    m_stcNameLabel.SetText(g_LangTable.IDS_LAB_PROFILE_NAME);
    m_stcTitle.SetText(g_LangTable.IDS_LAB_ADDPROFILE_PAGE);
    m_stcScanTitle.SetText(g_LangTable.IDS_LAB_SCANINFO_PAGE);
    m_radioInfra.SetWindowText(g_LangTable.IDS_VAL_INFRA);
    m_radioAdHoc.SetWindowText(g_LangTable.IDS_VAL_ADHOC);
}

BOOL CKavloPageProfileCtrlDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog();
    // The limits hold for typing and pasting. SetWindowText is not cut by them, so text from the
    // editor or a scan row keeps its length.
    m_editName.LimitText(kNameLimit);
    m_editSsid.LimitText(kSsidLimit);
    return TRUE;
}

// On showing, the controls are refilled from the editor, so text typed here but not passed on with
// Next is lost.
void CKavloPageProfileCtrlDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (!show) return;
    LoadFromEditor();
    OnScan();
}

void CKavloPageProfileCtrlDlg::SetNetworkType(bool adHoc)
{
    // Setting one radio button by code does not clear the other, so both are set. The editor's own
    // check box is left to the caller.
    m_radioInfra.SetCheck(adHoc ? BST_UNCHECKED : BST_CHECKED);
    m_radioAdHoc.SetCheck(adHoc ? BST_CHECKED : BST_UNCHECKED);
}

// Name and SSID are compared with the placeholder separately, so a profile that shares just one of
// them shows only that one as language text. Without an editor the controls keep what they had.
void CKavloPageProfileCtrlDlg::LoadFromEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    const CString name = WindowText(editor->m_NameEdit);
    const bool placeholderName = name == kPlaceholderName;
    m_editName.SetWindowText(placeholderName ? g_LangTable.IDS_VAL_DEFAULT.GetString() : name.GetString());
    const CString ssid = WindowText(editor->m_SsidEdit);
    const bool placeholderSsid = ssid == kPlaceholderSsid;
    m_editSsid.SetWindowText(placeholderSsid ? g_LangTable.IDS_VAL_ANY.GetString() : ssid.GetString());
    // The enabled state doubles as a flag: ApplyToEditor skips a disabled edit. Both calls run on
    // each load, so an edit locked for the placeholder is unlocked for the next ordinary profile.
    if constexpr (kXpEdition) {
        // The XP placeholder's plain name and SSID must not be edited into a real profile's.
        m_editName.EnableWindow(!placeholderName);
        m_editSsid.EnableWindow(!placeholderSsid);
    }
    SetNetworkType(editor->m_AdHocCheck.GetCheck() == BST_CHECKED);
}

void CKavloPageProfileCtrlDlg::OnScan()
{
    if (auto* survey = dynamic_cast<CWLanAvailableNetworkPage*>(ClassicPage(kClassicSurveyPage))) survey->OnSetActive();
    m_rows.clear();
    // One empty entry gives the list a single row to draw the searching text on; with no rows it
    // would ask for no cells.
    m_rows.push_back(NetworkListEntry());
    m_bSurveyDone = 0;
    RefreshList();
}

LRESULT CKavloPageProfileCtrlDlg::OnSiteSurveyDone(WPARAM, LPARAM)
{
    m_bSurveyDone = 1;
    // A copy, so sorting here leaves the shared list in its own order. An empty result leaves the
    // list without rows.
    m_rows = g_NetworkListEntries;
    RefreshList();
    return 0;
}

void CKavloPageProfileCtrlDlg::RefreshList()
{
    if (!m_list.m_hWnd) return;
    m_list.ShowRowCount(m_rows.size());
}

LRESULT CKavloPageProfileCtrlDlg::OnGetCellInfo(WPARAM, LPARAM lParam)
{
    auto* cell = reinterpret_cast<CQuickListCellInfo*>(lParam);
    if (!cell) return 0;
    const int column = cell->m_nSubItem;
    if (!m_bSurveyDone) {
        FillSearchingCell(*cell, g_LangTable.IDS_VAL_SEARCHING, 2);
        return 0;
    }
    // Guards against a position outside m_rows, such as row 5 asked for after a result of three
    // rows replaced a longer one.
    if (cell->m_nItem < 0 || cell->m_nItem >= static_cast<int>(m_rows.size())) return 0;
    const NetworkListEntry& row = m_rows[static_cast<size_t>(cell->m_nItem)];
    cell->m_bBold = false;
    cell->m_bItalic = false;
    if (column == 0) {
        cell->m_strTooltip = "";
        cell->m_pImageList = m_images.GetSafeHandle();
        cell->m_nImage = NetworkIcon(row);
        cell->m_bImageNoSelection = false;
    } else if (column == 1) {
        cell->m_strText = row.ssid;
        cell->m_strTooltip = row.ssid;
    }
    if (column == 0 || column == 1) {
        if (row.current == 1) cell->m_crBack = kLinkedRowColor;
        cell->m_crSelBackNoFocus = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    return 0;
}

void CKavloPageProfileCtrlDlg::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!m_bSurveyDone || m_rows.empty() || click->iSubItem != 1) return;
    using Order = bool (*)(const NetworkListEntry&, const NetworkListEntry&);
    const Order order = m_bSortAscending ? static_cast<Order>(LessBySsid) : static_cast<Order>(GreaterBySsid);
    // Sorting reorders m_rows itself, so a list position stays a valid index for OnGetCellInfo and
    // OnSelect. The direction flips after each sort and a new scan does not reset it: click, scan,
    // click sorts ascending, then descending.
    std::sort(m_rows.begin(), m_rows.end(), order);
    m_bSortAscending = !m_bSortAscending;
    RefreshList();
}

void CKavloPageProfileCtrlDlg::OnSelect()
{
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (!m_bSurveyDone || selected < 0 || selected >= static_cast<int>(m_rows.size())) return;
    CNetworkProperty* editor = WizardEditor();
    if (!editor || !g_pSecurityNames) return;
    // A copy, so the values hold even if m_rows is replaced during the calls below.
    const NetworkListEntry row = m_rows[static_cast<size_t>(selected)];
    m_editSsid.SetWindowText(row.ssid);
    editor->m_SsidEdit.SetWindowText(row.ssid);
    const bool adHoc = row.bssType == 0;
    SetNetworkType(adHoc);
    editor->m_AdHocCheck.SetCheck(adHoc ? BST_CHECKED : BST_UNCHECKED);
    // SetCheck and SetCurSel send no click or selection notification, so the editor's handlers are
    // called by hand. The order is type, authentication, encryption, and each handler runs before
    // the next choice is made, so that it cannot disturb that choice.
    editor->OnClickedAdHoc();
    if (adHoc) {
        if (const char* authentication = AdHocAuthenticationText(row.authText, g_pSecurityNames))
            SelectComboItemBySz(&editor->m_AuthCombo, authentication);
    } else {
        const int index = InfrastructureAuthenticationIndex(row.authText, g_pSecurityNames);
        if (index >= 0) editor->m_AuthCombo.SetCurSel(index);
    }
    editor->OnSelchangeAuthentication();
    if (const char* encryption = EditorEncryptionText(row.authText, row.cipherText, adHoc, g_pSecurityNames))
        SelectComboItemBySz(&editor->m_EncryptionCombo, encryption);
    editor->OnSelchangeEncryption();
}

// Stops at the first failure, in the order empty name, name taken, empty SSID, so one warning is
// shown at most. OnNext leaves the editor untouched unless this returns true.
bool CKavloPageProfileCtrlDlg::CheckInput()
{
    const CString name = WindowText(m_editName);
    if (name.IsEmpty()) {
        ShowWarningMessage(g_LangTable.IDS_INPUTPROFILENAME);
        return false;
    }
    CKavloPageMainUIDlg* main = MainUIDlg();
    // Only a new profile is compared with the list: an edited one is already there under its own
    // name and would be refused if it kept it.
    if (main && main->m_pProfilePage && main->m_pProfilePage->m_bAddMode == 1) {
        for (const ProfileListEntry& row : main->m_pProfilePage->m_rows) {
            if (row.name == name) {
                ShowWarningMessage(g_LangTable.IDS_PROFILEEXISTED);
                return false;
            }
        }
    }
    if (WindowText(m_editSsid).IsEmpty()) {
        ShowWarningMessage(g_LangTable.IDS_ADHOCINPUTSSID);
        return false;
    }
    return true;
}

void CKavloPageProfileCtrlDlg::ApplyToEditor()
{
    CNetworkProperty* editor = WizardEditor();
    if (!editor) return;
    // A locked edit shows the XP placeholder's language text, which must not become its name or
    // SSID: the editor keeps what it holds.
    if (m_editName.IsWindowEnabled()) editor->m_NameEdit.SetWindowText(WindowText(m_editName));
    if (m_editSsid.IsWindowEnabled()) editor->m_SsidEdit.SetWindowText(WindowText(m_editSsid));
    // Both choices are read before OnClickedAdHoc runs, so nothing that handler does to the combo
    // boxes can lose them. With no choice GetCurSel gives -1, and SetCurSel(-1) clears the
    // selection again.
    const int authentication = editor->m_AuthCombo.GetCurSel();
    const int encryption = editor->m_EncryptionCombo.GetCurSel();
    if (m_radioInfra.GetCheck() == BST_CHECKED) {
        editor->m_AdHocCheck.SetCheck(BST_UNCHECKED);
        editor->OnClickedAdHoc();
        editor->m_AuthCombo.SetCurSel(authentication);
        editor->OnSelchangeAuthentication();
        editor->m_EncryptionCombo.SetCurSel(encryption);
        editor->OnSelchangeEncryption();
    } else {
        // For ad hoc the saved choices are not put back: the combo boxes stay as OnClickedAdHoc
        // leaves them.
        editor->m_AdHocCheck.SetCheck(BST_CHECKED);
        editor->OnClickedAdHoc();
    }
}

void CKavloPageProfileCtrlDlg::OnNext()
{
    if (!CheckInput()) return;
    ApplyToEditor();
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    // This page enters the history before the next one is shown. Infrastructure goes on to the
    // security type page, ad hoc straight to the wireless settings.
    g_pTabSerial->PushHistory(this);
    main->SetBackground(main->m_hbmWizard);
    if (m_radioInfra.GetCheck() == BST_CHECKED)
        g_pTabSerial->ShowPage(main->m_pSecurityTypePage);
    else
        g_pTabSerial->ShowPage(main->m_pWirelessSettingPage);
}

void CKavloPageProfileCtrlDlg::OnExit()
{
    // The unlock pair lives in the configuration, so that no build carries it.
    const CString unlockName = ReadUIConfig(kDebugNameKey, "quokfel");
    const CString unlockSsid = ReadUIConfig(kDebugSsidKey, "804917");
    if (IsDebugUnlock(WindowText(m_editName), WindowText(m_editSsid), unlockName, unlockSsid) &&
        KvaMessageBox(m_hWnd, "Open Debug Button?", nullptr, MB_YESNO) == IDYES) {
        if (CKavloPageMainUIDlg* main = MainUIDlg()) main->m_btnMore.ShowWindow(SW_SHOW);
    }
    // Leaving does not depend on the question above. What was typed here is not written to the
    // editor, as ApplyToEditor runs only on Next.
    WizardExit();
}
