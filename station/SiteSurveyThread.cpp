/*
 * Scans for networks on worker threads and passes the results to the window that asked. For a
 * page, StartSiteSurvey takes a new generation and creates the thread, which waits for the link
 * thread, scans into its own buffer and sends the records to the page. The shared scan state is
 * changed under one lock, and a thread changes it only while its generation is still the current
 * one. The wizard's scan takes no generation: it works directly on the wizard's records and list.
 */
#include "station/SiteSurveyThread.h"

#include <commctrl.h>

#include <cstring>
#include <memory>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "base/ViewGlobals.h"
#include "classlib/CWinApp.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "classlib/MessageMap.h"
#include "classlib/Sync.h"
#include "sim/include/ZxlLib.h"
#include "station/ProfilePageIds.h"
#include "station/SurveyRecords.h"

namespace {

// Guards the generation, the deadline and the idle state, so that a finishing survey and an
// abandoning one never interleave. Never held across a window message.
CCriticalSection g_surveyLock;
LONG g_nGeneration = 0;
// Tick count at which the survey becomes overdue; it means something only while
// bDOSiteSurveyThread is set.
DWORD g_dwDeadline = 0;
int g_nAbandoned = 0;

// Belongs to StartSiteSurvey until the thread exists, then to the thread, which frees it on every
// way out.
struct SurveyJob {
    HWND page = nullptr;
    LONG generation = 0;
};

class SurveyLock {
public:
    SurveyLock() { g_surveyLock.Lock(); }
    ~SurveyLock() { g_surveyLock.Unlock(); }
    SurveyLock(const SurveyLock&) = delete;
    SurveyLock& operator=(const SurveyLock&) = delete;
};

// The thread's last step: idle again, unless it was superseded meanwhile.
void FinishSurvey(LONG generation)
{
    SurveyLock lock;
    if (generation != g_nGeneration) return;
    g_pSiteSurveyThread = nullptr;
    bDOSiteSurveyThread = 0;
    ScanIdleEvent.SetEvent();
}

// The deadline starts here and not in StartSiteSurvey, so the wait for the link thread does not
// count against it. False means the survey was abandoned during that wait, and the state is no
// longer the caller's to change.
bool MarkScanning(LONG generation)
{
    SurveyLock lock;
    if (generation != g_nGeneration) return false;
    bDOSiteSurveyThread = 1;
    g_dwDeadline = ::GetTickCount() + kva::ClockMs(kSurveyDeadlineMs);
    return true;
}

} // namespace

bool IsCurrentSurvey(LONG generation)
{
    SurveyLock lock;
    return generation == g_nGeneration;
}

bool IsSiteSurveyOverdue()
{
    SurveyLock lock;
    // The signed difference stays right when the tick count wraps: with the deadline at 0x100 and
    // the clock at 0xFFFFFF00 it is -512, so not yet overdue.
    return bDOSiteSurveyThread && static_cast<LONG>(::GetTickCount() - g_dwDeadline) >= 0;
}

void AbandonSiteSurvey()
{
    SurveyLock lock;
    // The event is reset before the scanning flag is set, so a survey still waiting for the link
    // thread shows only in the event. Both must be idle before there is nothing to abandon.
    if (IsIdle(ScanIdleEvent) && !bDOSiteSurveyThread) return;
    DbgLogKeyNumber("Site survey abandoned", "generation", g_nGeneration);
    ++g_nGeneration;
    ++g_nAbandoned;
    // The thread object deletes itself when its function returns; it is only forgotten here.
    g_pSiteSurveyThread = nullptr;
    bDOSiteSurveyThread = 0;
    ScanIdleEvent.SetEvent();
}

int AbandonedSurveyCount() { return g_nAbandoned; }

bool WaitForSiteSurveyIdle(DWORD ms)
{
    if (IsIdle(ScanIdleEvent)) return true;
    const HANDLE idle = ScanIdleEvent;
    // A wait of 0 ms still makes one attempt.
    const int attempts = static_cast<int>(ms < 1 ? 1 : ms);
    return KvaWaitAllPumping(&idle, 1, 1, attempts);
}

