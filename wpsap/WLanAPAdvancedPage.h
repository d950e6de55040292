#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The soft access point's advanced radio settings.
class CWLanAPAdvancedPage : public CPropertyViewPage {
public:
    enum { IDD = 144 };

    CWLanAPAdvancedPage();

    // The page refresh of the adapter view's timer. Stand-in until the page holds its settings.
    void Refresh(BOOL /*force*/) {}
    ~CWLanAPAdvancedPage() override = default;
};
