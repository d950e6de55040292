#include "skinui/KavloPageSecurityTlsDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTlsDlg, CSkinPage)
