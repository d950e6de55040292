/*
 * Offers the access points found by a WPS survey and records the user's choice in g_szWpsApSsid
 * and g_WpsApBssid. StartSurvey starts WpsApSurveyThread, whose posted result OnSurveyDone copies
 * into g_WpsApList and into list rows with the same index, so SelectAndContinue can use the
 * selected row as an index. While m_bSurveyRunning is set, refreshing, cancelling and choosing are
 * held off; the unplug timer ends the dialog regardless.
 */
#include "WLanNscSelectApPage.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "WLanNscPinPage.h"
#include "WpsDefinitions.h"
#include "WpsMessageBox.h"
#include "WpsPageIds.h"
#include "base/AppConfig.h"
#include "base/Globals.h"
#include "classlib/CWinThread.h"

WpsApRecord g_WpsApList[kMaxWpsApRecords] = {};
int g_nWpsApCount = 0;
volatile BYTE g_bWpsApSurveyRunning = 0;

UINT WpsApSurveyThread(LPVOID windowHandle)
{
    const HWND window = static_cast<HWND>(windowHandle);
    std::unique_ptr<WpsApSurveyResult> result(new WpsApSurveyResult());
    int count = ZX_WPSAPSurvey(result->records);
    // A negative answer becomes 0 and a count above the table becomes kMaxWpsApRecords, so
    // OnSurveyDone can use it as a copy length without a check of its own.
    result->count = count < 0 ? 0 : (count > kMaxWpsApRecords ? kMaxWpsApRecords : count);
    // The receiver may already have deleted the result when release runs; release just drops the
    // pointer and does not touch the object.
    if (::PostMessageA(window, WM_WPS_AP_SURVEY_DONE, 0, reinterpret_cast<LPARAM>(result.get()))) result.release();
    g_bWpsApSurveyRunning = 0;
    return 0;
}

BEGIN_MESSAGE_MAP(CWLanNSC_SelectAPPage, CDialog)
    ON_BN_CLICKED(IDC_SELECTAP_REFRESH, OnRefresh)
    ON_NOTIFY(NM_DBLCLK, IDC_SELECTAP_LIST, OnDblclkApList)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_WPS_AP_SURVEY_DONE, OnSurveyDone)
END_MESSAGE_MAP()

CWLanNSC_SelectAPPage::CWLanNSC_SelectAPPage(CWnd* parent) : CDialog(IDD_WPS_SELECT_AP, parent) {}

BOOL CWLanNSC_SelectAPPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.SubclassDlgItem(IDC_SELECTAP_LIST, this);
    SetWindowText(ReadStringIni("SelectAPPage", "SelectAP_Title", kSelectApTitleDefault));
    SetDlgItemText(IDC_SELECTAP_REFRESH, ReadStringIni("SelectAPPage", "SelectAP_Refresh_Btn", "Refresh"));
    SetDlgItemText(IDOK, ReadStringIni("SelectAPPage", "SelectAP_Start_Btn", "Select"));
    SetDlgItemText(IDCANCEL, ReadStringIni("BUTTON", "IDCANCEL", "&Cancel"));
    m_List.InsertColumn(0, ReadStringIni("SelectAPPage", "SelectAP_List1", "WPS AP Name"), LVCFMT_CENTER, 150);
    m_List.InsertColumn(1, ReadStringIni("SelectAPPage", "SelectAP_List2", "WPS AP MAC"), LVCFMT_CENTER, 150);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    SetTimer(IDT_WPS_SELECTAP_WATCH, kWpsWatchMs);
    StartSurvey();
    return TRUE;
}

void CWLanNSC_SelectAPPage::StartSurvey()
{
    m_bSurveyRunning = true;
    g_bWpsApSurveyRunning = 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
    m_List.DeleteAllItems();
    m_List.InsertItem(0, "Scanning...");
    // Without a thread no message will come, so the handler is called directly with a null result:
    // it empties the list, enables Cancel and ends the running state.
    if (!AfxBeginThread(WpsApSurveyThread, m_hWnd)) {
        g_bWpsApSurveyRunning = 0;
        OnSurveyDone(0, 0);
    }
}

