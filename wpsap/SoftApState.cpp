#include "SoftApState.h"

#include <cstring>

BYTE g_bSoftApStartRequested = 0;
BYTE g_bSharingOnly = 0;
BYTE g_bIcsAllowed = 1;
BYTE g_bRefillSharedList = 1;
BYTE g_bApPageFresh = 0;
int g_nApIcsEntryCount = 0;
char g_szSharedConnection[kSharedConnectionSize] = {};
int g_nAutoSelectTicks = 0;
int g_nFastAdapterChanges = 0;
BYTE g_bIcsBoxBusy = 0;

void ResetSoftApState()
{
    g_bSoftApStartRequested = 0;
    g_bSharingOnly = 0;
    g_bIcsAllowed = 1;
    g_bRefillSharedList = 1;
    g_bApPageFresh = 0;
    g_nApIcsEntryCount = 0;
    std::memset(g_szSharedConnection, 0, sizeof g_szSharedConnection);
    g_nAutoSelectTicks = 0;
    g_nFastAdapterChanges = 0;
    g_bIcsBoxBusy = 0;
}
