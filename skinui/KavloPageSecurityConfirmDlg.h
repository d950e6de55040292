#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's summary step (template 1004 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecurityConfirmDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityConfirmDlg)

public:
    enum { IDD = 1004 };
    CKavloPageSecurityConfirmDlg() : CSkinPage(IDD) {}
};
