#include "skinui/KavloPageSecurityPskDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityPskDlg, CSkinPage)
