// Winsock (through the exchange engine) before windows.h.
#include "wizards/Autoconf.h"

#include "EzConfigWizardProgress.h"

#include <cstring>
#include <vector>

#include "base/AppConfig.h"
#include "base/ShellServices.h"
#include "base/TraceLog.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "wizards/EzConfigIds.h"
#include "wizards/EzConfigLinkBack.h"
#include "wizards/EzConfigSetupKey.h"
#include "wizards/EzConfigWizard.h"
#include "wizards/VureDeroduProfile.h"

namespace {

// Thirty polls one second apart give the adapter about 30 seconds to link; the exchange timer uses
// the one-second tick that EzProgressTick counts in.
enum { kExchangeTimerId = 1, kExchangeTickMs = 1000, kLinkPolls = 30, kLinkPollMs = 1000 };
enum { kBeforeLinkRequestCode = 0x813BFE20u, kBeforeLinkRequestSize = 572 };
const BYTE kExchangeValue = 32;

// A line without a text, such as None, gives an empty string, which ShowStatus takes as "keep the
// current line".
const char* LineText(EzLinkLine line)
{
    switch (line) {
    case EzLinkLine::InvalidBssid:
        return "Invalid BSSID.\n";
    case EzLinkLine::TryToLink:
        return "Try to link with AP.\n";
    case EzLinkLine::PleaseWait:
        return "Please wait for a while...\n";
    case EzLinkLine::LinkCreated:
        return "Link is created.\n";
    case EzLinkLine::LinkFailed:
        return "Link failed.\n";
    default:
        return "";
    }
}

// Called on the link worker's thread. The message is posted, not sent, so the worker does not wait
// for the page's thread, which may itself be busy in StopWorkers.
void Report(HWND page, EzLinkLine line, EzBarMove bar)
{
    ::PostMessageA(page, WM_EZCONFIG_STATUS, static_cast<WPARAM>(line), static_cast<LPARAM>(bar));
}

// An all-zero BSSID means that no access point has been chosen: AddPages clears the sheet's copy
// to that value.
bool AllZero(const BYTE* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (bytes[i]) return false;
    return true;
}

// A caller that wants the name must pass at least 33 bytes: 32 characters and the terminator
// forced at index 32. The state reads as not associated if the library call writes nothing.
int ReadLinkState(char* ssid = nullptr)
{
    int state = ZxLinkState::NotAssociated;
    int type = 0;
    char name[40] = {};
    unsigned char bssid[8] = {};
    ZX_GetStatusLinkInfo(&state, &type, name, bssid);
    if (ssid) {
        name[32] = '\0';
        std::memcpy(ssid, name, 33);
    }
    return state;
}

} // namespace

// The two WM_EZCONFIG messages are posted by the link worker and handled here on the page's
// thread, so the controls and the exchange engine are touched from that thread only.
BEGIN_MESSAGE_MAP(CEzConfigWizardProgress, CPropertyPage)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_EZCONFIG_LINKED, OnLinkUp)
    ON_MESSAGE(WM_EZCONFIG_STATUS, OnLinkStatus)
END_MESSAGE_MAP()

CEzConfigWizardProgress::CEzConfigWizardProgress() : CPropertyPage(static_cast<UINT>(IDD_EZCONFIG_PROGRESS)) {}

CEzConfigWizardProgress::~CEzConfigWizardProgress()
{
    // Must come first: the link worker holds a pointer to m_linkJob, which is part of this object.
    StopWorkers();
    WipeResult();
    SecureZeroMemory(m_Digest, sizeof m_Digest);
}

void CEzConfigWizardProgress::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EZCONFIG_PROGRESS_BAR, m_Progress);
}

BOOL CEzConfigWizardProgress::OnInitDialog() { return CPropertyPage::OnInitDialog(); }

