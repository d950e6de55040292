#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's TTLS step (template 1013 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityTtlsDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTtlsDlg)

public:
    enum { IDD = 1013 };
    CKavloPageSecurityTtlsDlg() : CSkinPage(IDD) {}
};
