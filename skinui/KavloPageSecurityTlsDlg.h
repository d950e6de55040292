#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's TLS step (template 1014 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityTlsDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTlsDlg)

public:
    enum { IDD = 1014 };
    CKavloPageSecurityTlsDlg() : CSkinPage(IDD) {}
};
