#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's soft-AP status page (template 1023 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageApLinkInfoDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageApLinkInfoDlg)

public:
    enum { IDD = 1023 };
    CKavloPageApLinkInfoDlg() : CSkinPage(IDD) {}
};
