#include "skinui/KavloPageSecurityTtlsDlg.h"

#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTtlsDlg, CSkinPage)

BEGIN_MESSAGE_MAP(CKavloPageSecurityTtlsDlg, CSkinPage)
    ON_BN_CLICKED(1017, OnBack)
    ON_BN_CLICKED(1018, OnNext)
    ON_BN_CLICKED(1019, OnExit)
    ON_CBN_SELCHANGE(1016, OnSelchangeEapType)
END_MESSAGE_MAP()

void UnreachedStepNext(CWnd* page)
{
    CKavloPageMainUIDlg* main = MainUIDlg();
    if (!main || !g_pTabSerial) return;
    g_pTabSerial->PushHistory(page);
    g_pTabSerial->ShowPage(main->m_pSecurityConfirmPage);
}

void UnreachedStepExit()
{
    if (!g_pTabSerial) return;
    g_pTabSerial->ShowPage(g_pTabSerial->ClearHistory());
}

void CKavloPageSecurityTtlsDlg::OnBack() { WizardBack(); }

void CKavloPageSecurityTtlsDlg::OnNext()
{
    if (CheckInput()) UnreachedStepNext(this);
}

void CKavloPageSecurityTtlsDlg::OnExit() { UnreachedStepExit(); }
