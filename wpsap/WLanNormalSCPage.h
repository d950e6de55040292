#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The Wi-Fi Protected Setup page of the station view.
class CWLanNormalSCPage : public CPropertyViewPage {
public:
    enum { IDD = 192 };

    CWLanNormalSCPage();
    ~CWLanNormalSCPage() override = default;
};
