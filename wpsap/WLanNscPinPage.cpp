/*
 * Shows the PIN of a WPS run and starts that run for either a chosen access point or none in
 * particular. OnInitDialog builds the texts from g_szWpsPin and arms the start timer last;
 * StartLibraryRun later hands the same global to the library, so it must not change in between.
 * ShowStatus formats each state through PinStatusLine.
 */
#include "WLanNscPinPage.h"

#include "WpsDialogIds.h"
#include "base/AppConfig.h"
#include "classlib/CDC.h"

BEGIN_MESSAGE_MAP(CWLanNSC_PINPage, CWpsRunDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWLanNSC_PINPage::CWLanNSC_PINPage(CWnd* parent) : CWpsRunDialog(IDD_WPS_PIN, kWpsPinPlan, parent) {}

BOOL CWLanNSC_PINPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SubclassDlgItem(IDC_PIN_PROGRESS, this);
    // Terminates the shared buffer before it is appended as a C string below.
    g_szWpsPin[kWpsPinLength] = '\0';
    const CString title = ReadStringIni("PINPage", "PIN_Title", "Wi-Fi Protected Setup - PIN method");
    SetWindowText(title);
    SetDlgItemText(IDC_PIN_TITLE, title);
    // The help text is set in either case but stays hidden while g_bWpsPinFromAp is set.
    SetDlgItemText(IDC_PIN_HELP,
                   ReadStringIni("PINPage", "PIN_Help", "Please enter the following PIN code into your AP ."));
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_PIN_HELP), g_bWpsPinFromAp ? SW_HIDE : SW_SHOW);
    CString pinLine = ReadStringIni("WLanNormalSCPage", "NSC_PIN_CODE", "PIN Code :");
    pinLine += " ";
    pinLine += g_szWpsPin;
    SetDlgItemText(IDC_PIN_CODE, pinLine);
    SetDlgItemText(IDC_PIN_STATUS_LABEL, ReadStringIni("PBCPage", "PBC_Status", "Status :"));
    SetDlgItemText(IDC_PIN_STATUS, "");
    SetDlgItemText(IDCANCEL, ReadStringIni("BUTTON", "IDCANCEL", "&Cancel"));
    m_TitleFont.CreateFont(16, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    m_PinFont.CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    if (CWnd* item = GetDlgItem(IDC_PIN_TITLE)) item->SetFont(&m_TitleFont);
    if (CWnd* item = GetDlgItem(IDC_PIN_CODE)) item->SetFont(&m_PinFont);
    ArmStartTimer();
    return TRUE;
}

HBRUSH CWLanNSC_PINPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);
    if (control && ::GetDlgCtrlID(control->m_hWnd) == IDC_PIN_CODE) dc->SetTextColor(RGB(0, 0, 255));
    return brush;
}

bool CWLanNSC_PINPage::StartLibraryRun()
{
    // With a chosen access point its SSID and BSSID go to the library before the method is
    // announced and the run starts. Without one g_bWpsPinFromAp is not looked at, and the method
    // is plain WPS_METHOD_PIN.
    if (m_bChosenAp) {
        ZX_WS2_init(g_szWpsApSsid, g_WpsApBssid);
        AnnounceWpsMethod(g_bWpsPinFromAp ? WPS_METHOD_PIN_FROM_AP : WPS_METHOD_PIN_SELECTED_AP, true);
    } else {
        AnnounceWpsMethod(WPS_METHOD_PIN, true);
    }
    g_szWpsPin[kWpsPinLength] = '\0';
    ZX_WPS(g_szWpsPin);
    return true;
}

// Initial, ApSurvey and MessageTimeout give the text alone and ignore apName. For a name "Home",
// ApSelected appends "[Home]" to the text, while all other states put "[Home] " in front of it.
CString PinStatusLine(int status, const char* apName)
{
    CString line;
    switch (status) {
    case WpsStatus::Initial:
    case WpsStatus::ApSurvey:
    case WpsStatus::MessageTimeout:
        return WpsStatusText(status);
    case WpsStatus::ApSelected:
        line = WpsStatusText(status);
        line += "[";
        line += apName;
        line += "]";
        return line;
    default:
        line = "[";
        line += apName;
        line += "] ";
        line += WpsStatusText(status);
        return line;
    }
}

void CWLanNSC_PINPage::ShowStatus(int status, const char* apName)
{
    SetDlgItemText(IDC_PIN_STATUS, PinStatusLine(status, apName));
}
