#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's PEAP step (template 1005 of the skin library): cipher, login name and,
// by the inner method, a client certificate (TLS) or a password (MS-CHAPII). Its EAP type list
// switches back to the TLS step.
class CKavloPageSecurityPeapDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityPeapDlg)

public:
    enum { IDD = 1005 };
    CKavloPageSecurityPeapDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnNext();
    void OnBack();
    void OnExit();
    void OnSelchangeEapType();
    void OnSelchangeInnerEap();
    void LoadFromEditor();
    BOOL ValidateInput();
    void ApplyToEditor();

    CRussianFontComboBox m_cmbEncryption, m_cmbEapType, m_cmbCertificate, m_cmbInnerEap;
    CSkinPageEdit m_editLoginName, m_editPassword;
    CRadioButton m_chkValidateServer;
    CTransparentStatic m_stcEapType, m_stcLoginName, m_stcCredential, m_stcInnerEap, m_stcTitle, m_stcEncryption;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);
    // The inner method TLS: a client certificate instead of the password.
    void ShowCertificateMode();
    // The inner method MS-CHAPII: a password.
    void ShowPasswordMode();
    // Moves the inner-EAP row up into the place of the hidden server-certificate box.
    void MoveInnerEapRowUp();

    DECLARE_MESSAGE_MAP()
};
