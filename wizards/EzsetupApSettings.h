#pragma once
#include <string>

#include "wizards/EzsetupPage.h"

// What the two access-point settings pages share: the security kinds offered by the feature
// switches, the SSID proposal and the checks of Next.

// WPA-PSK unless X432.ini AP_Mode_WPA_PSK_ENABLE is "0" (an empty value takes string
// resource 139); WPA2-PSK only when AP_WPA2_ENABLE is present and not "0".
bool ApWpaPskOffered();
bool ApWpa2PskOffered();

// The names of the authentication and encryption lists, by value.
CString ApAuthenticationName(int authentication);
CString ApEncryptionName(int encryption, bool statusPageDisabledText);

class EzsetupApSettingsPage : public EzsetupPage {
public:
    using EzsetupPage::EzsetupPage;

    int m_nEncryption = 0;
    char m_szSsid[48] = {};

protected:
    // The host name followed by "_AP" into the SSID edit, which takes 32 characters.
    void ProposeSsid();
    // Reads the SSID and refuses an empty or non-ASCII one (after a box); true to go on.
    bool TakeSsid();
    // Fills the encryption list with `values` and selects `selected`.
    void FillEncryptions(const int* values, int count, int selected, bool statusPageDisabledText);
    // The value of the encryption list's chosen item.
    int ChosenEncryption() const;
};

// The host name the SSID proposal starts from (seam for tests: null restores the system's).
using HostNameReader = std::string (*)();
HostNameReader SetHostNameReader(HostNameReader reader);
