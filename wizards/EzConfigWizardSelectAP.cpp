/*
 * Scans for the set-up network on a worker thread and lets the user check one of the access points
 * found. Each activation or refresh ends the running scan and starts another; the worker fills
 * m_job and posts a start and an end report to the page. On the end report the page waits for the
 * thread, copies the kept records to m_Records and fills the list. Checking a row switches the
 * Next button on, and OnKillActive copies that row's BSSID and channel to the sheet. The job is
 * shared without a lock, so the page must stop the worker before it touches the results.
 */
#include "EzConfigWizardSelectAP.h"

#include <cstring>

#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "station/ProfilePageIds.h"
#include "station/TextFormat.h"
#include "wizards/EzConfigIds.h"
#include "wizards/EzConfigWizard.h"

namespace {

const char kListTextSection[] = "WLanAvailableNetworkPage";

enum { kScanStarted = 0, kScanEnded = 1 };

} // namespace

BEGIN_MESSAGE_MAP(CEzConfigWizardSelectAP, CPropertyPage)
    ON_BN_CLICKED(IDC_EZCONFIG_REFRESH, OnRefresh)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_EZCONFIG_AP_LIST, OnItemChanged)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_EZCONFIG_SCAN, OnScanReport)
END_MESSAGE_MAP()

CEzConfigWizardSelectAP::CEzConfigWizardSelectAP() : CPropertyPage(static_cast<UINT>(IDD_EZCONFIG_SELECT_AP))
{
    std::memset(m_Records, 0, sizeof m_Records);
}

// m_job is declared after m_scanWorker and is therefore destroyed before it, so the thread that
// uses the job has to be ended here, ahead of the members' own destruction.
CEzConfigWizardSelectAP::~CEzConfigWizardSelectAP() { StopScan(); }

void CEzConfigWizardSelectAP::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EZCONFIG_AP_LIST, m_List);
}

CEzConfigWizard* CEzConfigWizardSelectAP::Wizard() const { return dynamic_cast<CEzConfigWizard*>(GetSheet()); }

// A page without a wizard counts as first, so callers then offer no Back button.
bool CEzConfigWizardSelectAP::IsFirstPage() const
{
    CEzConfigWizard* wizard = Wizard();
    return !wizard || wizard->GetPage(0) == this;
}

BOOL CEzConfigWizardSelectAP::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetUpList();
    return TRUE;
}

