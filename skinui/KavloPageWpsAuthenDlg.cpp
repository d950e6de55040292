#include "skinui/KavloPageWpsAuthenDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsAuthenDlg, CSkinPage)
