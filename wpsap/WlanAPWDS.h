#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"

// The WDS page of the access-point view: the peer access point's address and the bridge's
// IP settings.
class WlanAPWDS : public CPropertyViewPage {
public:
    enum { IDD = 180 };

    explicit WlanAPWDS(CWnd* parent = nullptr);

    // The page refresh of the adapter view's timer. Stand-in until the page shows the peer.
    void Refresh(BOOL /*force*/) {}
    ~WlanAPWDS() override = default;
};
