#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's WEP step (template 1008 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityWepDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityWepDlg)

public:
    enum { IDD = 1008 };
    CKavloPageSecurityWepDlg() : CSkinPage(IDD) {}
};
