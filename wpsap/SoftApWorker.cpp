#include "SoftApWorker.h"

#include <cstring>

#include "SoftApState.h"
#include "base/AppConfig.h"
#include "base/Edition.h"
#include "base/ExternalProgram.h"
#include "base/Globals.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"

namespace {

constexpr int kPrivateNameSize = 56;
constexpr int kPublicNameSize = 128;

// The current sharing as the library answers it (ordinal 3), every name ended inside its field.
struct SharingPair {
    int sharing = 0;
    char privateName[kPrivateNameSize] = {};
    char publicName[kPublicNameSize] = {};
};

// Copies a name into a field, cut to the field and always ended.
void CopyName(char* field, size_t size, const char* text)
{
    const size_t length = strnlen(text, size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, text, length);
}

bool QueryPair(SharingPair* pair)
{
    if (!IsZxTrue(ZxlIcs_QuerySharing(&pair->sharing, pair->privateName, pair->publicName))) return false;
    pair->privateName[sizeof pair->privateName - 1] = 0;
    pair->publicName[sizeof pair->publicName - 1] = 0;
    // The frame's sharing steps read the same pair from the shared globals.
    g_nIcsEnabled = pair->sharing;
    CopyName(g_szIcsPrivateName, sizeof g_szIcsPrivateName, pair->privateName);
    CopyName(g_szIcsPublicName, sizeof g_szIcsPublicName, pair->publicName);
    return true;
}

// Ends the sharing that the library reports, and lets it settle.
void EndReportedSharing()
{
    SharingPair pair;
    if (!QueryPair(&pair)) return;
    g_nIcsEnabled = 0;
    ZxlIcs_SetSharing(0, pair.privateName, pair.publicName);
    kva::ClockSleep(kSoftApSettleMs);
}

void StoreSoftApGuid()
{
    const char* guid = ZX_ACM_SoftAP_GetGUID();
    if (!guid || !guid[0]) return;
    CString upper(guid);
    upper.MakeUpper();
    CString braced;
    braced.Format("{%s}", static_cast<const char*>(upper));
    CopyName(g_szSoftApGuid, sizeof g_szSoftApGuid, braced);
}

bool IsServingAddress(const char* address, size_t size)
{
    return CString(address, static_cast<int>(strnlen(address, size))).CompareNoCase(kSoftApServingAddress) == 0;
}

// The adapter's first or its partner's (the hosted network's) address is the serving one.
bool ServingAddressShows()
{
    unsigned char mac[50] = {};
    ZX_GetMacAddress(mac);
    IpInformationBlock block;
    std::memset(&block, 0, sizeof block);
    if (!GetIpInformation(mac, &block)) return false;
    return IsServingAddress(block.adapter[0].address, sizeof block.adapter[0].address) ||
           IsServingAddress(block.adapter[1].address, sizeof block.adapter[1].address);
}

void EndRun()
{
    g_bSharingOnly = 0;
    g_bSoftApBusy = 0;
    g_bRefillSharedList = 1;
}

} // namespace

void RunDhcpTool(const char* switchText)
{
    const CString path = GetAppDirectory() + "DODODOD.exe";
    StartExternalProgram(path, switchText, SW_HIDE);
}

bool StartSoftApWorker(HWND page)
{
    // The XP edition has no hosted network: its mode and sharing threads run the DHCP tool and
    // the sharing.
    if constexpr (kXpEdition) return false;
    if (g_bSoftApBusy) return false;
    g_bSoftApBusy = 1;
    if (!AfxBeginThread(SoftApWorkerThread, page)) {
        EndRun();
        return false;
    }
    return true;
}

UINT SoftApWorkerThread(LPVOID param)
{
    HWND page = static_cast<HWND>(param);
    g_bSoftApBusy = 1;
    DbgLogText(">>**SoftApWorkerThread**");
    if (g_nApIcsEntryCount < 1 && g_bVWiFiIcsEnabled && page && ::IsWindow(page))
        ::SendMessageA(page, WM_SOFTAP_FILL_SHARED_LIST, 0, 0);
    const bool share = g_szSharedConnection[0] != 0 && g_bVWiFiIcsEnabled;
    if (share) StoreSoftApGuid();

    if (g_bSoftApStartRequested) {
        if (!g_bSharingOnly) {
            ZX_SetVWiFi_TcpIpAddress(kSoftApServingAddress, kSoftApMask);
            bool served = false;
            for (int poll = 0; poll < kSoftApAddressPolls; ++poll) {
                if (ServingAddressShows()) {
                    served = true;
                    break;
                }
                kva::ClockSleep(kSoftApAddressPollMs);
            }
            if (!served) {
                // A hosted network without its address gives its clients none: take it down so
                // that the page shows it stopped.
                DbgLogText("SoftApWorkerThread: no soft-AP address, hosted network stopped");
                ZX_ACM_SoftAP_Stop();
                EndRun();
                return 0;
            }
            RunDhcpTool("-v");
        }
        if (share) {
            SharingPair pair;
            if (QueryPair(&pair) && pair.sharing == 0) {
                ZxlIcs_SetSharing(1, g_szSoftApGuid, g_szSharedConnection);
                ZX_SetNicTcpipAddr(g_szSoftApGuid, 0, kSoftApServingAddress, kSoftApMask, "", "");
            }
        } else {
            EndReportedSharing();
        }
    } else {
        if (share) {
            SharingPair pair;
            if (QueryPair(&pair)) {
                g_nIcsEnabled = 0;
                ZxlIcs_SetSharing(0, pair.privateName, pair.publicName);
                kva::ClockSleep(kSoftApSettleMs);
            }
            kva::ClockSleep(kSoftApSettleMs);
            ZX_SetNicTcpipAddr(g_szSoftApGuid, 0, kSoftApIdleAddress, kSoftApMask, "", "");
        }
        if (!g_bSharingOnly) {
            RunDhcpTool("-q");
            ZX_ACM_SoftAP_Stop();
            kva::ClockSleep(kSoftApSettleMs);
        }
    }
    if (page && ::IsWindow(page) && ::IsWindowVisible(page)) ::PostMessageA(page, WM_SOFTAP_REFRESH_STATUS, 0, 0);
    EndRun();
    DbgLogText("<<**SoftApWorkerThread**");
    return 1;
}
