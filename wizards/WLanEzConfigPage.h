#pragma once
#include <windows.h>

#include "PropertyViewPage.h"

// The Easy Config launcher page of the station view: starts the easy-setup wizard.
class CWLanEzConfigPage : public CPropertyViewPage {
public:
    enum { IDD = 146 };

    CWLanEzConfigPage();
    ~CWLanEzConfigPage() override = default;
};