// Takes over what the earlier pages left in the sheet and starts linking at once. From here
// control passes to LinkThread, then by message to OnLinkUp, and by timer to OnTimer and
// EndExchange.
BOOL CEzConfigWizardProgress::OnSetActive()
{
    CEzConfigWizard* wizard = dynamic_cast<CEzConfigWizard*>(GetSheet());
    if (wizard) {
        // No button while the work runs; EndExchange brings up Finish.
        wizard->SetWizardButtons(0);
        m_strSsid = wizard->m_strSsid;
        std::memcpy(m_Bssid, wizard->m_Bssid, sizeof m_Bssid);
        // The message does not stop the start below; LinkThread makes the same test and ends with
        // the InvalidBssid line.
        if (AllZero(m_Bssid, sizeof m_Bssid)) AfxMessageBox("Please back to last step and select one AP to link.");
        m_byChannel = wizard->m_byChannel;
        m_nMode = wizard->m_nMode;
        if (m_nMode == kEzModeQaFirstTime || m_nMode == kEzModeQa)
            std::memcpy(m_Digest, wizard->m_Digest, sizeof m_Digest);
        ZX_GetMacAddress(m_OwnMac);
    } else {
        // Under another kind of sheet there is no selection, and the zero BSSID makes LinkThread
        // end before it touches the link.
        std::memset(m_Bssid, 0, sizeof m_Bssid);
    }
    StartLinkWorker();
    return CPropertyPage::OnSetActive();
}

BOOL CEzConfigWizardProgress::OnKillActive()
{
    // OnDestroy and the destructor call StopWorkers too; repeated calls are fine because it clears
    // m_pAutoconf and m_bTimerOn.
    StopWorkers();
    return CPropertyPage::OnKillActive();
}

void CEzConfigWizardProgress::OnDestroy()
{
    StopWorkers();
    Default();
}

// A null or empty text leaves the shown line as it is and only moves the bar. `done` fills the bar
// instead of stepping it.
void CEzConfigWizardProgress::ShowStatus(const char* text, BOOL done)
{
    if (text && *text) SetDlgItemText(IDC_EZCONFIG_STATUS, text);
    if (!m_Progress.m_hWnd) return;
    if (done) {
        int lower = 0, upper = 0;
        m_Progress.GetRange(lower, upper);
        m_Progress.SetPos(upper);
    } else {
        m_Progress.StepIt();
    }
}

void CEzConfigWizardProgress::InitProgress()
{
    if (!m_Progress.m_hWnd) return;
    m_Progress.SetRange(0, 100);
    // Fifty steps of 2 fill the bar. A link attempt that uses all its polls makes 1 + 1 + 30 = 32
    // steps and reaches 64 before it is filled.
    m_Progress.SetStep(2);
    m_Progress.SetPos(0);
}

void CEzConfigWizardProgress::StartLinkWorker()
{
    InitProgress();
    // The previous worker must have ended before m_linkJob is reset, because it reads the job
    // through a pointer. The new worker gets its own copy of the inputs and does not read the
    // page's members.
    m_linkWorker.Stop();
    m_linkJob = LinkJob();
    m_linkJob.page = m_hWnd;
    m_linkJob.worker = &m_linkWorker;
    std::strncpy(m_linkJob.ssid, m_strSsid, sizeof m_linkJob.ssid - 1);
    std::memcpy(m_linkJob.bssid, m_Bssid, sizeof m_Bssid);
    m_linkJob.channel = m_byChannel;
    std::memcpy(m_linkJob.ownMac, m_OwnMac, sizeof m_OwnMac);
    CString secret = ReadEzConfigSecret();
    std::strncpy(m_linkJob.secret, secret, sizeof m_linkJob.secret - 1);
    // Wipes this copy of the shared text; the one in the job is wiped by LinkThreadProc once the
    // key is no longer needed.
    SecureZeroMemory(secret.GetBuffer(secret.GetLength()), static_cast<size_t>(secret.GetLength()));
    secret.ReleaseBuffer(0);
    if (!m_linkWorker.Start(&CEzConfigWizardProgress::LinkThreadProc, &m_linkJob))
        DbgLogText("VureDerodu link worker not started");
}

