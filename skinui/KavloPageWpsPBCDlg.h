#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"

// The WPS popup for the push-button method (template 1018 of the skin library), run modally by the
// adapter page. For now it shows its template; its close button ends it with -1.
class CKavloPageWpsPBCDlg : public CSkinPopup {
    DECLARE_DYNCREATE(CKavloPageWpsPBCDlg)

public:
    enum { IDD = 1018, kCloseButton = 1002 };
    explicit CKavloPageWpsPBCDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    CFloatButton m_btnClose;

protected:
    void SetupSkin() override;
    void OnClose();

    DECLARE_MESSAGE_MAP()
};
