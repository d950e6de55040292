#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's WPS registrar settings page (template 1021 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageWpsAuthenDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWpsAuthenDlg)

public:
    enum { IDD = 1021 };
    CKavloPageWpsAuthenDlg() : CSkinPage(IDD) {}
};
