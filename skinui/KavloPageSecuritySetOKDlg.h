#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's done step (template 1015 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecuritySetOKDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecuritySetOKDlg)

public:
    enum { IDD = 1015 };
    CKavloPageSecuritySetOKDlg() : CSkinPage(IDD) {}
};
