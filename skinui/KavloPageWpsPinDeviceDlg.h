#pragma once
#include <windows.h>

#include "skinkit/RadioButton.h"
#include "skinkit/TransparentEdit.h"
#include "skinui/WpsPopup.h"

// The WPS popup for this device's PIN (template 1010 of the skin library), run modally by the
// adapter page: shows a fresh PIN (MakeDevicePinText); Start sets the status page to a
// session with this PIN and ends with 0. With "Automatically select the network" unchecked the
// user picks the access point on the WPS list page first.
class CKavloPageWpsPinDeviceDlg : public CWpsPopup {
    DECLARE_DYNCREATE(CKavloPageWpsPinDeviceDlg)

public:
    enum {
        IDD = 1010,
        kInstruction = 1000,
        kLabel = 1001,
        kPinEdit = 1002,
        kStartButton = 1003,
        kCloseButton = 1004,
        kTitle = 1005,
        kAutoSelect = 1006,
    };
    explicit CKavloPageWpsPinDeviceDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // A PIN was made (only then is one shown and used).
    bool HasPin() const { return m_bPinValid; }

    CTransparentStatic m_stcInstruction;
    CTransparentStatic m_stcLabel;
    CTransparentEdit m_editPin;
    CRadioButton m_chkAutoSelect;
    char m_szPin[8] = {}; // no terminator

protected:
    void SetupSkin() override;
    void OnStart() override;

private:
    bool m_bPinValid = false;
};
