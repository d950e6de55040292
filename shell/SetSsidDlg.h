#pragma once
#include "classlib/CDialog.h"

// "Setting SSID": a new network name for the adapter's access-point profile.
class CSetSSIDdig : public CDialog {
public:
    explicit CSetSSIDdig(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // A name of one character is ignored, one with Big5 characters refused with a message;
    // any other (its first 32 characters) becomes the access-point profile's SSID.
    void OnOK() override;
};

// The longest SSID the profile takes.
constexpr int kSsidMaxLength = 32;
