/*
 * Keeps the station's profile list in memory, shows it in a list control and the skin's rows, and
 * carries user changes on to the link and the store. An operation typically edits ProfileList,
 * marks the default, redraws with UpdateProfileList, starts the link and calls StartWriter, which
 * hands a copy to a background thread. Removals are the exception: they wait for a countdown
 * driven by OnTimer. Before the list is read again from the store, the code waits until no writer
 * runs, so a half-finished write is never loaded. WritePendingChange flushes an outstanding
 * countdown on shutdown and when the window is destroyed.
 */
#include "station/WLanProfilePage.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/AppConfig.h"
#include "base/BenchTiming.h"
#include "base/Edition.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/PropertyView.h"
#include "base/ShellServices.h"
#include "base/ShutdownHooks.h"
#include "base/TraceLog.h"
#include "base/WorkerGlobals.h"
#include "base/ZxAnswer.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "classlib/CWinThread.h"
#include "classlib/Clock.h"
#include "classlib/ListRowRoom.h"
#include "classlib/MessageBox.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileChoiceDialogs.h"
#include "station/ProfileList.h"
#include "station/ProfileListRows.h"
#include "station/ProfileStore.h"
#include "station/WLanAvailableNetworkPage.h"

IMPLEMENT_DYNCREATE(CWLanProfilePage, CPropertyViewPage)

namespace {

// Posted by the writer thread when it has stored the list: the page reloads on its own thread.
constexpr UINT WM_PROFILE_WRITTEN = WM_APP + 0x134;
// The polling period for the update flag, and the longest single wait for the writer before its
// flag is tested again.
constexpr DWORD kBusyPollMs = 500;
constexpr char kMessageSection[] = "MessageBox";

volatile BYTE g_bProfileUpdating = 0; // UpdateProfileList runs

// Signalled while no writer runs: a waiter wakes when the write ends, not at its next poll (a
// write takes milliseconds, and the start's reload of the list after the placeholder profile
// waited up to a whole poll on the window's thread).
HANDLE WriterIdle()
{
    // A manual-reset event that starts signalled: it stays open for all waiters until the next
    // write resets it. The static makes the first call create it and later calls reuse it.
    static const HANDLE idle = ::CreateEventA(nullptr, TRUE, TRUE, nullptr);
    return idle;
}

// The flag changes before the event, so a waiter woken by the event already finds the flag
// cleared.
void SetWriterBusy(bool busy)
{
    ProfileWriterBusy = busy ? 1 : 0;
    if (busy)
        ::ResetEvent(WriterIdle());
    else
        ::SetEvent(WriterIdle());
}

void WaitForWriter()
{
    while (ProfileWriterBusy) kva::ClockSleepUnless(WriterIdle(), kBusyPollMs);
}

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

CString MessageText(const char* key, const char* defaultText)
{
    return ReadStringIni(kMessageSection, key, defaultText);
}
CString ProfileCaption() { return MessageText("Msg5_Title", "Profile"); }

void FixedName(char (&field)[50], const char* name)
{
    // Zeroing the field and copying at most 49 bytes keeps it terminated: a name of 60 characters
    // is cut to 49.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name, strnlen(name, sizeof field - 1));
}

CString RecordName(const ProfileRecord& record)
{
    // One byte longer than the field, since a name that fills the whole field has no terminator of
    // its own.
    char name[sizeof record.szProfileName + 1] = {};
    std::memcpy(name, record.szProfileName, sizeof record.szProfileName);
    return CString(name);
}

// What the writer thread works on. It holds its own copy of the records and belongs to the thread
// once that has started.
struct WriterJob {
    HWND pageWindow = nullptr;
    bool hasPage = false;
    int count = 0;
    ProfileRecord records[kMaxProfiles];
};

void WritePendingOfStationPage()
{
    if (g_pStationProfilePage) g_pStationProfilePage->WritePendingChange();
}

} // namespace

CWLanProfilePage* g_pStationProfilePage = nullptr;
CNetworkProperty* g_pStationEditorPage = nullptr;
volatile BYTE ProfileWriterBusy = 0;
// Ticks left until a delayed write. OnTimer and WritePendingChange take a value above
// kProfileWriteDelayTicks to mean that none is pending; 0 is still pending and means that the
// write is due.
volatile int ProfileWriteCountdown = kProfileWriteIdle;

