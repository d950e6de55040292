#pragma once
#include <windows.h>

#include "skinkit/SkinPage.h"

// The skin's soft-AP MAC filter page (template 1024 of the skin library). For now it shows its template as
// it stands; its controls' look and actions are still to come.
class CKavloPageApMacFilter : public CSkinPage {
    DECLARE_DYNCREATE(CKavloPageApMacFilter)

public:
    enum { IDD = 1024 };
    CKavloPageApMacFilter() : CSkinPage(IDD) {}
};
