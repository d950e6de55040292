#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's security wizard's server-certificate step (template 1007 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageSecuritySercaDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecuritySercaDlg)

public:
    enum { IDD = 1007 };
    CKavloPageSecuritySercaDlg() : CSkinPage(IDD) {}
};
