#pragma once
#include "classlib/CDialog.h"
#include "classlib/Controls.h"

class WLanSoft;

// "Setting ICS": which of the computer's connections the access point shares, chosen from
// the access-point view's sharing page.
class CSetICSdig : public CDialog {
public:
    CSetICSdig(WLanSoft& sharingPage, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Lists the device names of the page's connections and selects the page's choice.
    BOOL OnInitDialog() override;
    // With no connections listed the page reads them again and the dialog stays; otherwise
    // the chosen connection becomes the page's choice and is shared.
    void OnOK() override;

    CComboBox m_Connections;
    int m_nCount = 0; // connections listed at OnInitDialog

private:
    WLanSoft& m_page;
};
