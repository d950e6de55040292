#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "sim/include/ZxlICS.h"

// The internet connection sharing page of the access-point view: the computer's connections
// as the sharing library lists them, and the one chosen to be shared.
class WLanSoft : public CPropertyViewPage {
public:
    enum { IDD = 164 };

    WLanSoft();
    ~WLanSoft() override = default;

    // Reads the connection list again (only when forced, and only while the adapter itself is
    // the access point and the driver runs); a failed read is tried once more after 1 s and
    // then leaves the list as it was.
    void Refresh(BOOL force);

    // The rows of the last read; m_nEntryCount of them are valid.
    IcsConnectionEntry m_Entries[kMaxIcsConnections];
    int m_nEntryCount = 0;
    // The chosen (shared) connection, an index into m_Entries; -1 when none.
    int m_nSelected = -1;

private:
    bool ReadConnections();
};

// Pause before the second try of a failed list read.
constexpr DWORD kIcsListRetryMs = 1000;
