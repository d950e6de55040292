#include "skinui/KavloPageSecurityPeapDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityPeapDlg, CSkinPage)