UINT CEzConfigWizardProgress::LinkThreadProc(LPVOID parameter)
{
    auto* job = static_cast<LinkJob*>(parameter);
    const int linked = LinkThread(*job);
    // Runs whichever way LinkThread ended. Only a result of 1 starts the exchange; 0 stands for a
    // failure as well as for a requested stop.
    SecureZeroMemory(job->secret, sizeof job->secret);
    if (linked == 1) ::PostMessageA(job->page, WM_EZCONFIG_LINKED, 0, 0);
    return 0;
}

// Runs on the worker thread and returns 1 once the adapter is associated with the set-up network.
// After a missing secret or a timeout it relinks the normal network itself; after a stop request
// it returns without relinking or reporting.
int CEzConfigWizardProgress::LinkThread(LinkJob& job)
{
    unsigned length = kBeforeLinkRequestSize;
    std::vector<BYTE> request(kBeforeLinkRequestSize, 0);
    ZX_CustomRequest(kBeforeLinkRequestCode, request.data(), &length);
    // Tested before the link thread is stopped and the adapter disassociated, so this exit has no
    // link to restore.
    if (AllZero(job.bssid, sizeof job.bssid)) {
        Report(job.page, EzLinkLine::InvalidBssid, EzBarMove::Fill);
        return 0;
    }
    Report(job.page, EzLinkLine::TryToLink, EzBarMove::Step);
    // The link thread's re-link loop would take the adapter off the set-up network.
    StopLinkThread();
    if (job.worker->StopRequested()) return 0;
    ZX_Set802_1xStatus(0);
    if (ReadLinkState() != ZxLinkState::NotAssociated) ZX_Disassociate();
    if (job.worker->StopRequested()) return 0;

    // The old link has already been dropped here, so the normal network has to be brought back
    // before leaving.
    if (!job.secret[0]) {
        DbgLogValue("VureDerodu set-up key: X432.ini switch missing or empty", kEzConfigSecretSwitch);
        Report(job.page, EzLinkLine::LinkFailed, EzBarMove::Fill);
        EzLinkDefaultOrAny();
        return 0;
    }

    ZX_SetNetworkType(1);
    ZX_SetChannel(job.channel);
    ZX_SetBSSID(job.bssid);
    ZX_SetPrivacy(1, 64);
    ZX_SetAuthenticaionMode(0);
    // Key 0 is the default, so the derived key goes into slot 0 below; slots 1 to 3 are passed a
    // zero length and no key.
    ZX_SetDefaultKeyID(0);
    BYTE key[5] = {};
    DeriveEzSetupKey(job.bssid, job.ownMac, job.secret, key);
    ZX_SetWEPKey(0, 5, key);
    SecureZeroMemory(key, sizeof key);
    for (int index = 1; index <= 3; ++index) ZX_SetWEPKey(index, 0, nullptr);
    // The name is set last, when channel, BSSID and key are already in place; polling for the link
    // follows directly.
    ZX_SetSSID(job.ssid);
    Report(job.page, EzLinkLine::PleaseWait, EzBarMove::Step);

    // The state is read before each wait, so an adapter that is already associated costs no delay.
    // The last read comes after 29 waits, and one more wait precedes the failure.
    for (int poll = 0; poll < kLinkPolls; ++poll) {
        if (ReadLinkState() == ZxLinkState::Associated) {
            Report(job.page, EzLinkLine::LinkCreated, EzBarMove::Step);
            return 1;
        }
        if (job.worker->WaitForStop(kLinkPollMs)) return 0;
        // None moves the bar without replacing the "Please wait" line.
        Report(job.page, EzLinkLine::None, EzBarMove::Step);
    }
    Report(job.page, EzLinkLine::LinkFailed, EzBarMove::Fill);
    EzLinkDefaultOrAny();
    return 0;
}