LRESULT CWLanNSC_SelectAPPage::OnSurveyDone(WPARAM, LPARAM lParam)
{
    std::unique_ptr<WpsApSurveyResult> result(reinterpret_cast<WpsApSurveyResult*>(lParam));
    g_nWpsApCount = result ? result->count : 0;
    if (result) std::memcpy(g_WpsApList, result->records, sizeof(WpsApRecord) * static_cast<size_t>(g_nWpsApCount));
    m_List.DeleteAllItems();
    for (int i = 0; i < g_nWpsApCount; ++i) {
        const WpsApRecord& r = g_WpsApList[i];
        char ssid[kWpsSsidMax + 1] = {};
        // A name may fill its field without a terminator, so strnlen bounds the read.
        std::memcpy(ssid, r.ssid, strnlen(r.ssid, sizeof r.ssid));
        // Six pairs of hex digits, five colons and the terminator: 12 + 5 + 1 = 18.
        char bssid[18];
        std::snprintf(bssid, sizeof bssid, "%02X:%02X:%02X:%02X:%02X:%02X", r.bssid[0], r.bssid[1], r.bssid[2],
                      r.bssid[3], r.bssid[4], r.bssid[5]);
        m_List.InsertItem(i, ssid);
        m_List.SetItemText(i, 1, bssid);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), TRUE);
    m_bSurveyRunning = false;
    return 0;
}

void CWLanNSC_SelectAPPage::OnRefresh()
{
    if (m_bSurveyRunning) return;
    StartSurvey();
}

void CWLanNSC_SelectAPPage::OnOK()
{
    SelectAndContinue();
}

void CWLanNSC_SelectAPPage::OnDblclkApList(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    if (m_bSurveyRunning) return;
    SelectAndContinue();
}

void CWLanNSC_SelectAPPage::SelectAndContinue()
{
    // The former choice is cleared first, so a refused selection leaves both globals zeroed.
    std::memset(g_szWpsApSsid, 0, sizeof g_szWpsApSsid);
    std::memset(g_WpsApBssid, 0, sizeof g_WpsApBssid);
    // During a survey the list holds the Scanning row, which is no record, so it counts as nothing
    // selected.
    const int row = m_bSurveyRunning ? -1 : m_List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= g_nWpsApCount) {
        const CString title = ReadStringIni("SelectAPPage", "SelectAP_Title", kSelectApTitleDefault);
        ShowWpsMessageBox(m_hWnd, ReadStringIni("SelectAPPage", "SelectAP_Msg", "No AP is selected!"), title,
                          MB_ICONERROR);
        return;
    }
    std::memcpy(g_szWpsApSsid, g_WpsApList[row].ssid, strnlen(g_WpsApList[row].ssid, kWpsSsidMax));
    std::memcpy(g_WpsApBssid, g_WpsApList[row].bssid, sizeof g_WpsApBssid);
    // The PIN dialog below runs its own message loop, in which this timer would still fire and
    // could end this dialog underneath it.
    KillTimer(IDT_WPS_SELECTAP_WATCH);
    if (m_bRegistrar && !m_bPinMode) {
        EndDialog(IDOK);
        return;
    }
    CWLanNSC_PINPage pinDialog(this);
    pinDialog.m_bChosenAp = m_bPinMode;
    pinDialog.DoModal();
    EndDialog(IDCANCEL);
}

void CWLanNSC_SelectAPPage::OnCancel()
{
    if (m_bSurveyRunning) return;
    KillTimer(IDT_WPS_SELECTAP_WATCH);
    EndDialog(IDCANCEL);
}

void CWLanNSC_SelectAPPage::OnTimer(UINT_PTR id)
{
    // An unplugged adapter ends the dialog even during a survey, which is why a result can still
    // be on its way when the window is destroyed.
    if (id == IDT_WPS_SELECTAP_WATCH && bIsUnplug) {
        KillTimer(IDT_WPS_SELECTAP_WATCH);
        EndDialog(IDCANCEL);
        return;
    }
    Default();
}

void CWLanNSC_SelectAPPage::OnDestroy()
{
    // A result that arrived after the end is freed here; one that comes later finds no window.
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, WM_WPS_AP_SURVEY_DONE, WM_WPS_AP_SURVEY_DONE, PM_REMOVE))
        delete reinterpret_cast<WpsApSurveyResult*>(msg.lParam);
    CDialog::OnDestroy();
}
