#include "skinui/KavloPageSecuritySetOKDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecuritySetOKDlg, CSkinPage)
