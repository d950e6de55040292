/*
 * Decides which profile the adapter links by default and hands it to the link starter. A request
 * passes the radio, driver and zero-configuration checks, then goes to the soft-AP profile, the
 * edition's own choice or the stored list. A stored profile that is already connected may be left
 * alone, judged by comparing SSID, BSSID, media state and encryption kind with the driver's live
 * status. Outside UI type 1, g_bDefaultLinkBusy is held while the choice is made, so a nested
 * request ends with a trace line.
 */
#include "station/DefaultProfileLink.h"

// The default link of both editions; what differs between them is in
// station/DefaultProfileLinkEdition.h.

#include <cstring>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "classlib/Clock.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/ZxlLib.h"
#include "station/DefaultProfileLinkEdition.h"
#include "station/ProfileList.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"

BYTE g_bDefaultLinkBusy = 0;

namespace {

// UI type 1: the adapter always runs as an access point at this address.
bool IsAlwaysAccessPointUi() { return g_nUIType == kUiTypeHiddenCompanion; }

constexpr int kWindows7 = 109;
constexpr char kSoftApAddress[] = "169.254.123.1";
constexpr char kSoftApMask[] = "255.255.255.0";
constexpr DWORD kSoftApSettleMs = 200;
constexpr int kNoEncryptionKind = 7;

bool ZeroConfigManagesAdapter() { return bWZCSVCRunning && g_bXPOrLater; }

void LinkSoftApProfile()
{
    ProfileRecord record;
    GetDefaultApProfile(&record);
    StartLinkProfile(&record, 1, g_szSoftApProfileName);
}

// Sets the address only when the IP information could be read and the first address is a different
// one, so linking again does not set an address already in place.
void GiveAdapterSoftApAddress()
{
    unsigned char mac[6] = {};
    ZX_GetMacAddress(mac);
    IpInformationBlock block;
    std::memset(&block, 0, sizeof block);
    if (GetIpInformation(mac, &block) && _stricmp(block.adapter[0].address, kSoftApAddress) != 0)
        ZX_SetNicTcpipAddr(g_szAdapterName, 0, kSoftApAddress, kSoftApMask, "", "");
}

// Gives the profile's kind in the codes FoldEncryptionStatus returns, so the two compare directly:
// a WPA2-PSK profile with AES gives 6, and a live status of 6 or 7 folds to 6.
int EncryptionKind(const ProfileRecord& record)
{
    if (!(record.dwFlags & ProfileFlags::Privacy)) return kNoEncryptionKind;
    const uint32_t authMode =
        GetProfileFlagField(record.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift);
    if (authMode == ProfileAuthMode::OpenSystem || authMode == ProfileAuthMode::SharedKey) return 0;
    const uint32_t cipher = GetProfileFlagField(record.dwFlags, ProfileFlags::CipherMask, ProfileFlags::CipherShift);
    return cipher == ProfileCipher::Tkip ? 4 : cipher == ProfileCipher::Aes ? 6 : 0;
}

// A raw 7 counts as AES here, while a result of 7 means no encryption, so a raw status must not be
// compared with a kind.
int FoldEncryptionStatus(int status)
{
    if (status == 0) return 0;
    if (status == 4 || status == 5) return 4;
    if (status == 6 || status == 7) return 6;
    return kNoEncryptionKind;
}

void LinkStoredDefault()
{
    std::vector<ProfileRecord> list(kMaxProfiles);
    const int count = LoadProfileList(list.data(), kMaxProfiles);
    // The default record itself: where names repeat, the first record of its name may be
    // another. A store whose records of one name all carry the flag links the first of them.
    int index = FindDefaultProfile(list.data(), count);
    // Without a marked default the first record is linked; with an empty store chosen stays null
    // and the index is not used.
    if (index < 0) index = 0;
    const ProfileRecord* chosen = count > 0 ? &list[static_cast<size_t>(index)] : nullptr;

    if (ZX_ZeroConfigService() && ZX_IsXPConfig()) {
        DbgLogText("============UILinkDefaultProfile  (bWZCSVCRunning)===========");
        if (chosen != nullptr) StartLinkProfileAt(list.data(), count, index);
        return;
    }

    DbgLogKeyNumber("============UILinkDefaultProfile===========", "ProfileCount", count);
    if (chosen != nullptr) {
        const int kind = EncryptionKind(*chosen);
        const bool linked = IsLinkedToNetwork(chosen->szSsid, chosen->bssid, kind);
        // A link is kept just for an infrastructure profile on an OS code below 109; otherwise it
        // is started afresh even when it matches.
        const bool keep = linked && (!g_bForceRelink || kind == kNoEncryptionKind) && g_nOSVersion < kWindows7 &&
                          (chosen->dwFlags & ProfileFlags::Infrastructure);
        if (!keep) StartLinkProfileAt(list.data(), count, index);
        return;
    }

    LinkWithoutProfiles();
}

} // namespace

void UILinkDefaultProfile()
{
    DbgLogText("============UILinkDefaultProfile===========");
    if (ZeroConfigManagesAdapter() || !bProtocolDriverInitialized || g_bHwRadioOff || g_bRadioOff) return;

    if (IsAlwaysAccessPointUi()) {
        // Access-point mode comes before the link. This branch returns before the busy flag is
        // tested or set.
        if (!ZX_AP_GetIsAPMode()) ZX_AP_SwitchToAPMode();
        LinkSoftApProfile();
        GiveAdapterSoftApAddress();
        kva::ClockSleep(kSoftApSettleMs);
        return;
    }

    if (g_bDefaultLinkBusy) {
        DbgLogText("============In UILinkDefaultProfile===========");
        return;
    }
    // Each path below must reach the reset at the end; an early return added here would leave the
    // flag set, and later requests would stop at the test above.
    g_bDefaultLinkBusy = 1;
    if (!LinkEditionDefaultFirst()) {
        if (DefaultLinkWantsSoftAp()) {
            DbgLogText("============UILinkDefaultProfile  (AP_Mode)===========");
            LinkSoftApProfile();
        } else {
            LinkStoredDefault();
        }
    }
    g_bDefaultLinkBusy = 0;
}

bool IsLinkedToNetwork(const char* ssid, const BYTE bssid[6], int kind)
{
    int state = 0, type = 0;
    char linkSsid[64] = {};
    BYTE linkBssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, linkSsid, linkBssid);
    static const BYTE kNoBssid[6] = {};
    if (linkSsid[0] == '\0' || g_bForceRelink || ssid == nullptr || bssid == nullptr) return false;
    // A profile stored with a zero BSSID fails here even when its SSID matches, so
    // LinkStoredDefault starts its link again.
    if (std::strncmp(linkSsid, ssid, sizeof(ProfileRecord::szSsid)) != 0 || std::memcmp(bssid, kNoBssid, 6) == 0 ||
        std::memcmp(linkBssid, bssid, 6) != 0)
        return false;
    if (!ZX_GetStatusMediaStatus()) return false;
    if (kind == -1) return true;
    int encryption = -1, authentication = -1;
    ZX_GetStatusSecurityInfo(&encryption, &authentication);
    return FoldEncryptionStatus(encryption) == kind;
}
