#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The Easy Config launcher page of the station view: starts the easy-setup wizard.
class CWLanEzConfigPage : public CPropertyViewPage {
public:
    enum { IDD = 146 };

    CWLanEzConfigPage();

    // The page refresh of the adapter view's timer. Stand-in until the page has its methods.
    void Refresh(BOOL /*force*/) {}
    ~CWLanEzConfigPage() override = default;
};
