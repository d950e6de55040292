#include "xp/StoredDefaultProfile.h"

#include <cstring>

#include "classlib/Sync.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "xp/XpProfileStore.h"

bool GetStoredDefaultProfile(ProfileRecord* out)
{
    // The frame and the pipe thread both reload the list: one at a time.
    CSingleLock lock(&ProfileStoreLock(), TRUE);
    g_nXpProfileCount = LoadProfileList(g_XpProfileList, kMaxProfiles);
    const int index = FindDefaultProfile(g_XpProfileList, g_nXpProfileCount);
    if (index < 0) return false;
    std::memcpy(out, &g_XpProfileList[index], sizeof *out);
    return true;
}