bool StartSiteSurvey(HWND pageWindow)
{
    auto job = std::make_unique<SurveyJob>();
    job->page = pageWindow;
    {
        SurveyLock lock;
        job->generation = ++g_nGeneration;
        ScanIdleEvent.ResetEvent();
    }
    const LONG generation = job->generation;
    // Created suspended so that the thread cannot finish, and its object delete itself, before the
    // pointer is stored below.
    CWinThread* thread = AfxBeginThread(SiteSurveyThread, job.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) {
        FinishSurvey(generation);
        return false;
    }
    // The thread owns the job from here; releasing it before the resume keeps it from being freed
    // twice.
    job.release();
    {
        SurveyLock lock;
        // If the survey was abandoned since the first lock, the pointer must not be put back.
        if (generation == g_nGeneration) g_pSiteSurveyThread = thread;
    }
    thread->ResumeThread();
    return true;
}

UINT SiteSurveyThread(LPVOID param)
{
    std::unique_ptr<SurveyJob> job(static_cast<SurveyJob*>(param));
    if (!job) return 0;
    const LONG generation = job->generation;
    if (!job->page) {
        FinishSurvey(generation);
        return 0;
    }
    // At most 50 x 100 ms, 5 s of program time; after that the scan goes ahead even if the link
    // thread is still busy.
    for (int i = 0; i < 50 && g_bLinkThreadBusy; ++i) kva::ClockSleep(100);
    if (!MarkScanning(generation)) return 0;
    if (!bProtocolDriverInitialized || !::IsWindow(job->page)) {
        FinishSurvey(generation);
        kva::ClockSleep(10);
        return 0;
    }
    ::SendMessageA(job->page, WM_SURVEY_BEGIN, static_cast<WPARAM>(generation), 0);

    // The library fills the thread's own buffer: a late return then writes nothing that an
    // abandoned page still owns.
    auto records = std::make_unique<SiteSurveyRecord[]>(kSurveyCapacity);
    std::memset(records.get(), 0, sizeof(SiteSurveyRecord) * kSurveyCapacity);
    unsigned char fresh = 1;
    const int count = ClampSurveyCount(ZX_SiteSurveyEx(records.get(), &fresh, 0));
    // An SSID may fill all 32 bytes, so the terminator goes at index 32.
    for (int k = 0; k < count; ++k) records[static_cast<size_t>(k)].ssid[32] = '\0';

    // Returns without FinishSurvey: the abandoning call has already made the state idle, and a
    // newer survey may own it by now.
    if (!IsCurrentSurvey(generation)) {
        DbgLogKeyNumber("Late site survey dropped", "generation", generation);
        return 0;
    }
    // SendMessage returns only after the page has handled the message, so the results can point
    // into this thread's buffer. The page must copy what it wants to keep.
    SurveyResults results = {records.get(), count, fresh};
    const LRESULT applied = ::SendMessageA(job->page, WM_SURVEY_RESULTS, static_cast<WPARAM>(generation),
                                           reinterpret_cast<LPARAM>(&results));
    // The second check catches a survey abandoned while the page was handling the results.
    if (applied && IsCurrentSurvey(generation)) NotifySurveyDone();
    FinishSurvey(generation);
    kva::ClockSleep(10);
    return 0;
}

// --- The easy-setup wizard's scan ----------------------------------------------------------

namespace {

// The load order fixes the image numbers: ad hoc 0, infrastructure 1, default 2. EzSurveyThread
// passes bssType straight through as the image, so the first two must keep their places.
void AddListIcons(HWND list)
{
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3);
    const HINSTANCE module = AfxGetResourceHandle();
    for (int icon : {IDI_LIST_ADHOC, IDI_LIST_INFRASTRUCTURE, IDI_LIST_DEFAULT}) {
        // The list keeps a copy: the loaded icon is freed.
        if (HICON loaded = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, 0))) {
            ImageList_AddIcon(images, loaded);
            ::DestroyIcon(loaded);
        }
    }
    // Image 2 becomes overlay 1, the one the linked row asks for with INDEXTOOVERLAYMASK(1).
    ImageList_SetOverlayImage(images, 2, 1);
    HIMAGELIST previous = reinterpret_cast<HIMAGELIST>(
        ::SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
    // Each scan sets a new image list, so the one it replaces is destroyed here or it would leak.
    if (previous && previous != images) ImageList_Destroy(previous);
}