// An open box is found by its window title alone and is just asked to close: PostMessageA does not
// wait, so the new box may appear before the old one is gone.
int ShowProfileMessage(HWND owner, const CString& text, const CString& caption, UINT type)
{
    // Only one box of a caption is open at a time.
    if (HWND open = ::FindWindowA(nullptr, caption.GetString())) ::PostMessageA(open, WM_CLOSE, 0, 0);
    return KvaMessageBox(owner, text.GetString(), caption.GetString(), type);
}

BEGIN_MESSAGE_MAP(CWLanProfilePage, CPropertyViewPage)
    ON_BN_CLICKED(IDC_PROFILE_ADD, OnAdd)
    ON_BN_CLICKED(IDC_PROFILE_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_PROFILE_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_PROFILE_DUPLICATE, OnDuplicate)
    ON_BN_CLICKED(IDC_PROFILE_SET_DEFAULT, OnSetDefault)
    ON_NOTIFY(NM_DBLCLK, IDC_PROFILE_LIST, OnListDblClk)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_PROFILE_WRITTEN, OnProfileWritten)
END_MESSAGE_MAP()

CWLanProfilePage::CWLanProfilePage() : CPropertyViewPage(static_cast<UINT>(IDD), 0)
{
    std::memset(&StagedProfile, 0, sizeof StagedProfile);
    std::memset(&ProfileList, 0, sizeof ProfileList);
    g_pStationProfilePage = this;
    SetPendingProfileWriteHook(WritePendingOfStationPage);
}

CWLanProfilePage::~CWLanProfilePage()
{
    // Another page object may have registered itself since. Its pointer and hook must survive the
    // end of this one.
    if (g_pStationProfilePage == this) {
        g_pStationProfilePage = nullptr;
        SetPendingProfileWriteHook(nullptr);
    }
}

void CWLanProfilePage::DoDataExchange(CDataExchange* dx)
{
    CPropertyViewPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROFILE_LIST, m_List);
}

BOOL CWLanProfilePage::OnInitDialog()
{
    CPropertyViewPage::OnInitDialog();
    SetWriterBusy(false);
    ProfileWriteCountdown = kProfileWriteIdle;
    m_ImageList.DeleteImageList();
    m_ImageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3);
    // The order of the icons fixes their image numbers: 0 ad hoc, 1 infrastructure, 2 default.
    // UpdateProfileList picks 0 or 1 for a row, and image 2 becomes overlay 1, so a reordering
    // here must be matched there.
    const HINSTANCE module = AfxGetResourceHandle();
    for (int icon : {IDI_LIST_ADHOC, IDI_LIST_INFRASTRUCTURE, IDI_LIST_DEFAULT})
        m_ImageList.AddIconResource(module, icon); // the loaded icon is freed once copied
    ImageList_SetOverlayImage(m_ImageList, 2, 1);
    m_List.SetImageList(&m_ImageList, LVSIL_SMALL);

    static const char kSection[] = "WLanProfilePage";
    m_List.InsertColumn(0, ReadStringIni(kSection, "ProfileName", "Profile Name"), LVCFMT_LEFT, 115);
    // The XP edition names the second column after the mesh ID while a mesh role is active.
    m_List.InsertColumn(1,
                        kXpEdition && g_bMeshActive ? ReadStringIni(kSection, "MeshID", "MeshID")
                                                    : ReadStringIni(kSection, "SSID", "SSID"),
                        LVCFMT_LEFT, 160);
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    struct Label {
        int id;
        const char *key, *text;
    } static const kLabels[] = {
        {IDC_PROFILE_AVAILABLE_GROUP, "AvailableProfile", "Available Profile(s)"},
        {IDC_PROFILE_ADD, "ADD", "Add"},
        {IDC_PROFILE_REMOVE, "REMOVE", "Remove"},
        {IDC_PROFILE_EDIT, "EDIT", "Edit"},
        {IDC_PROFILE_DUPLICATE, "DUPLICATE", "Duplicate"},
        {IDC_PROFILE_SET_DEFAULT, "SET_DEFAULT", "Set Default"},
    };
    for (const Label& l : kLabels) SetDlgItemText(l.id, ReadStringIni(kSection, l.key, l.text));
    return TRUE;
}

BOOL CWLanProfilePage::OnSetActive()
{
    // Reloads from the store only when nothing is being written or waiting to be. Otherwise
    // profiles already removed in memory would come back from the older stored list.
    if (bProtocolDriverInitialized && !ProfileWriterBusy && ProfileWriteCountdown > 50) UpdateProfileList(true, false);
    return TRUE;
}

// Replaces the list in memory, including changes not yet written. Callers run WaitForWriter first.
void CWLanProfilePage::LoadFromStore()
{
    ProfileList.count = LoadProfileList(ProfileList.records, kMaxProfiles);
    m_bListLoaded = true;
}

