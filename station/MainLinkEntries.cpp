// Main-only: the link entry points that go through the Windows WLAN service and the hosted
// network, and the main edition's parts of the default link.
#include "station/DefaultProfileLink.h"
#include "station/DefaultProfileLinkEdition.h"

#include <cstring>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkEngine.h"
#include "station/LinkStatusText.h"
#include "station/LinkSteps.h"

namespace {

constexpr int kWindows7 = 109;

bool ZeroConfigManagesAdapter() { return bWZCSVCRunning && g_bXPOrLater; }

} // namespace

bool LinkEditionDefaultFirst()
{
    // The WLAN service's copies of the access point's profiles would win over the default.
    ZX_ACM_Delete_Profile(g_ApDownProfile.szProfileName);
    ZX_ACM_Delete_Profile(g_szSoftApProfileName);
    // False in every case: this step only removes profiles and starts no link.
    return false;
}

bool DefaultLinkWantsSoftAp() { return ZX_AP_GetIsAPMode() && g_nOpMode != kOpModeStation; }

void LinkWithoutProfiles()
{
    // Done before the status is read, so the decision below rests on the state after the removal.
    ZX_ACM_Delete_AllProfiles();
    char status[64], netType[32], ssid[52];
    BYTE bssid[6];
    const bool connected = GetLinkStatusText(status, netType, ssid, bssid);
    // Logged even when the adapter is connected and LinkANY is skipped.
    DbgLogText("============UILinkDefaultProfile  (LinkANY)===========");
    if (!connected) LinkANY();
}

void LinkANY()
{
    if (ZX_AP_GetIsAPMode() || !bProtocolDriverInitialized) return;
    DbgLogText(">>**LinkANY()**");
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    // The empty record replaces the previous profile even if nothing is linked below.
    // RelinkCurrentProfile then finds no SSID and comes back here, and an older link thread can't
    // write its names back because the generation has moved on.
    WriteLinkBuffer(record);
    // Read before the link work, so that the restart at the end depends on the state at entry.
    const bool softApWasRunning = g_bSoftApRunning != 0;

    if (g_bLinkAnyEnabled) {
        if (g_nOSVersion < kWindows7) ZX_SetNetworkType(1);
        ZX_SetPrivacy(0, 64);
        ZX_SetAuthenticaionMode(0);
        std::strcpy(record.szProfileName, "ANY");
        // This SSID also keeps the link thread's 60-second re-link loop from applying to the
        // record.
        std::strcpy(record.szSsid, "ANY");
        record.dwFlags = ProfileFlags::Infrastructure;
        WriteLinkBuffer(record);
        LinkProfileWithZxlProfile(record);
    } else {
        int state = 0, type = 0;
        char ssid[64] = {};
        BYTE bssid[6] = {};
        ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
        // For any other reported type the adapter is left as it is.
        if (type == 1) {
            ZX_SetNetworkType(1);
            ZX_SetPrivacy(0, 64);
            ZX_SetAuthenticaionMode(0);
            char unused[kDisconnectSsidSize];
            FillDisconnectSsid(unused);
            // Setting an SSID that no network uses drops the current link.
            ZX_SetSSID(unused);
        }
    }

    if (g_bSoftApEnabled && !g_bAdapterApMode && softApWasRunning) ZX_ACM_SoftAP_Start();
}

void RelinkCurrentProfile()
{
    if (ZeroConfigManagesAdapter()) return;
    bool softApStopped = false;
    if (g_bSoftApRunning) {
        ZX_ACM_SoftAP_Stop();
        // Remembers that the stop was made here; a soft AP that wasn't running isn't started at
        // the end.
        softApStopped = true;
    }

    // A local copy is enough for the starters below: they write the record into the link buffer
    // before they return, and the thread reads it from there.
    const ProfileRecord buffer = ReadLinkBuffer();
    if (buffer.szSsid[0] != '\0') {
        if (buffer.dwFlags & ProfileFlags::Ieee8021x) {
            // Held until that link thread ends, so that no default link interferes with
            // the 802.1X connection meanwhile.
            g_bDefaultLinkBusy = 1;
            // The starter clears the flag itself if no thread can be started, so it doesn't stay
            // set after a failure.
            StartLinkProfileReleasingDefaultLink(&buffer, 1, buffer.szProfileName);
        } else {
            StartLinkProfile(&buffer, 1, buffer.szProfileName);
        }
    } else {
        LinkANY();
    }

    // The starters return once the thread is started, so this can run while the link is still
    // being made.
    if (g_bSoftApEnabled && !g_bAdapterApMode && softApStopped) ZX_ACM_SoftAP_Start();
}
