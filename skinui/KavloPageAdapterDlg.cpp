#include "skinui/KavloPageAdapterDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageAdapterDlg, CSkinPage)