// Loads at most once, so that methods called before the tab was ever shown have a list to work on
// and later calls do not discard edits in memory.
void CWLanProfilePage::EnsureListLoaded()
{
    if (m_bListLoaded) return;
    WaitForWriter();
    LoadFromStore();
}

// Gives -1 without a list window, without a selection, and also when the control briefly has more
// rows than there are records, so a result of 0 or more can index ProfileList.
int CWLanProfilePage::SelectedIndex() const
{
    if (!m_List.m_hWnd) return -1;
    const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    return row < ProfileList.count ? row : -1;
}

int CWLanProfilePage::SelectedIndexOrSay() const
{
    const int selected = SelectedIndex();
    if (selected < 0)
        ShowProfileMessage(m_hWnd, MessageText("Msg5_Value", "No profile is selected!"), ProfileCaption(),
                           MB_ICONERROR);
    return selected;
}

void CWLanProfilePage::SelectRow(int index)
{
    if (!m_List.m_hWnd || index < 0) return;
    m_List.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_List.EnsureVisible(index, FALSE);
}

void CWLanProfilePage::RebuildSkinRows()
{
    if (std::vector<ProfileListEntry>* rows = SkinProfileRows())
        BuildProfileListRows(ProfileList.records, ProfileList.count, g_pSecurityNames, g_LangTable.IDS_VAL_DEFAULT,
                             g_LangTable.IDS_VAL_ANY, *rows);
    RefreshSkinProfileList();
}

// Redraws the control from ProfileList, after reading the store again if reload is set. With
// keepState the rows are overwritten in place and the selection is restored; without it they are
// built anew. With 5 rows and 3 profiles, keepState rewrites rows 0 to 2 and then deletes rows 4
// and 3. The code between setting and clearing g_bProfileUpdating must not return early, because
// other callers wait for that flag.
void CWLanProfilePage::UpdateProfileList(bool reload, bool keepState)
{
    if (!m_List.m_hWnd) return;
    while (g_bProfileUpdating) kva::ClockSleep(kBusyPollMs);
    g_bProfileUpdating = 1;
    DbgLogText("<Update Profile Content> [");
    DbgLogKeyNumber("UpdateProfileList", "bNewOpen", reload ? 1 : 0);
    DbgLogKeyNumber("UpdateProfileList", "bKeepState", keepState ? 1 : 0);
    // Read before any row changes, because the rewriting below clears the selection.
    const int selected = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (!keepState) m_List.DeleteAllItems();
    if (reload) {
        WaitForWriter();
        LoadFromStore();
    }
    // The hot item marks the default profile's row. It is reset to none here and set again in the
    // loop if a default exists.
    m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(-1));
    for (int k = 0; k < ProfileList.count; ++k) {
        const ProfileRecord& r = ProfileList.records[k];
        const CString name = RecordName(r);
        const int image = (r.dwFlags & ProfileFlags::Infrastructure) ? 1 : 0;
        if (!keepState || k >= m_List.GetItemCount()) {
            m_List.InsertItem(k, name, image);
        } else {
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
            item.iItem = k;
            item.pszText = const_cast<char*>(name.GetString());
            item.iImage = image;
            // All state bits are in the mask while the state itself is 0, so the row loses its
            // selection, focus and overlay. That takes the mark off a former default and is why
            // the selection is restored at the end.
            item.stateMask = static_cast<UINT>(-1);
            m_List.SetItem(&item);
        }
        if (r.dwFlags & ProfileFlags::Default) {
            m_List.SetItemState(k, INDEXTOOVERLAYMASK(1), LVIS_OVERLAYMASK);
            m_List.SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(k));
        }
        // An SSID may use all 32 bytes without a terminator; the 33rd byte supplies one.
        char ssid[33] = {};
        std::memcpy(ssid, r.szSsid, 32);
        m_List.SetItemText(k, 1, ssid);
    }
    RebuildSkinRows();
    if (keepState) {
        while (m_List.GetItemCount() > ProfileList.count) m_List.DeleteItem(m_List.GetItemCount() - 1);
        if (selected >= 0) SelectRow(selected);
    }
    g_bProfileUpdating = 0;
    DbgLogText("] <Update Profile Content> ");
}

// Does the store and skin part of UpdateProfileList without needing the list control, so it also
// works before the page has a window.
void CWLanProfilePage::FillProfileEntries(bool reload)
{
    if (reload) {
        WaitForWriter();
        LoadFromStore();
    }
    RebuildSkinRows();
}

