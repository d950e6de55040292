#pragma once
#include <windows.h>

// The skin's WPS link-status page. Stand-in: the page itself comes with the skin's WPS pages;
// until then only the hardware push-button poll that the page refresh calls exists.
class CKavloPageWpsLinkStatusDlg {
public:
    // When the adapter's WPS button was pressed and the page is not re-armed yet:
    // acknowledges the button and arms the page.
    void OnHardwarePushButton();

    BYTE m_bPushButtonArmed = 0;
};
