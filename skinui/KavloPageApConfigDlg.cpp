#include "skinui/KavloPageApConfigDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageApConfigDlg, CSkinPage)
