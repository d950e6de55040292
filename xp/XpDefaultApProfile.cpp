// The XP edition's soft-AP profile: stored as "Access Point Mode" ("SPProfile" for UI type 1).
// Windows 2000 and XP have no hosted network, so there is no VWiFiProfile and no service
// profile to read back.
#include "station/SoftApProfiles.h"

#include "base/Globals.h"
#include "base/OpModes.h"
#include "station/ProfileStore.h"

namespace {

const char* ApProfileValueName()
{
    return g_nUIType == kUiTypeHiddenCompanion ? kSoftApProfileValueUiType1 : kXpSoftApProfileValue;
}

} // namespace

void GetDefaultApProfile(ProfileRecord* out)
{
    if (g_nMeshType != 0) {
        GetMeshProfile(out);
        out->dwFlags &= ~ProfileFlags::Ieee8021x;
        return;
    }
    LoadOrBuildApProfile(ApProfileValueName(), out);
}

const char* DefaultApProfileValueName()
{
    return g_nMeshType != 0 ? MeshProfileValueName(g_nMeshType) : ApProfileValueName();
}

void SaveDefaultApProfile(ProfileRecord* record)
{
    if (g_nMeshType != 0) {
        SaveMeshProfile(record);
        return;
    }
    WriteSingleProfileValue(ApProfileValueName(), record);
}
