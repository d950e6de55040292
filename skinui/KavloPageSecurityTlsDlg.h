#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's TLS step (template 1014 of the skin library): cipher, login name and
// client certificate of an 802.1X profile. It remembers what it showed, so that Next writes
// back only what the user changed; its EAP type list switches to the PEAP step.
class CKavloPageSecurityTlsDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTlsDlg)

public:
    enum { IDD = 1014 };
    CKavloPageSecurityTlsDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnNext();
    void OnBack();
    void OnExit();
    void OnSelchangeEapType();
    void LoadFromEditor();
    BOOL ValidateInput();
    void ApplyToEditor();

    CString m_strShownCipher;
    CString m_strShownLoginName;
    int m_nShownCertificate = -1;

    CRussianFontComboBox m_cmbEncryption, m_cmbEapType, m_cmbCertificate;
    CSkinPageEdit m_editLoginName;
    CRadioButton m_chkValidateServer;
    CTransparentStatic m_stcEapType, m_stcLoginName, m_stcCertificate, m_stcTitle, m_stcEncryption;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