LRESULT CEzConfigWizardProgress::OnLinkStatus(WPARAM wParam, LPARAM lParam)
{
    // Unpacks what Report packed: the line in WPARAM, the bar movement in LPARAM.
    ShowStatus(LineText(static_cast<EzLinkLine>(wParam)), static_cast<EzBarMove>(lParam) == EzBarMove::Fill);
    return 0;
}

LRESULT CEzConfigWizardProgress::OnLinkUp(WPARAM, LPARAM)
{
    if (!m_pAutoconf) {
        // Created suspended and resumed below once the pointer is known to be good. The object
        // belongs to this page and is deleted in StopWorkers; an existing one is used again.
        m_pAutoconf = static_cast<CAutoconf*>(
            AfxBeginThread(RUNTIME_CLASS(CAutoconf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        if (!m_pAutoconf) {
            AfxMessageBox("Cannot Create ServiceSocket Thread.\n");
            return 0;
        }
    }
    m_pAutoconf->ResumeThread();
    ShowStatus("Please wait for a while...\n", FALSE);
    // Result, counters and end flag are reset before the timer starts, so that the first tick
    // cannot act on values of an earlier exchange.
    WipeResult();
    m_pAutoconf->Start(m_nMode, m_OwnMac, m_Bssid, kExchangeValue, m_Digest);
    m_Counters = EzTickCounters();
    m_bEnded = false;
    kva::ClockSetTimer(m_hWnd, kExchangeTimerId, kExchangeTickMs);
    m_bTimerOn = true;
    return 0;
}

void CEzConfigWizardProgress::OnTimer(UINT_PTR)
{
    // A tick already in the queue can still arrive after the timer is killed; m_bEnded keeps it
    // from ending the exchange twice.
    if (!m_pAutoconf || m_bEnded) return;
    // The engine is asked until it delivers once; after that the stored copy is used.
    if (!m_bHaveResult) {
        char ssid[34] = {};
        if (m_pAutoconf->GetResult(&m_byResultStatus, ssid, m_ResultKey)) {
            m_bHaveResult = true;
            std::memcpy(m_szResultSsid, ssid, sizeof m_szResultSsid);
            m_szResultSsid[sizeof m_szResultSsid - 1] = '\0';
        }
    }
    char current[34] = {};
    // The current name matters to EzProgressTick only when there is a result, so the adapter is
    // not queried before that.
    if (m_bHaveResult) ReadLinkState(current);
    bool timedOut = false;
    if (!EzProgressTick(m_Counters, m_bHaveResult, current, &timedOut)) {
        ShowStatus(nullptr, FALSE);
        Default();
        return;
    }
    // If the tick limit ends the page, the status is 11 even when a result had arrived but the
    // adapter never left the push-button network; no profile is stored then.
    EndExchange(timedOut ? static_cast<int>(kEzStatusTimeout) : static_cast<int>(m_byResultStatus));
    Default();
}

void CEzConfigWizardProgress::EndExchange(int status)
{
    // Set first so that further ticks are ignored, also while a message box opened below handles
    // messages.
    m_bEnded = true;
    ShowResult(status);
    m_pAutoconf->Stop();
    if (m_bTimerOn) ::KillTimer(m_hWnd, kExchangeTimerId);
    m_bTimerOn = false;
    // The set-up network is left before either branch starts a new link. Only status 0 stores a
    // profile; other codes return to the normal network.
    EzDisassociateIfLinked();
    if (status == 0)
        StoreReceivedProfile();
    else
        EzLinkDefaultOrAny();
    // Only now, because StoreReceivedProfile still reads the received name and key.
    WipeResult();
    if (CEzConfigWizard* wizard = dynamic_cast<CEzConfigWizard*>(GetSheet())) {
        // The outcome is settled, so Finish is the one way on and Cancel is disabled.
        wizard->SetWizardButtons(PSWIZB_FINISH);
        ::EnableWindow(::GetDlgItem(wizard->m_hWnd, IDCANCEL), FALSE);
    }
}

void CEzConfigWizardProgress::ShowResult(int status) { ShowStatus(EzStatusText(status), TRUE); }

void CEzConfigWizardProgress::StoreReceivedProfile()
{
    CWLanProfilePage* profilePage = g_pStationProfilePage;
    // A change the profile page still holds goes to the store first, so that its delayed
    // writer cannot later put an older list over the new record.
    if (profilePage) profilePage->WritePendingChange();

    ProfileRecord record;
    // Name and key come from the exchange, BSSID and channel from the access point selected
    // earlier.
    BuildVureDeroduProfile(m_szResultSsid, m_Bssid, m_byChannel, m_ResultKey, &record);
    std::vector<ProfileRecord> records(kMaxProfiles);
    int count = LoadProfileList(records.data(), kMaxProfiles);
    const int before = count;
    const bool placed = PlaceVureDeroduProfile(records.data(), &count, record);
    // The list is also written when nothing was placed but the call changed the count.
    if (placed || count != before) WriteProfile(records.data(), count);
    if (profilePage) profilePage->UpdateProfileList(true, true);

    if (placed) {
        DbgLogValue("VureDerodu profile stored for", record.szSsid);
        StartLinkProfile(records.data(), count, kVureDeroduProfileName);
        if (profilePage && profilePage->ListControl().m_hWnd) {
            // The list control was refreshed by UpdateProfileList above; its last row gets
            // selection and focus.
            const int row = profilePage->ListControl().GetItemCount() - 1;
            ListView_SetItemState(profilePage->ListControl().m_hWnd, row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
        }
    } else {
        const CString title = ReadStringIni("MessageBox", "Msg5_Title", "Profile");
        const CString text = ReadStringIni("MessageBox", "Msg7_Value", "Profile full !!");
        ShowProfileMessage(CWnd::HwndOf(AfxGetMainWnd()), text, title, MB_ICONSTOP);
        // Nothing was stored: the adapter goes back to its normal network.
        EzLinkDefaultOrAny();
    }
    SelectSetViewTab(kStationSetViewIndex, 0);
    // The record was built from the received key, and the array may hold a copy of it, so both are
    // wiped in full.
    SecureZeroMemory(&record, sizeof record);
    for (ProfileRecord& r : records) SecureZeroMemory(&r, sizeof r);
}

// Ends the exchange engine, the timer and the link worker, in that order. Does nothing for a part
// that is not running, so it can be called at any point of the page's life.
void CEzConfigWizardProgress::StopWorkers()
{
    if (m_pAutoconf) {
        m_pAutoconf->Stop();
        // A thread that has not yet looked at its queue has none to post to: try until it has.
        while (!::PostThreadMessageA(m_pAutoconf->m_nThreadID, WM_QUIT, 0, 0) &&
               kva::ClockWait(m_pAutoconf->m_hThread, 10) == WAIT_TIMEOUT) {}
        // The thread runs on the object deleted next, so it must have ended first, however long
        // that takes.
        kva::ClockWait(m_pAutoconf->m_hThread, INFINITE);
        delete m_pAutoconf;
        m_pAutoconf = nullptr;
    }
    // Without a window there is no timer left to kill, as Windows removes timers together with
    // their window.
    if (m_bTimerOn && m_hWnd) ::KillTimer(m_hWnd, kExchangeTimerId);
    m_bTimerOn = false;
    m_linkWorker.Stop();
}

// Clearing m_bHaveResult also makes OnTimer ask the engine again, so this serves both as reset
// before an exchange and as clean-up after it.
void CEzConfigWizardProgress::WipeResult()
{
    m_bHaveResult = false;
    m_byResultStatus = 0;
    SecureZeroMemory(m_szResultSsid, sizeof m_szResultSsid);
    SecureZeroMemory(m_ResultKey, sizeof m_ResultKey);
}
