/*
 * Drops the adapter's current link and picks the network it returns to; a caller leaving a set-up
 * network runs the two functions in that order.
 */
#include "EzConfigLinkBack.h"

#include <vector>

#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkThread.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"

void EzDisassociateIfLinked()
{
    // If the call writes nothing, this value stands and no disassociation follows.
    int state = ZxLinkState::NotAssociated;
    int type = 0;
    char ssid[40] = {};
    unsigned char bssid[8] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    if (state != ZxLinkState::NotAssociated) ZX_Disassociate();
}

void EzLinkDefaultOrAny()
{
    std::vector<ProfileRecord> records(kMaxProfiles);
    const int count = LoadProfileList(records.data(), kMaxProfiles);
    const int index = FindDefaultProfile(records.data(), count);
    if (index >= 0)
        StartLinkProfileAt(records.data(), count, index);
    else
        LinkANY();
    // Wipes all kMaxProfiles entries, not just the loaded count, before the vector frees them.
    for (ProfileRecord& r : records) SecureZeroMemory(&r, sizeof r);
}
