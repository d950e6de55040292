#pragma once
// "External Registrar Security Input": the settings the access point is to take.
#include "classlib/CDialog.h"
#include "classlib/Controls.h"

class CWLanNSC_RegSecInput : public CDialog {
public:
    explicit CWLanNSC_RegSecInput(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelchangeAuthentication();
    void OnSelchangeEncryption();
    void OnTimer(UINT_PTR id);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString SelectedText(int id) const;

    CComboBox m_Auth;
    CComboBox m_Encryption;
    CComboBox m_KeyIndex;
};
