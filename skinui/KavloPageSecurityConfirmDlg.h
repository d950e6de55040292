#pragma once
#include <windows.h>

#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's summary step (template 1004 of the skin library): SSID, network type,
// channel and security of the profile in the editor, and Save.
class CKavloPageSecurityConfirmDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityConfirmDlg)

public:
    enum { IDD = 1004 };
    CKavloPageSecurityConfirmDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnBack();
    void OnSave();
    void OnExit();
    void FillSummary();

    CTransparentStatic m_stcSsidLabel, m_stcTypeLabel, m_stcChannelLabel, m_stcSecurityLabel;
    CTransparentStatic m_stcSsid, m_stcType, m_stcChannel, m_stcSecurity;
    CTransparentStatic m_stcTitle;
    CFloatButton m_btnBack, m_btnSave, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
