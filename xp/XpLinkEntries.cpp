// The XP edition's link entry points that differ from the main edition's: LinkANY and
// RelinkCurrentProfile program the driver directly (no WLAN service, no hosted network to
// stop), and the default link has a mesh branch and joins any network only when the
// Link_ANY_ENABLE switch allows it. The rest of UILinkDefaultProfile is shared
// (station/DefaultProfileLink.cpp).
#include "station/DefaultProfileLink.h"
#include "station/DefaultProfileLinkEdition.h"

#include <cstring>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "classlib/Clock.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkStatusText.h"
#include "station/LinkSteps.h"
#include "station/SoftApProfiles.h"
#include "xp/XpLinkEngine.h"

namespace {

constexpr DWORD kMeshProfileSettleMs = 500;
constexpr int kNoSignal = -1;

bool ZeroConfigManagesAdapter() { return bWZCSVCRunning && g_bXPOrLater; }

// The name of a record as a terminated text (the field may use all its bytes).
void NameOf(const ProfileRecord& record, char (&name)[sizeof(ProfileRecord::szProfileName) + 1])
{
    std::memset(name, 0, sizeof name);
    std::memcpy(name, record.szProfileName, sizeof record.szProfileName);
}

} // namespace

bool LinkEditionDefaultFirst()
{
    if (!MeshModeOn()) return false;
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    GetMeshProfile(&record);
    kva::ClockSleep(kMeshProfileSettleMs);
    char name[sizeof record.szProfileName + 1];
    NameOf(record, name);
    StartLinkProfile(&record, 1, name);
    return true;
}

bool DefaultLinkWantsSoftAp() { return ZX_AP_GetIsAPMode() != 0; }

void LinkWithoutProfiles()
{
    char status[64], netType[32], ssid[52];
    BYTE bssid[6];
    bool connected = GetLinkStatusText(status, netType, ssid, bssid);
    int signal = 0, quality = 0;
    ZX_GetStatusSignalInfo(&signal, &quality);
    if (signal == kNoSignal) connected = false;
    DbgLogText("============UILinkDefaultProfile  (LinkANY)===========");
    if (!connected && g_bLinkAnyEnabled) LinkANY();
}

void LinkANY()
{
    if (ZX_AP_GetIsAPMode() || !bProtocolDriverInitialized || ZeroConfigManagesAdapter()) return;
    DbgLogText(">>**LinkANY()**");
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    WriteLinkBuffer(record);

    char ssid[kDisconnectSsidSize];
    if (g_bLinkAnyEnabled)
        std::strcpy(ssid, "ANY");
    else
        FillDisconnectSsid(ssid);
    ZX_Disassociate();
    std::memcpy(record.szProfileName, ssid, sizeof ssid);
    std::memcpy(record.szSsid, ssid, sizeof ssid);
    record.dwFlags = ProfileFlags::Infrastructure; // open infrastructure
    WriteLinkBuffer(record);
    ApplyPowerSaveAndRates();
    ZX_SetPrivacy(0, 64);
    ZX_SetAuthenticaionMode(0);
    ZX_SetSSID(ssid);
}

void RelinkCurrentProfile()
{
    if (ZeroConfigManagesAdapter()) return;
    const ProfileRecord buffer = ReadLinkBuffer();
    if (buffer.szSsid[0] == '\0') {
        UILinkDefaultProfile();
        return;
    }
    char name[sizeof buffer.szProfileName + 1];
    NameOf(buffer, name);
    StartLinkProfile(&buffer, 1, name);
}