// No link may start while the link thread or the UI is busy, or before the driver is initialized.
// Callers drop the request then; it is not queued.
bool CWLanProfilePage::GuardsAllowLink() const
{
    return !g_bLinkThreadBusy && !g_bUIBusy && bProtocolDriverInitialized;
}

// Drops a delayed write without stopping its timer; the next tick sees the idle value and kills
// it. The caller must then write the list itself or start a new countdown, or the earlier removals
// stay in memory only. With sleep the calling thread also pauses for 200 ms.
void CWLanProfilePage::CancelDelayedWrite(bool sleep)
{
    ProfileWriteCountdown = kProfileWriteIdle;
    if (!sleep) return;
    BenchMark("connect: fixed pause begins");
    kva::ClockSleep(200);
    BenchMark("connect: fixed pause ends");
}

// Changes the default in memory and starts the link, but stores nothing: callers follow with
// StartWriter.
void CWLanProfilePage::MarkAndLinkAt(int index)
{
    MarkDefaultProfileAt(ProfileList.records, ProfileList.count, index);
    StartLinkProfileAt(ProfileList.records, ProfileList.count, index);
}

void CWLanProfilePage::ActivateFirstTab()
{
    // The XP edition asks the adapter: a soft access point keeps its tabs.
    if (kXpEdition && IsZxTrue(ZX_AP_GetIsAPMode())) return;
    if (!IsAccessPointMode(g_nOpMode)) SelectSetViewTab(kStationSetViewIndex, 0);
}

// Stores the whole list in the background. It first blocks until an earlier write has ended, so
// two writers never overlap and the newer list is written last.
void CWLanProfilePage::StartWriter()
{
    WaitForWriter();
    auto job = std::make_unique<WriterJob>();
    job->pageWindow = m_hWnd;
    job->hasPage = true;
    // The copy is taken here, on the page's own thread: the writer never sees a list that is
    // being changed.
    job->count = ProfileList.count;
    std::memcpy(job->records, ProfileList.records, sizeof(ProfileRecord) * static_cast<size_t>(job->count));
    // Set before the thread starts, so that a second starter waits for this one.
    SetWriterBusy(true);
    // The job changes owner only when the thread exists. If it cannot start, the job is freed here
    // and the busy state is taken back, since WaitForWriter would otherwise wait forever.
    if (AfxBeginThread(WriteProfileThread, job.get()))
        job.release();
    else
        SetWriterBusy(false);
}

// Takes ownership of the job, so the copy is freed on every way out. It works on that copy alone
// and uses the page only through its window handle.
UINT WriteProfileThread(LPVOID param)
{
    std::unique_ptr<WriterJob> job(static_cast<WriterJob*>(param));
    SetWriterBusy(true);
    if (!job || !job->hasPage) {
        SetWriterBusy(false);
        DbgLogText("WriteProfile out point 001");
        return 0;
    }
    DbgLogKeyNumber("WriteProfile --[", "nCount", job->count);
    WriteProfile(job->records, job->count);
    DbgLogKeyNumber("]-- WriteProfile", "nCount", job->count);
    // Must come before the message: OnSetActive skips the reload while a writer is busy, so the
    // page could otherwise miss it.
    SetWriterBusy(false);
    // The page reloads its list on its own thread.
    if (job->pageWindow && ::IsWindow(job->pageWindow)) ::PostMessageA(job->pageWindow, WM_PROFILE_WRITTEN, 0, 0);
    return 0;
}

LRESULT CWLanProfilePage::OnProfileWritten(WPARAM, LPARAM)
{
    OnSetActive();
    return 0;
}

// Callers that append a record ask this first, because ProfileList.records has room for exactly
// kMaxProfiles. The flag chooses between the translated text, shown over owner, and a fixed text
// shown over this page.
bool CWLanProfilePage::ListFull(bool fromIniText, HWND owner)
{
    if (ProfileList.count < kMaxProfiles) return false;
    if (fromIniText)
        ShowProfileMessage(owner, MessageText("Msg7_Value", "Profile full !!"), ProfileCaption(), MB_ICONERROR);
    else
        KvaMessageBox(m_hWnd, "Profile full !!", "Profile", MB_ICONERROR);
    return true;
}

// Makes the selected profile the default and links it. Setting the countdown to idle loses no
// removal, since StartWriter stores the complete list. The redraw must not reload, because the
// store does not know the new default yet.
void CWLanProfilePage::OnSetDefault()
{
    if (!GuardsAllowLink()) return;
    const int selected = SelectedIndexOrSay();
    if (selected < 0) return;
    ProfileWriteCountdown = kProfileWriteIdle;
    MarkAndLinkAt(selected);
    ActivateFirstTab();
    UpdateProfileList(false, true);
    StartWriter();
}

