#pragma once
// The two access-point settings pages: the normal user's and the advanced user's.
#include "wizards/EzsetupApSettings.h"

// The normal user's access-point settings: SSID and encryption.
class EzsetupApNset : public EzsetupApSettingsPage {
public:
    enum { IDD = IDD_EZSETUP_AP_NSET };

    EzsetupApNset();
    BOOL OnInitDialog() override;

protected:
    void OnNext() override;
};

// The advanced user's access-point settings: SSID, channel, authentication and encryption.
class EzsetupApASet : public EzsetupApSettingsPage {
public:
    enum { IDD = IDD_EZSETUP_AP_ASET };

    EzsetupApASet();
    BOOL OnInitDialog() override;

    int m_nChannelIndex = 0;
    int m_nAuthentication = 0;

protected:
    void OnNext() override;
    void OnAuthenticationChange();

    DECLARE_MESSAGE_MAP()

private:
    int ChosenAuthentication() const;
};
