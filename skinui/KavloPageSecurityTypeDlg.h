#pragma once
#include <windows.h>

#include "skinkit/ComboBoxSuper.h"
#include "skinkit/FloatButton.h"
#include "skinkit/SkinPage.h"
#include "skinkit/TransparentStatic.h"

// The security wizard's type step (template 1012 of the skin library): the security kind of the
// profile in the editor. The key steps read its list's selected text when they are shown.
class CKavloPageSecurityTypeDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageSecurityTypeDlg)

public:
    enum { IDD = 1012 };
    CKavloPageSecurityTypeDlg() : CSkinPage(IDD) {}

    void DoDataExchange(CDataExchange* dx) override;

    void OnBack();
    void OnNext();
    void OnExit();
    // Lists the kinds the editor's network type allows and selects the editor's kind.
    void FillSecurityTypes();

    CRussianFontComboBox m_cmbType;
    CFloatButton m_btnBack, m_btnNext, m_btnExit;
    CTransparentStatic m_stcLabel, m_stcTitle;

protected:
    void SetupSkin() override;
    bool HasSelection() const { return m_cmbType.GetCurSel() >= 0; }
    // Writes the chosen kind into the editor; `kind` is its security-name table index.
    void ApplySecurityType(int kind);
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
