/*
 * Shows the running soft-AP's settings and the stations associated with it. Each show loads the
 * stored profile into the access-point view's editor and copies the texts from its controls; if
 * the editor has no window yet, a one-shot timer tries again. A second timer, running only while
 * the page is visible, rereads the station list through the general page. The list control is
 * given just a row count, and OnGetCellInfo supplies the text of each cell from m_AssociatedMacs
 * as it is drawn.
 */
#include "skinui/KavloPageApLinkInfoDlg.h"

#include <cstdio>

#include "classlib/CDataExchange.h"
#include "sim/include/ProfileRecord.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"
#include "station/RadioState.h"
#include "station/SoftApProfiles.h"
#include "wpsap/SoftApViewPages.h"
#include "wpsap/WLanAPGeneralPage.h"

namespace {

// The output-power and transmission-rate rows are not offered.
const int kHiddenRows[] = {1011, 1012, 1017, 1005, 1006, 1018};
// NDIS link speed, in units of 100 bit/s.
constexpr unsigned kOidLinkSpeed = 0x00010107;
// RefreshStatus prints this constant as "300 Mbps"; the row showing it is among kHiddenRows.
constexpr long kShownRateMbps = 300;

} // namespace

IMPLEMENT_DYNCREATE(CKavloPageApLinkInfoDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageApLinkInfoDlg, CSkinPage)
    ON_BN_CLICKED(1001, OnRefresh)
    ON_MESSAGE(QLM_GETCELLINFO, OnGetCellInfo)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKavloPageApLinkInfoDlg::CKavloPageApLinkInfoDlg() : CSkinPage(IDD) { m_stcSsid.EnableTruncate(kSsidShownChars); }

void CKavloPageApLinkInfoDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinPage::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_list);
    DDX_Control(dx, 1003, m_stcSsidLabel);
    DDX_Control(dx, 1008, m_stcChannelLabel);
    DDX_Control(dx, 1006, m_stcRateLabel);
    DDX_Control(dx, 1007, m_stcSecurityLabel);
    DDX_Control(dx, 1004, m_stcMacLabel);
    DDX_Control(dx, 1005, m_stcPowerLabel);
    DDX_Control(dx, 1002, m_stcStatusTitle);
    DDX_Control(dx, 1021, m_stcListTitle);
    DDX_Control(dx, 1015, m_stcSsid);
    DDX_Control(dx, 1020, m_stcChannel);
    DDX_Control(dx, 1018, m_stcRate);
    DDX_Control(dx, 1019, m_stcSecurity);
    DDX_Control(dx, 1016, m_stcMac);
    DDX_Control(dx, 1017, m_stcPower);
    DDX_Control(dx, 1001, m_btnRefresh);
}

void CKavloPageApLinkInfoDlg::SetupSkin()
{
    CTransparentStatic* values[] = {&m_stcSsid, &m_stcChannel, &m_stcRate, &m_stcSecurity, &m_stcMac, &m_stcPower};
    // The values stay blank until RefreshStatus has reached the editor, so no template text shows
    // in the meantime.
    for (CTransparentStatic* value : values) value->SetText("");
    m_stcSsidLabel.SetText(g_LangTable.IDS_LAB_SSID);
    m_stcChannelLabel.SetText(g_LangTable.IDS_AP_LAB_CURRENT_CHANNEL);
    m_stcRateLabel.SetText(g_LangTable.IDS_AP_LAB_TRANSMISSION_RATE);
    m_stcSecurityLabel.SetText(g_LangTable.IDS_AP_LAB_SECURITY);
    m_stcMacLabel.SetText(g_LangTable.IDS_AP_LAB_MAC);
    m_stcPowerLabel.SetText(g_LangTable.IDS_AP_OUTPUT_POWER);
    m_stcStatusTitle.SetText(g_LangTable.IDS_AP_LAB_STATUS);
    m_stcListTitle.SetText(g_LangTable.IDS_AP_ASSOCIATION_LIST);

    const LOGFONTA caption = WizardFont("Tahoma", -11, 800);
    for (CTransparentStatic* label :
         {&m_stcSsidLabel, &m_stcChannelLabel, &m_stcRateLabel, &m_stcSecurityLabel, &m_stcMacLabel, &m_stcPowerLabel})
        label->SetFont(0x4F4F4F, &caption);
    const LOGFONTA title = WizardFont("Arial", -12, 800);
    m_stcStatusTitle.SetFont(0xFFFFFF, &title);
    m_stcListTitle.SetFont(0x818181, &title);
    const LOGFONTA value = WizardFont("Tahoma", -11, 300);
    for (CTransparentStatic* v : values) {
        v->SetFont(0x000000, &value);
        v->SetBkColor(0xFDFDFD);
    }
    m_btnRefresh.SetBitmaps(1113, 1114, g_hKavloIMG, 0);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetColumnNavigation(false);
    m_list.EnableToolTips(TRUE);
    RECT bounds = {};
    m_list.GetWindowRect(&bounds);
    // The rectangle is in screen coordinates, so only its width is of use. A list 400 pixels wide
    // gets columns of 60 and 320, which leaves 5 percent of the width free.
    const int width = bounds.right - bounds.left;
    m_list.InsertColumn(0, "", LVCFMT_CENTER, static_cast<int>(width * 0.15));
    m_list.InsertColumn(1, g_LangTable.IDS_AP_LAB_MACADDR, LVCFMT_CENTER, static_cast<int>(width * 0.80));
    m_list.SetHeaderBitmap(316);
}

BOOL CKavloPageApLinkInfoDlg::OnInitDialog()
{
    CSkinPage::OnInitDialog();
    // Each row has to vanish whole, so the ids of its caption and its value both stand in the
    // table: 1005 with 1017, 1006 with 1018.
    for (int id : kHiddenRows)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
    return TRUE;
}

void CKavloPageApLinkInfoDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (!show) {
        KillTimer(kListTimer);
        m_nListTimer = 0;
        return;
    }
    RefreshStatus();
    // The first reading of the stations comes with the first tick, not with the show itself.
    m_nListTimer = SetTimer(kListTimer, kListMs);
}

void CKavloPageApLinkInfoDlg::OnTimer(UINT_PTR id)
{
    if (id == kListTimer) {
        if (m_nSkipTicks != 0)
            --m_nSkipTicks;
        else
            RefreshAssociationList();
    } else if (id == kStatusRetryTimer) {
        // SetTimer repeats until it is killed, so this makes the retry a single shot. It must come
        // before RefreshStatus, which may start the same timer again; killing it afterwards would
        // cancel that new attempt.
        KillTimer(kStatusRetryTimer);
        RefreshStatus();
    }
    Default();
}

void CKavloPageApLinkInfoDlg::OnRefresh()
{
    // The user has just had a fresh reading, so the next tick is passed over. The count adds up:
    // two clicks skip two ticks.
    ++m_nSkipTicks;
    RefreshAssociationList();
}

void CKavloPageApLinkInfoDlg::RefreshAssociationList()
{
    // The list shows the stations of this reading or none: no station is associated while the
    // radio is off, and a list that cannot be read shows none.
    m_AssociatedMacs.clear();
    CWLanAPGeneralPage* general = ApGeneralPageWithWindow();
    if (general && !IsRadioOff()) {
        // The general page reads the station list and keeps it on this same (UI) thread.
        general->RefreshStatus(TRUE);
        // The page keeps its own copy, so the cells drawn later match the row count set below even
        // if the general page reads again.
        m_AssociatedMacs = general->m_AssociatedMacs;
    }
    UpdateListCount();
}

void CKavloPageApLinkInfoDlg::UpdateListCount()
{
    // Without a window there is nothing to send the messages to.
    if (!m_list.m_hWnd) return;
    m_list.SendMessage(LVM_SETITEMCOUNT, m_AssociatedMacs.size(), 0);
    const int top = static_cast<int>(m_list.SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(m_list.SendMessage(LVM_GETCOUNTPERPAGE));
    // The redraw is needed even when the count stays the same, because a station may have been
    // replaced by another. With 10 full rows from row 0 it covers rows 0 to 10, which takes in a
    // last row that is only partly visible.
    m_list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(top), static_cast<LPARAM>(top + perPage));
}

LRESULT CKavloPageApLinkInfoDlg::OnGetCellInfo(WPARAM, LPARAM lParam)
{
    auto* cell = reinterpret_cast<CQuickListCellInfo*>(lParam);
    if (!cell) return 0;
    cell->m_bBold = false;
    cell->m_bItalic = false;
    const int row = cell->m_nItem;
    // Only column 1 has text. The row is checked because the list may ask for one that a shorter
    // reading has just removed.
    if (cell->m_nSubItem == 1 && row >= 0 && row < static_cast<int>(m_AssociatedMacs.size())) {
        cell->m_strText = m_AssociatedMacs[static_cast<size_t>(row)];
        // A selected row keeps the highlight colour while the list is without the focus.
        cell->m_crSelBackNoFocus = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    return 0;
}

void CKavloPageApLinkInfoDlg::RefreshStatus()
{
    CNetworkProperty* editor = ApEditorWithWindow();
    if (!editor) {
        // Restarts the wait, so repeated calls leave one retry pending and not several.
        KillTimer(kStatusRetryTimer);
        SetTimer(kStatusRetryTimer, kStatusRetryMs);
        return;
    }
    ProfileRecord profile;
    GetDefaultApProfile(&profile);
    editor->LoadProfile(&profile, TRUE, FALSE, TRUE);
    // The record can hold the network's keys, so this copy is wiped as soon as the editor has been
    // loaded.
    SecureZeroMemory(&profile, sizeof profile);

    CString ssid;
    editor->m_SsidEdit.GetWindowText(ssid);
    m_stcSsid.SetText(ssid);
    CString channel;
    const int selected = editor->m_ChannelCombo.GetCurSel();
    // Without a selected channel the text stays empty, and that clears a channel shown earlier.
    if (selected >= 0) editor->m_ChannelCombo.GetLBText(selected, channel);
    m_stcChannel.SetText(channel);

    const int authentication = editor->m_AuthCombo.GetCurSel();
    const int encryption = editor->m_EncryptionCombo.GetCurSel();
    if (authentication == 1)
        m_stcSecurity.SetText("WEP");
    else if (authentication == 2)
        m_stcSecurity.SetText("WPA-PSK");
    else if (authentication == 3)
        m_stcSecurity.SetText("WPA2-PSK");
    else if (encryption == 0)
        m_stcSecurity.SetText(g_LangTable.IDS_VAL_DISABLE);
    else if (encryption == 1)
        m_stcSecurity.SetText("WEP");

    char mac[64] = {};
    ZX_GetMacAddressString(mac);
    m_stcMac.SetText(mac);
    int shortHeader = 0;
    char performance[260] = {};
    ZX_GetStatusPerformanceInfo(&shortHeader, performance);

    // The hidden rate row reads the link speed but shows the adapter's top rate.
    unsigned long speed = 0;
    ZX_QueryOID(kOidLinkSpeed, &speed, sizeof speed);
    char rate[32];
    std::snprintf(rate, sizeof rate, "%ld %s", kShownRateMbps, "Mbps");
    m_stcRate.SetText(rate);
}
