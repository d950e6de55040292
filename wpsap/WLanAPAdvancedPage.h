#pragma once
#include <windows.h>

#include "PropertyViewPage.h"

// The soft access point's advanced radio settings.
class CWLanAPAdvancedPage : public CPropertyViewPage {
public:
    enum { IDD = 144 };

    CWLanAPAdvancedPage();
    ~CWLanAPAdvancedPage() override = default;
};
