#include "KavloPageMainUIDlg.h"

CKavloPageMainUIDlg* g_pMainUIDlg = nullptr;

CKavloPageMainUIDlg::CKavloPageMainUIDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {}

CKavloPageMainUIDlg::~CKavloPageMainUIDlg()
{
    if (g_pMainUIDlg == this) g_pMainUIDlg = nullptr;
}

BOOL CKavloPageMainUIDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_pMainUIDlg = this;
    return TRUE;
}
