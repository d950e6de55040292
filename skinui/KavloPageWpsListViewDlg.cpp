#include "skinui/KavloPageWpsListViewDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageWpsListViewDlg, CSkinPage)
