#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's PSK step (template 1006 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityPskDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityPskDlg)

public:
    enum { IDD = 1006 };
    CKavloPageSecurityPskDlg() : CSkinPage(IDD) {}
};
