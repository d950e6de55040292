#pragma once
#include <windows.h>

#include "PropertyViewPage.h"

// The simple-config (WPS) page of the station view.
class CWLanSimpleConfigPage : public CPropertyViewPage {
public:
    enum { IDD = 182 };

    CWLanSimpleConfigPage();
    ~CWLanSimpleConfigPage() override = default;
};
