#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"

// The WPS popup for the PIN of this device (template 1010 of the skin library), run modally by the
// adapter page. For now it shows its template; its close button ends it with -1.
class CKavloPageWpsPinDeviceDlg : public CSkinPopup {
    DECLARE_DYNCREATE(CKavloPageWpsPinDeviceDlg)

public:
    enum { IDD = 1010, kCloseButton = 1004 };
    explicit CKavloPageWpsPinDeviceDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    CFloatButton m_btnClose;

protected:
    void SetupSkin() override;
    void OnClose();

    DECLARE_MESSAGE_MAP()
};
