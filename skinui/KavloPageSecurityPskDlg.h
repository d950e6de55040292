#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's pre-shared key step (template 1006 of the skin library): cipher and
// key of a WPA-PSK or WPA2-PSK profile, written into the profile editor at Next.
class CKavloPageSecurityPskDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityPskDlg)

public:
    enum { IDD = 1006 };
    CKavloPageSecurityPskDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnNext();
    void OnBack();
    void OnExit();
    void LoadFromEditor();
    BOOL ValidateKey();
    void ApplyToEditor();

    CRussianFontComboBox m_cmbEncryption;
    CSkinPageEdit m_editKey;
    CTransparentStatic m_stcEncryption, m_stcKey, m_stcTitle;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