// A negative image leaves the image out of the mask. The result is the row the list really used,
// which callers need for the other cells.
int InsertRow(HWND list, int index, const char* text, int image)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    return static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void SetCell(HWND list, int index, int column, const char* text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Each filter drops the opposite type instead of requiring its own, so a type other than 0 or 1
// passes both.
bool KeepForFilter(const SiteSurveyRecord& record, int filter)
{
    switch (filter) {
    case kEzKindInfrastructure:
        return record.bssType != 0;
    case kEzKindAdhoc:
        return record.bssType != 1;
    case kEzKindAll:
        // The wizard lists every kind only where it cannot also set up an access point.
        return !g_bApModeEnabled;
    default:
        return false;
    }
}

void EnableButton(HWND dialog, int id, bool enable)
{
    if (HWND button = ::GetDlgItem(dialog, id)) ::EnableWindow(button, enable ? TRUE : FALSE);
}

} // namespace

UINT EzSurveyThread(LPVOID page)
{
    EzNetworkScanTarget target;
    if (!EzNetworkScanTargetOf(page, &target) || !target.records || !target.list) return 0;
    HWND list = target.list;
    AddListIcons(list);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // A placeholder shown while the library call blocks; the second delete removes it.
    InsertRow(list, 0, g_SurveyTexts.waitForSearching, -1);

    SiteSurveyRecord* records = target.records;
    unsigned char fresh = 1;
    int count = ClampSurveyCount(ZX_SiteSurveyEx(records, &fresh, 0));
    for (int k = 0; k < count; ++k) records[k].ssid[32] = '\0';
    if (count > 1) SortSurveyList(records, 0, count - 1);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);

    // Packs the kept records to the front in place. kept never passes k, so no unread record is
    // overwritten: keeping 0, 2 and 3 of four moves 2 to 1 and 3 to 2, and count becomes 3.
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        if (!KeepForFilter(records[k], target.kindFilter)) continue;
        if (kept != k) std::memcpy(&records[kept], &records[k], sizeof records[k]);
        ++kept;
    }
    count = kept;

    int state = 0, type = 0;
    char ssid[64] = {};
    unsigned char bssid[6] = {};
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    ssid[sizeof ssid - 1] = '\0';
    // Searched after the filtering, because the index is compared with the row loop's k.
    const int linked = FindLinkedSurveyRecord(records, count, type, ssid, bssid, true);

    for (int k = 0; k < count; ++k) {
        const SiteSurveyRecord& r = records[k];
        const int row = InsertRow(list, k, SurveySsid(r), r.bssType);
        if (k == linked) {
            ListView_SetItemState(list, row, INDEXTOOVERLAYMASK(1), LVIS_OVERLAYMASK);
            ::SendMessageA(list, LVM_SETHOTITEM, static_cast<WPARAM>(row), 0);
        }
        CString security;
        // Privacy is tested first, so a record without it shows as open whatever its WPA
        // information says; one with privacy but no WPA counts as WEP.
        if (!r.privacy)
            security = g_SurveyTexts.none;
        else if (r.wpaInfo & kWpaInfoUsed) {
            security = PairwiseCipherJoin(r.pairwiseCiphers, g_SurveyTexts);
            if (security.IsEmpty()) security = g_SurveyTexts.unknown;
        } else
            security = g_SurveyTexts.wep;
        SetCell(list, row, 1, security);
        CString text;
        text.Format("%d", r.channel);
        SetCell(list, row, 2, text);
        text.Format("%d%%", r.signal);
        SetCell(list, row, 3, text);
    }

    for (int id : {kEzButtonBack, kEzButtonRefresh, kEzButtonCancel, kEzButtonRescan})
        EnableButton(target.dialog, id, true);
    // With no rows left, Next stays available only under the ad hoc filter.
    EnableButton(target.dialog, kEzButtonNext, count > 0 || target.kindFilter == kEzKindAdhoc);
    return 0;
}
