#include "WLanProfilePage.h"

#include <cstring>

#include "base/TraceLog.h"
#include "classlib/MessageBox.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"

CWLanProfilePage* g_pStationProfilePage = nullptr;

CWLanProfilePage::CWLanProfilePage() : CPropertyViewPage(IDD, 0)
{
    std::memset(&StagedProfile, 0, sizeof StagedProfile);
    std::memset(&ProfileList, 0, sizeof ProfileList);
    g_pStationProfilePage = this;
}

CWLanProfilePage::~CWLanProfilePage()
{
    if (g_pStationProfilePage == this) g_pStationProfilePage = nullptr;
}

void CWLanProfilePage::EnsureListLoaded()
{
    if (m_bListLoaded) return;
    ProfileList.count = LoadProfileList(ProfileList.records, kMaxProfiles);
    m_bListLoaded = true;
}

bool CWLanProfilePage::RemoveProfileByName(const char* name)
{
    EnsureListLoaded();
    const int before = ProfileList.count;
    ProfileList.count = DeleteProfile(ProfileList.records, ProfileList.count, name);
    return ProfileList.count != before;
}

void CWLanProfilePage::AddEditedProfile()
{
    EnsureListLoaded();
    if (FindProfile(ProfileList.records, ProfileList.count, StagedProfile.szProfileName) >= 0) return;
    if (ProfileList.count >= kMaxProfiles) {
        KvaMessageBox(m_hWnd, "Profile full !!", "Profile", MB_ICONERROR);
        return;
    }
    ProfileList.records[ProfileList.count++] = StagedProfile;
    DbgLogKeyNumber("AddEditedProfile", "nCount", ProfileList.count);
    WriteProfile(ProfileList.records, ProfileList.count);
}
