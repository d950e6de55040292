#include "skinui/KavloPageSecuritySercaDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSecuritySercaDlg, CSkinPage)
