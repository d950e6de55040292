#pragma once
#include <windows.h>

#include "classlib/CDialog.h"
#include "skinkit/SkinPage.h"

// The skin's adapter page (template 1001 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageAdapterDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageAdapterDlg)

public:
    enum { IDD = 1001 };
    CKavloPageAdapterDlg() : CSkinPage(IDD) {}
    enum { kPopupCount = 3 };
    // Its modeless popups (the WPS dialogs), each null while closed.
    CDialog* m_pPopups[kPopupCount] = {nullptr, nullptr, nullptr};
    bool AnyPopupOpen() const { return m_pPopups[0] || m_pPopups[1] || m_pPopups[2]; }
};
