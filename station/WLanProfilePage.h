#pragma once
#include <windows.h>

#include "base/PropertyViewPage.h"
#include "sim/include/ProfileRecord.h"

// The station view's profile page as far as the profile editor's save needs it: the working
// copy of the stored profile list and the two operations with which the editor's OK replaces
// a profile. The page's window, list control and the other list operations come with the
// full profile page.
class CWLanProfilePage : public CPropertyViewPage {
public:
    enum { IDD = 134 };

    CWLanProfilePage();
    ~CWLanProfilePage() override;

    // A record that another part fills before it calls AddEditedProfile.
    ProfileRecord StagedProfile;

    // The working copy of the stored list.
    struct {
        int count;
        ProfileRecord records[kMaxProfiles];
    } ProfileList;

    // Removes the record of that name (and its Windows WLAN service profile); true when it was
    // there. Neither writes nor refreshes.
    bool RemoveProfileByName(const char* name);

    // Appends StagedProfile unless a record of its name exists, then stores the list. A full
    // list shows "Profile full !!" and adds nothing.
    void AddEditedProfile();

private:
    // The list is read from the store before its first change, so that an edit never stores a
    // list without the user's other profiles.
    void EnsureListLoaded();
    bool m_bListLoaded = false;
};

// The station view's profile page; null while there is none.
extern CWLanProfilePage* g_pStationProfilePage;
