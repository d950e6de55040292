#pragma once
#include <windows.h>

#include "PropertyViewPage.h"

// The soft access point's general page: state, SSID, MAC address, sharing and the
// associated stations. Also the Virtual WiFi tab of the station view.
class CWLanAPGeneralPage : public CPropertyViewPage {
public:
    enum { IDD = 145 };

    CWLanAPGeneralPage();
    ~CWLanAPGeneralPage() override = default;
};
