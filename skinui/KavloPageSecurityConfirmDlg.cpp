#include "skinui/KavloPageSecurityConfirmDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityConfirmDlg, CSkinPage)
