#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's site survey page (template 1025 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSiteSurveyDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSiteSurveyDlg)

public:
    enum { IDD = 1025 };
    CKavloPageSiteSurveyDlg() : CSkinPage(IDD) {}
};
