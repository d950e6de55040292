/*
 * Labels the popup and, on Start, writes the push-button mode straight into the status page before
 * closing. The choice travels through that page, while the dialog result 0 just tells that Start
 * was accepted.
 */
#include "skinui/KavloPageWpsPBCDlg.h"

#include "classlib/CDataExchange.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageWpsLinkStatusDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsPBCDlg, CWpsPopup)

CKavloPageWpsPBCDlg::CKavloPageWpsPBCDlg(CWnd*) : CWpsPopup(IDD, "_dpiFileWpsPBC", kTitle, kStartButton, kCloseButton)
{
}

void CKavloPageWpsPBCDlg::DoDataExchange(CDataExchange* dx)
{
    CWpsPopup::DoDataExchange(dx);
    DDX_Control(dx, kInstruction, m_stcInstruction);
}

void CKavloPageWpsPBCDlg::SetupSkin()
{
    SetupLabel(m_stcInstruction, g_LangTable.IDS_LAB_WPS_PBC_INFO);
    SetupTitleButtonsAndBackground(g_LangTable.IDS_LAB_WPS_PBC_TITLE);
}

void CKavloPageWpsPBCDlg::OnStart()
{
    // StatusPage() can give null; the mode is then not set.
    if (CKavloPageWpsLinkStatusDlg* page = StatusPage()) page->m_nMode = CKavloPageWpsLinkStatusDlg::kModePushButton;
    EndDialog(0);
}
