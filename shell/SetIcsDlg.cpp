#include "SetIcsDlg.h"

#include "SharingWorker.h"
#include "ShellResources.h"
#include "base/WorkerGlobals.h"
#include "classlib/CDataExchange.h"
#include "wpsap/WLanSoft.h"

CSetICSdig::CSetICSdig(WLanSoft& sharingPage, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD_SET_ICS), parent), m_page(sharingPage)
{}

void CSetICSdig::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SET_ICS_COMBO, m_Connections);
}

BOOL CSetICSdig::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nCount = m_page.m_nEntryCount;
    for (int i = 0; i < m_nCount; ++i) m_Connections.AddString(m_page.m_Entries[i].deviceName);
    m_Connections.SetCurSel(m_page.m_nSelected);
    return TRUE;
}

void CSetICSdig::OnOK()
{
    if (m_nCount == 0) {
        // Asked for now: the page's own rhythm would wait for its tenth refresh.
        g_bIcsListStale = 1;
        m_page.Refresh(TRUE);
        return;
    }
    const int chosen = m_Connections.GetCurSel();
    // Nothing chosen yet (the page had no shared connection): there is nothing to share.
    if (chosen < 0 || chosen >= m_nCount) return;
    m_page.m_nSelected = chosen;
    StartSetPublicNicThread(m_page.m_Entries[chosen].connectionName);
    EndDialog(IDOK);
}
