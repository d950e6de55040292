#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The MAC filter page of the access-point and mesh views.
class CWLanMeshFilter : public CPropertyViewPage {
public:
    enum { IDD = 207 };

    CWLanMeshFilter();
    ~CWLanMeshFilter() override = default;
};
