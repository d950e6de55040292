#include "skinui/KavloPageSiteSurveyDlg.h"

IMPLEMENT_DYNCREATE(CKavloPageSiteSurveyDlg, CSkinPage)
