#pragma once
#include <windows.h>

#include "PropertyViewPage.h"

// The WDS page of the access-point view: the peer access point's address and the bridge's
// IP settings.
class WlanAPWDS : public CPropertyViewPage {
public:
    enum { IDD = 180 };

    explicit WlanAPWDS(CWnd* parent = nullptr);
    ~WlanAPWDS() override = default;
};
