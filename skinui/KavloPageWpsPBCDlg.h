#pragma once
#include <windows.h>

#include "skinui/WpsPopup.h"

// The WPS popup for the push-button method (template 1018 of the skin library), run modally by
// the adapter page: Start sets the status page to a push-button session and ends with 0.
class CKavloPageWpsPBCDlg : public CWpsPopup {
    DECLARE_DYNCREATE(CKavloPageWpsPBCDlg)

public:
    enum { IDD = 1018, kInstruction = 1000, kStartButton = 1001, kCloseButton = 1002, kTitle = 1003 };
    explicit CKavloPageWpsPBCDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    CTransparentStatic m_stcInstruction;

protected:
    void SetupSkin() override;
    void OnStart() override;
};
