#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's WPS network list page (template 1017 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageWpsListViewDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWpsListViewDlg)

public:
    enum { IDD = 1017 };
    CKavloPageWpsListViewDlg() : CSkinPage(IDD) {}
};
