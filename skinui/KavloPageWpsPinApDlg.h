#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"

// The WPS popup for the PIN of the access point (template 1009 of the skin library), run modally by the
// adapter page. For now it shows its template; its close button ends it with -1.
class CKavloPageWpsPinApDlg : public CSkinPopup {
    DECLARE_DYNCREATE(CKavloPageWpsPinApDlg)

public:
    enum { IDD = 1009, kCloseButton = 1004 };
    explicit CKavloPageWpsPinApDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    CFloatButton m_btnClose;

protected:
    void SetupSkin() override;
    void OnClose();

    DECLARE_MESSAGE_MAP()
};
