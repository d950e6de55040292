#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's type step (template 1012 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityTypeDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTypeDlg)

public:
    enum { IDD = 1012 };
    CKavloPageSecurityTypeDlg() : CSkinPage(IDD) {}
};
