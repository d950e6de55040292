#include "skinui/KavloPageSecurityTypeDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecurityTypeDlg, CSkinPage)