void CWLanProfilePage::OnListDblClk(NMHDR*, LRESULT* result)
{
    OnSetDefault();
    *result = 0;
}

void CWLanProfilePage::LinkProfileByName(const char* name, int twin)
{
    if (!GuardsAllowLink() || !name) return;
    EnsureListLoaded();
    // Names may repeat, so twin says which of the profiles with this name is meant; TwinIndex
    // falls back to a search by name alone if that one is gone.
    const int index = TwinIndex(name, twin);
    if (index < 0) return;
    ProfileWriteCountdown = kProfileWriteIdle;
    MarkAndLinkAt(index);
    ActivateFirstTab();
    StartWriter();
}

void CWLanProfilePage::LinkProfileAt(int index)
{
    EnsureListLoaded();
    // Checked after the load, as the count is not known before it.
    if (index < 0 || index >= ProfileList.count) return;
    MarkDefaultProfileAt(ProfileList.records, ProfileList.count, index);
    UpdateProfileList(false, true);
    StartLinkProfileAt(ProfileList.records, ProfileList.count, index);
    StartWriter();
}

int CWLanProfilePage::FindDefaultProfileIndex() const
{
    return FindDefaultProfile(ProfileList.records, ProfileList.count);
}

// Links the default profile, or calls LinkANY when none is marked. With a list window it selects
// the row and takes the same path as the Set Default button.
void CWLanProfilePage::LinkDefaultOrAny()
{
    EnsureListLoaded();
    const int index = FindDefaultProfileIndex();
    if (index < 0) {
        LinkANY();
        return;
    }
    SelectRow(index);
    // SelectRow does nothing without a list window and SelectedIndex then gives -1, so this
    // comparison tells whether the button's path can be used.
    if (SelectedIndex() == index) {
        OnSetDefault();
    } else {
        // Without a list window the default is linked directly.
        if (!GuardsAllowLink()) return;
        ProfileWriteCountdown = kProfileWriteIdle;
        MarkAndLinkAt(index);
        ActivateFirstTab();
        StartWriter();
    }
}

bool CWLanProfilePage::AddProfileAndLink(const char* name)
{
    if (!GuardsAllowLink()) return false;
    EnsureListLoaded();
    if (ListFull(false, m_hWnd)) return false;
    CancelDelayedWrite(true);
    // The caller must have filled StagedProfile, and name should be that record's name, since the
    // default mark and the link both look it up by name.
    ProfileList.records[ProfileList.count++] = StagedProfile;
    MarkDefaultProfile(ProfileList.records, ProfileList.count, name);
    StartWriter();
    StartLinkProfile(ProfileList.records, ProfileList.count, name);
    return true;
}

// Appends StagedProfile without linking it. With replacing the duplicate check is skipped, but the
// older record is not removed here; RemoveProfileByName does that separately.
bool CWLanProfilePage::AddEditedProfile(bool replacing)
{
    EnsureListLoaded();
    if (!replacing && FindProfile(ProfileList.records, ProfileList.count, StagedProfile.szProfileName) >= 0)
        return false;
    if (ListFull(false, m_hWnd)) return false;
    CancelDelayedWrite(true);
    ProfileList.records[ProfileList.count++] = StagedProfile;
    DbgLogKeyNumber("AddEditedProfile", "nCount", ProfileList.count);
    StartWriter();
    UpdateProfileList(false, true);
    return true;
}

void CWLanProfilePage::ShowSavedProfile(int index)
{
    if (CPropertyView* view = GetOwnerView()) view->SetActivePage(this);
    if (!m_List.m_hWnd || index < 0 || index >= m_List.GetItemCount()) return;
    // One row selected: the saved one.
    m_List.SetItemState(-1, 0, LVIS_SELECTED);
    SelectRow(index);
}

int CWLanProfilePage::TwinIndex(const char* name, int twin) const
{
    const int index = FindProfileTwin(ProfileList.records, ProfileList.count, name, twin);
    return index >= 0 ? index : FindProfile(ProfileList.records, ProfileList.count, name);
}

// Changes only the list in memory, so the caller has to store it. Success is read from the count,
// which stays the same when nothing was deleted.
bool CWLanProfilePage::RemoveProfileByName(const char* name, int twin)
{
    EnsureListLoaded();
    const int index = TwinIndex(name, twin);
    const int before = ProfileList.count;
    ProfileList.count = DeleteProfileAt(ProfileList.records, ProfileList.count, index);
    return ProfileList.count != before;
}

