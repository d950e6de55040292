#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's profile wizard's ad hoc step (template 1011 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageWirelessSettingDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWirelessSettingDlg)

public:
    enum { IDD = 1011 };
    CKavloPageWirelessSettingDlg() : CSkinPage(IDD) {}
};
