#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The internet connection sharing page of the access-point view.
class WLanSoft : public CPropertyViewPage {
public:
    enum { IDD = 164 };

    WLanSoft();

    // The page refresh of the adapter view's timer. Stand-in until the page lists connections.
    void Refresh(BOOL /*force*/) {}
    ~WLanSoft() override = default;
};
