#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's profile wizard's profile step (template 1003 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageProfileCtrlDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageProfileCtrlDlg)

public:
    enum { IDD = 1003 };
    CKavloPageProfileCtrlDlg() : CSkinPage(IDD) {}
};
