#pragma once
#include <windows.h>

#include "classlib/CString.h"
#include "sim/include/ZxlLib.h"

// Rows and scan targets that the station side fills for windows of higher folders (the skin's
// profile page, the easy-setup wizard's network page); the slots that reach them are in
// base/ShellServices.h.

// One row of the skin's profile page.
struct ProfileListEntry {
    int kind = 3; // 1 the default profile, 3 any other
    CString name;
    CString ssid;
    int privacy = 0;
    int infrastructure = 0;
    CString authText;
    CString cipherText;
    int channel = 0;
    // Its record's place among the records of its name (0 the first): where names repeat, the
    // row still finds the record it shows after the rows were sorted (station/ProfileList.h).
    int twin = 0;
};
enum { kProfileRowDefault = 1, kProfileRowOther = 3 };

// What the easy-setup wizard's network page hands its scan thread: its buffer of
// kEzSurveyCapacity records, its report list, the kind of network it lists and the dialog
// whose buttons the scan disables and enables again.
enum { kEzSurveyCapacity = 100 };
enum EzNetworkKindFilter { kEzKindInfrastructure = 0, kEzKindAdhoc = 1, kEzKindAll = -1 };
struct EzNetworkScanTarget {
    SiteSurveyRecord* records = nullptr;
    HWND list = nullptr;
    int kindFilter = kEzKindInfrastructure;
    HWND dialog = nullptr;
};
// Buttons of the wizard's network page.
enum {
    kEzButtonRescan = 21018,
    kEzButtonBack = 21010,
    kEzButtonNext = 21006,
    kEzButtonRefresh = 21016,
    kEzButtonCancel = IDCANCEL,
};
