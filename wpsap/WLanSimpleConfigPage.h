#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The simple-config (WPS) page of the station view.
class CWLanSimpleConfigPage : public CPropertyViewPage {
public:
    enum { IDD = 182 };

    CWLanSimpleConfigPage();
    ~CWLanSimpleConfigPage() override = default;
};