void CEzConfigWizardSelectAP::SetUpList()
{
    m_ImageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0);
    // Image index = BSS type: ad hoc, infrastructure, then two more of the list images.
    const UINT icons[] = {IDI_LIST_ADHOC, IDI_LIST_INFRASTRUCTURE, IDI_LIST_DEFAULT, IDI_LIST_LINKED};
    for (UINT id : icons) {
        HICON icon = static_cast<HICON>(
            ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        if (icon) {
            // The image list keeps its own copy of the picture, so the icon can be destroyed
            // straight after.
            m_ImageList.Add(icon);
            ::DestroyIcon(icon);
        }
    }
    m_List.SetImageList(&m_ImageList, LVSIL_SMALL);
    m_List.InsertColumn(0, ReadStringIni(kListTextSection, "BSSID", "BSSID"), LVCFMT_LEFT, 200);
    m_List.InsertColumn(1, ReadStringIni(kListTextSection, "Channel", "Channel"), LVCFMT_RIGHT, 60);
    m_List.InsertColumn(2, ReadStringIni(kListTextSection, "Signal", "Signal"), LVCFMT_RIGHT, 60);
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

// Clears the sheet's BSSID and channel, so a choice from an earlier visit can't survive, and
// switches the wizard buttons off until the scan ends or a row is checked.
BOOL CEzConfigWizardSelectAP::OnSetActive()
{
    if (CEzConfigWizard* wizard = Wizard()) {
        m_strSsid = wizard->m_strSsid;
        wizard->SetWizardButtons(0);
        std::memset(wizard->m_Bssid, 0, sizeof wizard->m_Bssid);
        wizard->m_byChannel = 0;
    }
    OnRefresh();
    return CPropertyPage::OnSetActive();
}

// The order matters: the worker refuses to start while an earlier thread is still held, and
// StartScan rewrites the job that such a thread would be using.
void CEzConfigWizardSelectAP::OnRefresh()
{
    StopScan();
    StartScan();
}

void CEzConfigWizardSelectAP::StartScan()
{
    m_nSelected = -1;
    m_job.page = m_hWnd;
    std::memset(m_job.ssid, 0, sizeof m_job.ssid);
    // The buffer is zeroed and at most 32 of its 33 bytes are copied, so the name stays terminated
    // even at the full 32 characters.
    std::strncpy(m_job.ssid, m_strSsid, sizeof m_job.ssid - 1);
    m_job.worker = &m_scanWorker;
    m_job.keptCount = 0;
    if (!m_scanWorker.Start(&CEzConfigWizardSelectAP::ScanThread, &m_job)) DbgLogText("VureDerodu scan not started");
}

void CEzConfigWizardSelectAP::StopScan() { m_scanWorker.Stop(); }

// Runs on the worker thread and tries up to kEzScanAttempts scans, ending at the first that leaves
// a kept record. A stop request is seen only between scans, so StopScan can wait for as long as
// one ZX_AutoCfgScan call takes. Reports are posted, not sent: the page may be blocked in StopScan
// waiting for this thread, and a sent message would then leave each waiting for the other.
UINT CEzConfigWizardSelectAP::ScanThread(LPVOID parameter)
{
    auto* job = static_cast<ScanJob*>(parameter);
    ::PostMessageA(job->page, WM_EZCONFIG_SCAN, kScanStarted, 0);
    for (int attempt = 0; attempt < kEzScanAttempts && !job->worker->StopRequested(); ++attempt) {
        std::memset(job->found, 0, sizeof job->found);
        const int count = ZX_AutoCfgScan(job->found, 0, job->ssid);
        job->keptCount = KeepEzSetupRecords(job->found, count, job->ssid, job->kept);
        if (job->keptCount > 0) break;
    }
    ::PostMessageA(job->page, WM_EZCONFIG_SCAN, kScanEnded, 0);
    return 0;
}

LRESULT CEzConfigWizardSelectAP::OnScanReport(WPARAM wParam, LPARAM)
{
    // A posted report can arrive when the list has no window.
    if (!m_List.m_hWnd) return 0;
    if (wParam == kScanStarted) {
        // Notifications are ignored and the check boxes removed while the waiting text is shown,
        // so that this row can't be picked as an access point.
        m_bChecksOn = false;
        m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        m_List.DeleteAllItems();
        m_List.InsertItem(0, ReadStringIni(kListTextSection, "Waitforsearching", "Wait for searching..."), -1);
        return 0;
    }
    // The worker has finished with the job: wait for its end before reading the results.
    StopScan();
    if (m_job.keptCount > 0) {
        std::memcpy(m_Records, m_job.kept, sizeof(SiteSurveyRecord) * static_cast<size_t>(m_job.keptCount));
        m_nCount = m_job.keptCount;
    }
    m_List.DeleteAllItems();
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    m_bChecksOn = true;
    if (m_job.keptCount > 0)
        FillRows();
    else if (!IsFirstPage()) {
        // With nothing found there is no row to check, so Back is the only way on; the first page
        // has no Back and keeps its buttons off.
        if (CEzConfigWizard* wizard = Wizard()) wizard->SetWizardButtons(PSWIZB_BACK);
    }
    return 0;
}

// Rows are inserted in record order, so OnItemChanged and OnKillActive can use a row number
// directly as an index into m_Records. The BSS type picks the image.
void CEzConfigWizardSelectAP::FillRows()
{
    for (int i = 0; i < m_nCount; ++i) {
        const SiteSurveyRecord& r = m_Records[i];
        char mac[32] = {};
        MacToString(r.bssid, mac);
        const int row = m_List.InsertItem(i, mac, r.bssType);
        m_List.SetItemData(row, static_cast<DWORD_PTR>(i));
        CString text;
        text.Format("%d", r.channel);
        m_List.SetItemText(row, 1, text);
        text.Format("%d%%", r.signal);
        m_List.SetItemText(row, 2, text);
    }
}

void CEzConfigWizardSelectAP::OnItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    if (!m_bChecksOn || !(change->uChanged & LVIF_STATE)) return;
    const int row = change->iItem;
    if (row < 0 || row >= m_nCount) return;
    // The list view keeps the check box state in bits 12 to 15 as an image number: 0x1000 gives 1,
    // unchecked, and 0x2000 gives 2, checked.
    const UINT oldCheck = (change->uOldState & LVIS_STATEIMAGEMASK) >> 12;
    const UINT newCheck = (change->uNewState & LVIS_STATEIMAGEMASK) >> 12;
    // 0: no check box yet (a row being inserted).
    if (oldCheck == newCheck || oldCheck == 0 || newCheck == 0) return;
    CEzConfigWizard* wizard = Wizard();
    const bool first = IsFirstPage();
    if (newCheck == 2) {
        // Unchecking the earlier row notifies it as unchecked (and posts its buttons) first.
        if (m_nSelected >= 0 && m_nSelected < m_nCount && m_nSelected != row)
            ListView_SetCheckState(m_List.m_hWnd, m_nSelected, FALSE);
        // Must follow the unchecking above, whose nested notification sets m_nSelected to -1. When
        // row 1 is checked and the user checks row 3, the value goes from 1 to -1 and then to 3.
        m_nSelected = row;
        if (wizard) wizard->SetWizardButtons(first ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT);
    } else {
        m_nSelected = -1;
        if (wizard) wizard->SetWizardButtons(first ? 0 : PSWIZB_BACK);
    }
}

// With no row checked the sheet keeps the zero BSSID and channel that OnSetActive gave it. Without
// a wizard sheet the page refuses to be left.
BOOL CEzConfigWizardSelectAP::OnKillActive()
{
    StopScan();
    CEzConfigWizard* wizard = Wizard();
    if (!wizard) return FALSE;
    if (m_nCount > 0 && m_nSelected >= 0 && m_nSelected < m_nCount) {
        std::memcpy(wizard->m_Bssid, m_Records[m_nSelected].bssid, sizeof wizard->m_Bssid);
        wizard->m_byChannel = m_Records[m_nSelected].channel;
    } else {
        m_nSelected = -1;
    }
    return CPropertyPage::OnKillActive();
}

// Ends the worker while the page's window still exists, since the thread posts to that window
// handle.
void CEzConfigWizardSelectAP::OnDestroy()
{
    StopScan();
    Default();
}
