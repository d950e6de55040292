#include "skinui/KavloPageLinkInfoDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageLinkInfoDlg, CSkinPage)