namespace {

CString OverwriteQuestion()
{
    CString text;
    text.Format("%s \n%s", MessageText("Msg6_Value1", "Profile exist !!").GetString(),
                MessageText("Msg6_Value2", "Do you want to overwrite it ?").GetString());
    return text;
}

} // namespace

// Works on a freshly loaded list, so the name check also sees profiles stored by others. A new
// name is appended; a known one is replaced in its place after a question. If the user declines,
// the existing default profile is linked again and the result is false.
bool CWLanProfilePage::AddOrOverwriteProfile(const ProfileRecord* record)
{
    if (!record) return false;
    WaitForWriter();
    LoadFromStore();
    const CString name = RecordName(*record);
    int index = FindProfile(ProfileList.records, ProfileList.count, name);
    if (index < 0) {
        if (ListFull(true, m_hWnd)) return false;
        index = ProfileList.count++;
    } else if (ShowProfileMessage(MainWindow(), OverwriteQuestion(), ProfileCaption(), MB_ICONQUESTION | MB_YESNO) !=
               IDYES) {
        UILinkDefaultProfile();
        return false;
    }
    ProfileList.records[index] = *record;
    MarkDefaultProfileAt(ProfileList.records, ProfileList.count, index);
    UpdateProfileList(false, false);
    SelectRow(index);
    StartLinkProfileAt(ProfileList.records, ProfileList.count, index);
    StartWriter();
    return true;
}

