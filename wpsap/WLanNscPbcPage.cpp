/*
 * Fills and drives the push-button WPS dialog on top of CWpsRunDialog. OnInitDialog labels the
 * controls and then arms the start timer; the library run begins in StartLibraryRun, and
 * ShowStatus writes its state to the status line. The PBC button goes through StartPbcSession to
 * RestartRun.
 */
#include "WLanNscPbcPage.h"

#include "WpsDialogIds.h"
#include "base/AppConfig.h"

BEGIN_MESSAGE_MAP(CWLanNSC_PBCPage, CWpsRunDialog)
    ON_BN_CLICKED(IDC_PBC_BUTTON, OnPbc)
END_MESSAGE_MAP()

CWLanNSC_PBCPage::CWLanNSC_PBCPage(CWnd* parent)
    : CWpsRunDialog(IDD_WPS_PBC, kWpsPushButtonPlan, parent)
{
}

BOOL CWLanNSC_PBCPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Progress.SubclassDlgItem(IDC_PBC_PROGRESS, this);
    const CString title = ReadStringIni("PBCPage", "PBC_Title", "Wi-Fi Protected Setup - PBC method");
    SetWindowText(title);
    SetDlgItemText(IDC_PBC_TITLE, title);
    SetDlgItemText(IDC_PBC_HELP, ReadStringIni("PBCPage", "PBC_Help", kPbcHelpDefault));
    SetDlgItemText(IDC_PBC_STATUS_LABEL, ReadStringIni("PBCPage", "PBC_Status", "Status :"));
    SetDlgItemText(IDC_PBC_STATUS, "");
    SetDlgItemText(IDC_PBC_COMPLETE_LABEL, ReadStringIni("PBCPage", "PBC_Complete", "Complete :"));
    SetDlgItemText(IDC_PBC_BUTTON, ReadStringIni("WLanNormalSCPage", "NSC_PBC_STATIC", "PBC"));
    SetDlgItemText(IDCANCEL, ReadStringIni("BUTTON", "IDCANCEL", "&Cancel"));
    // The control stores only the font's handle, so the font is a member and lasts as long as the
    // dialog object.
    m_TitleFont.CreateFont(16, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    if (CWnd* item = GetDlgItem(IDC_PBC_TITLE)) item->SetFont(&m_TitleFont);
    ArmStartTimer();
    return TRUE;
}

bool CWLanNSC_PBCPage::StartLibraryRun()
{
    AnnounceWpsMethod(WPS_METHOD_PBC, true);
    char pin[kWpsPinLength + 1] = {};
    // Only the low byte of the result counts: 0 there returns false. The PIN buffer is local, so
    // nothing written to it is kept.
    return (ZX_GetPIN_WS2(pin) & 0xFF) != 0;
}

void CWLanNSC_PBCPage::ShowStatus(int status, const char*)
{
    SetDlgItemText(IDC_PBC_STATUS, WpsStatusText(status));
}

void CWLanNSC_PBCPage::OnPbc()
{
    StartPbcSession();
}
