#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/SkinPage.h"
#include "skinkit/SkinPageEdit.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's server-certificate step (template 1007 of the skin library). It is built
// with the other station pages but no step leads to it: its captions stay and nothing is filled.
class CKavloPageSecuritySercaDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecuritySercaDlg)

public:
    enum { IDD = 1007 };
    CKavloPageSecuritySercaDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnBack();
    void OnNext();
    void OnExit();
    BOOL CheckInput() { return TRUE; }

    CRussianFontComboBox m_cmbIssuer;
    CSkinPageEdit m_editServerName;
    CTransparentStatic m_stcTitle, m_stcIssuer, m_stcServerName;
    CButton m_btnBack, m_btnNext, m_btnExit;

protected:
    void SetupSkin() override;

    DECLARE_MESSAGE_MAP()
};