// Follows the same steps as AddOrOverwriteProfile, except that declining the overwrite starts no
// link and changes nothing.
void CWLanProfilePage::AddWizardProfile(const ProfileRecord* record)
{
    if (!record) return;
    WaitForWriter();
    LoadFromStore();
    const CString name = RecordName(*record);
    int index = FindProfile(ProfileList.records, ProfileList.count, name);
    if (index < 0) {
        if (ListFull(true, MainWindow())) return;
        index = ProfileList.count++;
        ProfileList.records[index] = *record;
        MarkDefaultProfileAt(ProfileList.records, ProfileList.count, index);
        UpdateProfileList(false, false);
        StartWriter();
        SelectRow(index);
        StartLinkProfileAt(ProfileList.records, ProfileList.count, index);
        return;
    }
    if (ShowProfileMessage(MainWindow(), OverwriteQuestion(), ProfileCaption(), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    ProfileList.records[index] = *record;
    MarkDefaultProfileAt(ProfileList.records, ProfileList.count, index);
    UpdateProfileList(false, false);
    SelectRow(index);
    StartLinkProfileAt(ProfileList.records, ProfileList.count, index);
    StartWriter();
}

// Lets the user edit record and then adds and links it. record is both input and output: it keeps
// the user's entries between rounds, so declining an overwrite reopens the editor on them. The
// delayed write is cancelled only once the change is certain, which leaves a pending removal
// untouched when the user backs out.
bool CWLanProfilePage::EditAndAddProfile(ProfileRecord* record, bool ssidEditable)
{
    if (!record) return false;
    EnsureListLoaded();
    for (;;) {
        auto editor = std::make_unique<CNetworkProperty>(record, FALSE, TRUE, ssidEditable ? TRUE : FALSE, this);
        g_pNetworkProperty = editor.get();
        const INT_PTR result = editor->DoModal();
        g_pNetworkProperty = nullptr;
        editor.reset();
        if (result != IDOK) return false;
        // The editor wrote the user's input back into record.
        const CString name = RecordName(*record);
        int index = FindProfile(ProfileList.records, ProfileList.count, name);
        if (index < 0) {
            if (ListFull(true, m_hWnd)) return false;
            CancelDelayedWrite(true);
            index = ProfileList.count++;
        } else {
            if (ShowProfileMessage(MainWindow(), OverwriteQuestion(), ProfileCaption(), MB_ICONQUESTION | MB_YESNO) !=
                IDYES)
                continue; // the editor opens again on the user's last input
            CancelDelayedWrite(true);
        }
        ProfileList.records[index] = *record;
        MarkDefaultProfileAt(ProfileList.records, ProfileList.count, index);
        UpdateProfileList(false, false);
        SelectRow(index);
        StartLinkProfileAt(ProfileList.records, ProfileList.count, index);
        StartWriter();
        ActivateFirstTab();
        return true;
    }
}

namespace {

// twin: the record's twin place when it is a stored one, else -1.
void OpenStationEditor(const ProfileRecord& record, int twin)
{
    // The editor is a page of the view, not a dialog, so this returns as soon as the page is shown
    // and the profile list is not changed here. Without the page nothing happens.
    CNetworkProperty* editor = g_pStationEditorPage;
    if (!editor) return;
    editor->LoadProfile(&record, FALSE, TRUE, TRUE);
    if (twin >= 0) editor->SetStoredTwin(twin);
    if (CPropertyView* view = editor->GetOwnerView()) view->SetActivePage(editor);
}

} // namespace

void CWLanProfilePage::OnAdd()
{
    if (ProfileWriterBusy) return;
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    // A new profile starts as an infrastructure network on channel 1, with all other fields zero.
    record.wChannel = 1;
    record.dwFlags = ProfileFlags::Infrastructure;
    OpenStationEditor(record, -1);
}

void CWLanProfilePage::OnEdit()
{
    const int selected = SelectedIndex();
    if (selected < 0) return;
    // The twin place tells the selected record from others of the same name. With "Home", "Cafe",
    // "Home" and the last row selected, the name alone would point at the first.
    OpenStationEditor(ProfileList.records[selected],
                      ProfileTwinPlace(ProfileList.records, ProfileList.count, selected));
}

void CWLanProfilePage::OnRemove()
{
    const int selected = SelectedIndexOrSay();
    if (selected < 0) return;
    // The selected record, not the first of its name: names may repeat.
    ProfileList.count = DeleteProfileAt(ProfileList.records, ProfileList.count, selected);
    UpdateProfileList(false, false);
    // Comes before the countdown is set, because it puts the idle value there. Each further
    // removal therefore starts the full delay again.
    CancelDelayedWrite(true);
    if (ProfileList.count > 0) {
        // Removals are batched: the list is written once, 3 s after the last one.
        ProfileWriteCountdown = kProfileWriteDelayTicks;
        kva::ClockSetTimer(m_hWnd, kProfileWriteTimerId, kProfileWriteTimerMs);
        return;
    }
    // With the last profile gone there is nothing left to batch: the empty list is written at
    // once, and LinkANY takes over from the removed profiles.
    LinkANY();
    StartWriter();
}

// Counts a delayed write down and performs it. Were the delay 3 ticks, three ticks would bring the
// countdown to 0 and the fourth would write.
void CWLanProfilePage::OnTimer(UINT_PTR id)
{
    if (id == kProfileWriteTimerId) {
        if (ProfileWriteCountdown != 0 && ProfileWriteCountdown > kProfileWriteDelayTicks) {
            // Another operation took over and writes the list itself.
            ::KillTimer(m_hWnd, kProfileWriteTimerId);
            return;
        }
        if (ProfileWriteCountdown > 0) {
            --ProfileWriteCountdown;
        } else {
            ::KillTimer(m_hWnd, kProfileWriteTimerId);
            // The write runs on the page's own thread, so the list cannot change under it there.
            // The busy state still has to be set, so that other threads wait for the end of the
            // write.
            WaitForWriter();
            SetWriterBusy(true);
            WriteProfile(ProfileList.records, ProfileList.count);
            SetWriterBusy(false);
        }
    }
    Default();
}

// Writes an outstanding change before returning rather than in the background, because the window
// or the program may be about to end. Waiting first keeps a running writer's older copy from
// landing on top of this one.
void CWLanProfilePage::WritePendingChange()
{
    WaitForWriter();
    if (ProfileWriteCountdown > kProfileWriteDelayTicks) return;
    ProfileWriteCountdown = kProfileWriteIdle;
    if (m_hWnd) ::KillTimer(m_hWnd, kProfileWriteTimerId);
    DbgLogKeyNumber("WriteProfile>>>", "ProfileCount", ProfileList.count);
    WriteProfile(ProfileList.records, ProfileList.count);
}

BOOL CWLanProfilePage::DestroyWindow()
{
    DbgLogText("CWLanProfilePage::DestroyWindow()");
    // Runs while the window still exists, since stopping the timer needs its handle.
    WritePendingChange();
    return CPropertyViewPage::DestroyWindow();
}

void CWLanProfilePage::OnDuplicate()
{
    const int selected = SelectedIndexOrSay();
    if (selected < 0) return;
    CGetProfileName dialog(this);
    if (dialog.DoModal() != IDOK) return;
    char name[50] = {};
    // Cuts the name to the 49 characters the record can hold. The duplicate check below sees the
    // cut name, so two long names that differ only beyond that point count as the same.
    std::snprintf(name, sizeof name, "%s", dialog.m_strName.GetString());
    if (!name[0]) {
        ShowProfileMessage(MainWindow(), MessageText("Msg20_Value", "Empty profile name !!"), ProfileCaption(),
                           MB_ICONERROR);
        return;
    }
    if (FindProfile(ProfileList.records, ProfileList.count, name) >= 0) {
        ShowProfileMessage(MainWindow(), MessageText("Msg6_Value1", "Profile exist !!"), ProfileCaption(),
                           MB_ICONERROR);
        return;
    }
    if (ListFull(true, m_hWnd)) return;
    CancelDelayedWrite(true);
    // The free slot behind the last record, which exists because ListFull was asked. The count
    // grows only after the copy is complete.
    ProfileRecord& copy = ProfileList.records[ProfileList.count];
    copy = ProfileList.records[selected];
    FixedName(copy.szProfileName, name);
    // The list should have one default at most, so the copy does not inherit the mark.
    copy.dwFlags &= ~ProfileFlags::Default;
    ++ProfileList.count;
    UpdateProfileList(false, false);
    StartWriter();
}

// Counts the profiles that fit the network chosen in the survey. SSID and network type come from
// the arguments, the security settings from SelectedSurveyRecord, which must be set beforehand.
// firstIndex is written only if there is a match.
int CWLanProfilePage::CountMatchingProfiles(const char* ssid, bool infrastructure, int* firstIndex)
{
    EnsureListLoaded();
    const SiteSurveyRecord& chosen = SelectedSurveyRecord;
    int matches = 0;
    for (int k = 0; k < ProfileList.count; ++k) {
        const ProfileRecord& r = ProfileList.records[k];
        if (std::strncmp(r.szSsid, ssid ? ssid : "", sizeof r.szSsid) != 0) continue;
        if (((r.dwFlags & ProfileFlags::Infrastructure) != 0) != infrastructure) continue;
        if (r.dwAkmSuite != chosen.keyManagement || r.dwPairwiseCipher != chosen.pairwiseCiphers) continue;
        // Compares the masked flag as a value, not as yes or no: the survey's privacy field has to
        // be 0 or equal to the Privacy bit.
        if ((r.dwFlags & ProfileFlags::Privacy) != static_cast<uint32_t>(chosen.privacy)) continue;
        if (matches++ == 0 && firstIndex) *firstIndex = k;
    }
    return matches;
}

// A single match is linked without asking. No match and several matches both lead to the choice
// dialog. The choice travels through the list's selection, which OnSetDefault reads back.
void CWLanProfilePage::JoinMatchingProfile(const char* ssid, bool infrastructure)
{
    int first = -1;
    if (CountMatchingProfiles(ssid, infrastructure, &first) == 1) {
        SelectRow(first);
        OnSetDefault();
        return;
    }
    CChooseMatchProfile dialog(&m_ImageList, ProfileList.records, ProfileList.count, ssid, infrastructure, this);
    if (dialog.DoModal() != IDOK) return;
    SelectRow(dialog.GetSelected());
    OnSetDefault();
}

void CWLanProfilePage::OnSize(UINT, int cx, int)
{
    if (!m_List.m_hWnd) return;
    RECT list;
    ::GetWindowRect(m_List.m_hWnd, &list);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
    // Leaves 250 pixels on the right for the buttons. With cx 700 and the list starting at 10, the
    // list becomes 440 wide; a page too narrow for that keeps the old width.
    const int right = cx - 250;
    if (right > list.left)
        ::SetWindowPos(m_List.m_hWnd, nullptr, 0, 0, right - list.left, list.bottom - list.top,
                       SWP_NOMOVE | SWP_NOZORDER);
    // The two columns share the rows' room of the list as sized, beside its vertical scroll bar.
    const int half = ListRowRoom(m_List.m_hWnd) / 2;
    // Columns are never made narrower than 115 here: room for 440 gives two of 220, while room for
    // 228 gives 114 and leaves them as they were.
    if (half > 114) {
        m_List.SetColumnWidth(0, half);
        m_List.SetColumnWidth(1, half);
    }
    for (int id :
         {IDC_PROFILE_ADD, IDC_PROFILE_REMOVE, IDC_PROFILE_EDIT, IDC_PROFILE_DUPLICATE, IDC_PROFILE_SET_DEFAULT}) {
        // Each button keeps its size and height on the page and moves sideways until its right
        // edge is 5 pixels from the border: at cx 700 a button 75 wide goes to 620.
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!button) continue;
        RECT r;
        ::GetWindowRect(button, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        ::SetWindowPos(button, nullptr, cx - 5 - (r.right - r.left), r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}
