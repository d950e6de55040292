#include "skinui/KavloPageSecurityTtlsDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTtlsDlg, CSkinPage)
