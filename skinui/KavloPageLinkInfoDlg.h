#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "skinkit/SkinPage.h"

// The skin's link-information page (template 1000 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageLinkInfoDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageLinkInfoDlg)

public:
    enum { IDD = 1000 };
    CKavloPageLinkInfoDlg() : CSkinPage(IDD) {}
    // Its one modeless popup (the trend chart), null while closed.
    CDialog* m_pPopup = nullptr;
};
