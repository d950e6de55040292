#pragma once
#include <windows.h>

#include "skinkit/SkinPageEdit.h"
#include "skinui/WpsPopup.h"

// The WPS popup for the PIN of the access point (template 1009 of the skin library), run
// modally by the adapter page: Start checks the typed PIN and, when it is valid, sets the status
// page to a session with the access point's PIN and ends with 0.
class CKavloPageWpsPinApDlg : public CWpsPopup {
    DECLARE_DYNCREATE(CKavloPageWpsPinApDlg)

public:
    enum {
        IDD = 1009,
        kLabel = 1000,
        kPinEdit = 1001,
        kInstruction = 1002,
        kStartButton = 1003,
        kCloseButton = 1004,
        kTitle = 1005,
    };
    explicit CKavloPageWpsPinApDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // TRUE when the text of the PIN edit is a valid PIN (then copied into m_szPin).
    BOOL CheckPin();
    // 0 valid (copied into m_szPin), 2 wrong length or not all digits, 3 wrong check digit; the
    // two refusals are told in a box owned by the popup.
    int ValidatePin(const char* text);

    CTransparentStatic m_stcLabel;
    CTransparentStatic m_stcInstruction;
    CSkinPageEdit m_editPin;
    char m_szPin[8] = {}; // no terminator

protected:
    void SetupSkin() override;
    void OnStart() override;
};
