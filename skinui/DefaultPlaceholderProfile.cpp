// The main edition's placeholder default profile: added through the classic profile page when
// the skin's list is empty. The XP edition decides on the store itself
// (xp/XpPlaceholderProfile.cpp).
#include <cstring>

#include "base/ShellServices.h"
#include "skinui/KavloPageProfileDlg.h"
#include "station/WLanProfilePage.h"

void CKavloPageProfileDlg::CreateDefaultProfile()
{
    auto* profiles = dynamic_cast<CWLanProfilePage*>(ClassicPage(kClassicProfilePage));
    if (!profiles) return;
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    record.dwFlags = ProfileFlags::Infrastructure | ProfileFlags::Default;
    std::strcpy(record.szProfileName, kPlaceholderName);
    std::strcpy(record.szSsid, kPlaceholderSsid);
    profiles->StagedProfile = record;
    profiles->AddProfileAndLink(kPlaceholderName);
}
