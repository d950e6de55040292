#include "skinui/KavloPageSecurityWepDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityWepDlg, CSkinPage)
