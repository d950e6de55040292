#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/RadioButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's TTLS step (template 1013 of the skin library): cipher, login name,
// password and inner method of an 802.1X profile. Only the XP edition's profile editor knows
// TTLS, so only there do the type, TLS and PEAP steps lead here; its EAP type list switches to
// the TLS and PEAP steps.
class CKavloPageSecurityTtlsDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTtlsDlg)

public:
    enum { IDD = 1013 };
    enum { kLoginNameLimit = 36, kPasswordLimit = 64 };
    CKavloPageSecurityTtlsDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnBack();
    void OnNext();
    void OnExit();
    void OnSelchangeEapType();
    void LoadFromEditor();
    BOOL ValidateInput();
    void SaveToEditor();

    CRussianFontComboBox m_cmbEncryption, m_cmbEapType, m_cmbInnerMethod;
    CSkinPageEdit m_editLoginName, m_editPassword;
    CRadioButton m_chkValidateServer;
    CTransparentStatic m_stcTitle, m_stcEncryption, m_stcEapType, m_stcLoginName, m_stcPassword, m_stcInnerMethod;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};

// The Next and Exit of the server-certificate step, which no step shows: Next pushes `page`
// and shows the summary step; Exit empties the history and shows its bottom page on the
// background as it is.
void UnreachedStepNext(CWnd* page);
void UnreachedStepExit();
