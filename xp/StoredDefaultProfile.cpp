#include "xp/StoredDefaultProfile.h"

#include "classlib/Sync.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "xp/XpProfileStore.h"

bool GetStoredDefaultProfile(ProfileRecord* out)
{
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    g_nXpProfileCount = LoadProfileList(g_XpProfileList, kMaxProfiles);
    const int index = FindDefaultProfile(g_XpProfileList, g_nXpProfileCount);
    if (index < 0) return false;
    *out = g_XpProfileList[index];
    return true;
}
