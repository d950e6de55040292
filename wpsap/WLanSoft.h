#pragma once
#include <windows.h>

#include "PropertyViewPage.h"

// The internet connection sharing page of the access-point view.
class WLanSoft : public CPropertyViewPage {
public:
    enum { IDD = 164 };

    WLanSoft();
    ~WLanSoft() override = default;
};
