#include "skinui/KavloPageProfileCtrlDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageProfileCtrlDlg, CSkinPage)
