#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The soft access point's general page: state, SSID, MAC address, sharing and the
// associated stations. Also the Virtual WiFi tab of the station view.
class CWLanAPGeneralPage : public CPropertyViewPage {
public:
    enum { IDD = 145 };

    CWLanAPGeneralPage();

    // The page refresh of the adapter view's timer. Stand-in until the page shows its state.
    void RefreshStatus(BOOL /*force*/) {}
    ~CWLanAPGeneralPage() override = default;
};
