#pragma once
#include "wizards/EzsetupPage.h"

// The access point's key page: a WEP key typed as characters or made from a passphrase, or a
// WPA passphrase. Two objects per run, one for each settings page.
class EzsetupApAKeySet : public EzsetupPage {
public:
    enum { IDD = IDD_EZSETUP_AP_KEY };

    EzsetupApAKeySet();
    ~EzsetupApAKeySet() override;
    BOOL OnInitDialog() override;

    int m_nEncryption = 0; // set by the driver
    int m_nKeyLengthIndex = 0; // WEP: 0 64 bits, 1 128 bits
    char m_szKeyText[152] = {};
    char m_szWepKeys[4][16] = {};
    BYTE m_bFourWepKeys = 0;
    char m_szKeyDisplay[100] = {};

protected:
    void OnNext() override;
    void OnAscii();
    void OnPassphrase();

    DECLARE_MESSAGE_MAP()

private:
    void WipeKeys();
};
