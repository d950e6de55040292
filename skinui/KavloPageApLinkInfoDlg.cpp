#include "skinui/KavloPageApLinkInfoDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageApLinkInfoDlg, CSkinPage)
