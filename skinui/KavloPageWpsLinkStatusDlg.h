#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's WPS status page (template 1016 of the skin library). For now it shows its
// template and keeps the session fields the WPS pages set and the hardware push-button poll
// that the shell's page refresh calls.
class CKavloPageWpsLinkStatusDlg : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageWpsLinkStatusDlg)

public:
    enum { IDD = 1016 };
    CKavloPageWpsLinkStatusDlg() : CSkinPage(IDD) {}

    // When the adapter's WPS button was pressed and the page is not re-armed yet:
    // acknowledges the button and arms the page.
    void OnHardwarePushButton();

    BYTE m_bPushButtonArmed = 0;
    // The session: 0 push button, 1 PIN of the AP, 2 PIN of this device, 3 AP configuration.
    int m_nMode = 0;
    int m_nTicks = 0;
    BYTE m_bPbcDone = 0;
    BYTE m_bCredentialReceived = 0;
    BYTE m_bSelectAp = 0;
    BYTE m_bApPin = 0;
    char m_szApSsid[32] = {};
    BYTE m_abApBssid[6] = {};
    char m_szPin[8] = {}; // no terminator
};
