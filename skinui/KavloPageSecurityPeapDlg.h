#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's PEAP step (template 1005 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityPeapDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityPeapDlg)

public:
    enum { IDD = 1005 };
    CKavloPageSecurityPeapDlg() : CSkinPage(IDD) {}
};
