#pragma once
// "External Registrar Select": configure an access point or add a device, then the PIN. Next
// goes on to the security input (configure) or straight to the run (add).
#include "classlib/CDialog.h"

extern BYTE g_bWpsRegistrarPinShown; // the PIN entry is shown: Enter means Next

class CWLanNSC_RegistrarSelect : public CDialog {
public:
    explicit CWLanNSC_RegistrarSelect(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnConfigNetwork();
    void OnAddDevice();
    void OnNext();
    void OnTimer(UINT_PTR id);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowPinEntry();
};
