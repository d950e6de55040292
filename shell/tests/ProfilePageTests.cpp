// The profile page as a real window on template 134 over the registry store and the simulated
// adapter: the full list on every adding path, the delayed write after removals and what
// writes it early, Set Default, saving and duplicating.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/ShutdownHooks.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDialog.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/RegistryValues.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileChoiceDialogs.h"
#include "station/ProfileStore.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkTestSupport.h"

using namespace linktest;

namespace {

// Holds only a pointer, so the string a test puts here must live until OnDuplicate has returned.
// The duplicate path and the duplicating test set it just before the call.
const char* g_duplicateName = "Copy";
// Stands in for the user in the name dialog: at BeforeCreate it fills in the name and answers
// IDOK, so no window waits for input. Other dialogs and stages get KVA_MODAL_RUN and go their
// normal way.
INT_PTR AnswerNameDialog(CDialog& dialog, KvaModalStage stage)
{
    auto* name = dynamic_cast<CGetProfileName*>(&dialog);
    if (!name || stage != KvaModalStage::BeforeCreate) return KVA_MODAL_RUN;
    name->m_strName = g_duplicateName;
    return IDOK;
}

// Records the (view, tab) pairs the page asks the shell to select. SetUp clears it, so a test can
// compare the whole list and also notice a selection made twice.
std::vector<std::pair<int, int>>& SelectedTabs()
{
    static std::vector<std::pair<int, int>> tabs;
    return tabs;
}

// Builds an open infrastructure record on the automatic channel. The memset leaves every field not
// set here at zero and also ends the name, of which strncpy copies at most size - 1 characters.
// The SSID is copied without a limit, so it must fit szSsid.
ProfileRecord Open(const std::string& name, const char* ssid = "KvaCafe")
{
    ProfileRecord r;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.szProfileName, name.c_str(), sizeof r.szProfileName - 1);
    std::strcpy(r.szSsid, ssid);
    r.dwFlags = ProfileFlags::Infrastructure;
    r.wChannel = kProfileChannelAuto;
    return r;
}

// Reads the list back from the store, not from the page, once no writer is busy. It does not wait
// for a removal that is still counting down: then it returns the old list, which the tests use to
// show that nothing was written yet.
std::vector<ProfileRecord> Stored()
{
    EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    std::vector<ProfileRecord> records(kMaxProfiles);
    // The buffer has room for a full list; the returned count cuts it to the records really
    // stored.
    records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
    return records;
}

std::vector<std::string> Names(const std::vector<ProfileRecord>& records)
{
    std::vector<std::string> names;
    for (const ProfileRecord& r : records) names.push_back(r.szProfileName);
    return names;
}

// Writes P0 to P(count - 1) straight to the store, past the page, so the page knows them only
// after Reload. For 3 the names are P0, P1 and P2. An empty list goes through its own call with a
// null pointer.
void StoreNumbered(int count)
{
    std::vector<ProfileRecord> records;
    for (int k = 0; k < count; ++k) records.push_back(Open("P" + std::to_string(k)));
    ASSERT_TRUE(count == 0 || WriteProfile(records.data(), count));
    if (count == 0) WriteProfile(nullptr, 0);
}

// Gives each test a page over its own registry folder, INI files and a freshly loaded simulated
// adapter. Message boxes, modal dialogs and tab selection are diverted into recorders, so a test
// runs without a user and can check what the page asked for. These hooks and the clock divisor are
// process-wide, so TearDown must put each one back.
class ProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWin7X64;
        g_nOpMode = kOpModeStation;
        g_bLinkAnyEnabled = 1;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        // Speeds up the program's clock, so that the countdown before a delayed write does not
        // cost its full time. TearDown sets 1 again.
        kva::SetClockDivisor(20);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        // The hooks go in before the page is created, so that a box or dialog raised from then on
        // already meets them.
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousModalHook = KvaSetModalDialogHook(AnswerNameDialog);
        SelectedTabs().clear();
        m_savedServices = g_shellServices;
        g_shellServices.selectSetViewTab = [](int view, int tab) { SelectedTabs().push_back({view, tab}); };
        m_host = std::make_unique<HostWindow>(700, 400);
        m_page = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_page->CreatePage(m_host.get()));
    }
    void TearDown() override
    {
        // The link thread and the profile writer must have ended before the page, the hooks and
        // the registry folder go, since they may still be working with them.
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        // The page may be missing, because TearDown also runs after a failed SetUp, and its window
        // may be gone already, because some tests destroy it themselves.
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        kva::SetClockDivisor(1);
        ResetSharedStateToStart();
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }

    // Makes the page read the store again, as when its tab is opened. The check that the control
    // has as many rows as ProfileList has records matters to the callers, which go on to select
    // records by row number.
    void Reload()
    {
        m_page->OnSetActive();
        ASSERT_EQ(m_page->ProfileList.count, m_page->ListControl().GetItemCount());
    }
    // Leaves exactly one row selected: index -1 addresses all rows, so the first call clears any
    // earlier selection before the second one sets the new row.
    void Select(int row)
    {
        CListCtrl& list = m_page->ListControl();
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    static std::string LastBox() { return RecordedBoxes().empty() ? "<no box>" : RecordedBoxes().back().text; }

    // Members are destroyed in reverse order, so the page goes before its host, and both go before
    // the INI files and the registry folder they were set up over.
    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanProfilePage> m_page;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
    ShellServices m_savedServices;
};

// One way a profile gets into the list; run performs it on a page that has just been reloaded.
struct AddPath {
    const char* label;
    void (*run)(CWLanProfilePage& page, const ProfileRecord& record);
};
// The paths take the new record from different places: two read StagedProfile, two get a pointer,
// and duplicating copies the selected row under the name the dialog hook returns. The duplicate
// therefore carries the SSID of row 0, so the test that walks this table compares names only.
const AddPath kAddPaths[] = {
    {"editor save",
     [](CWLanProfilePage& page, const ProfileRecord& r) {
         page.StagedProfile = r;
         // The editor save takes the record's old entry out before adding the edited one. The
         // newcomer's name is not in the list, so nothing leaves it and a full list is still full
         // when the add comes.
         page.RemoveProfileByName(r.szProfileName);
         page.AddEditedProfile();
     }},
    {"WPS credentials", [](CWLanProfilePage& page, const ProfileRecord& r) { page.AddOrOverwriteProfile(&r); }},
    {"wizard", [](CWLanProfilePage& page, const ProfileRecord& r) { page.AddWizardProfile(&r); }},
    {"skin default profile",
     [](CWLanProfilePage& page, const ProfileRecord& r) {
         page.StagedProfile = r;
         page.AddProfileAndLink(r.szProfileName);
     }},
    {"duplicate",
     [](CWLanProfilePage& page, const ProfileRecord& r) {
         g_duplicateName = r.szProfileName;
         page.ListControl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
         page.OnDuplicate();
     }},
};

} // namespace

// Runs each path against both sides of the limit. With P0 to P99 stored, the add must raise the
// box and leave P99 last. With P0 to P98 stored, the newcomer must land at index 99, right behind
// P98 at index 98, and no box may appear.
TEST_F(ProfilePageTest, FullListRefusesEveryAddingPathAndNinetyNineTakeTheHundredth)
{
    static char name[] = "Newcomer";
    const ProfileRecord newcomer = Open(name);
    for (const AddPath& path : kAddPaths) {
        SCOPED_TRACE(path.label);
        StoreNumbered(kMaxProfiles);
        Reload();
        RecordedBoxes().clear();
        path.run(*m_page, newcomer);
        EXPECT_EQ("Profile full !!", LastBox());
        const std::vector<ProfileRecord> stored = Stored();
        ASSERT_EQ(100u, stored.size());
        EXPECT_EQ("P99", std::string(stored.back().szProfileName));
        // A path may have started a link; it must be over before the store is rewritten for the
        // next round.
        EXPECT_TRUE(linktest::LinkThreadStops());

        StoreNumbered(kMaxProfiles - 1);
        Reload();
        RecordedBoxes().clear();
        path.run(*m_page, newcomer);
        EXPECT_TRUE(RecordedBoxes().empty()) << LastBox();
        const std::vector<ProfileRecord> grown = Stored();
        ASSERT_EQ(100u, grown.size());
        EXPECT_STREQ(name, grown.back().szProfileName);
        EXPECT_STREQ("P98", grown[98].szProfileName);
        EXPECT_TRUE(linktest::LinkThreadStops());
    }
}

// Row numbers shift after the first removal: taking row 1 out of P0 to P3 leaves P0, P2, P3, so
// row 0 is then P0 and the final list is P2, P3. Both removals must reach the store in one write,
// after the count that the second one started again.
TEST_F(ProfilePageTest, RemovalsAreWrittenTogetherAfterTheCountdown)
{
    StoreNumbered(4);
    Reload();
    Select(1);
    m_page->OnRemove();
    EXPECT_EQ(kProfileWriteDelayTicks, ProfileWriteCountdown);
    EXPECT_EQ(4u, Stored().size()) << "nothing written yet";
    // Lets the count run down first, so that a restart shows as a jump back to the full delay and
    // cannot be mistaken for the first removal's count.
    ASSERT_TRUE(PumpUntil([] { return ProfileWriteCountdown < 20; }));
    Select(0);
    m_page->OnRemove();
    EXPECT_EQ(kProfileWriteDelayTicks, ProfileWriteCountdown) << "a second removal starts the count again";
    EXPECT_EQ(4u, Stored().size());
    // The tick after the count reached 0 writes.
    ASSERT_TRUE(PumpUntil([] { return ProfileWriteCountdown == 0; }));
    // Polls the store, because the write only follows the count reaching 0. Until it is done the
    // load still finds the four old records, for which the buffer has room.
    EXPECT_TRUE(PumpUntil([] {
        ProfileRecord records[4];
        return LoadProfileList(records, 4) == 2;
    }));
    EXPECT_EQ((std::vector<std::string>{"P2", "P3"}), Names(Stored()));
}

// A removal whose countdown is still running must not be lost when the page or the program goes.
// Each case removes P2 and then ends the wait in its own way.
TEST_F(ProfilePageTest, PendingRemovalIsWrittenAtOnceByTeardownAndShutDown)
{
    struct Case {
        const char* label;
        void (*finish)(CWLanProfilePage& page);
    } const cases[] = {
        {"page destroyed", [](CWLanProfilePage& page) { page.DestroyWindow(); }},
        {"shut-down", [](CWLanProfilePage&) { WritePendingProfileChange(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The case that destroys the page leaves the object without a window, so the next case
        // creates the window again.
        if (!m_page->m_hWnd) {
            ASSERT_TRUE(m_page->CreatePage(m_host.get()));
        }
        StoreNumbered(3);
        Reload();
        Select(2);
        m_page->OnRemove();
        c.finish(*m_page);
        std::vector<ProfileRecord> records(kMaxProfiles);
        // Loads directly and not through Stored(), which pumps messages and waits for the writer:
        // a write that came late would then pass for one made at once.
        records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
        EXPECT_EQ((std::vector<std::string>{"P0", "P1"}), Names(records)) << "written without waiting";
        // The count must be idle as well, or it would run on and write a second time.
        EXPECT_EQ(kProfileWriteIdle, ProfileWriteCountdown);
    }
}

// Stored() does not wait for a countdown, so finding the list empty here shows that this removal
// skipped the delay. The journal is cleared after the reload, so that the "ANY" in it comes from
// the removal.
TEST_F(ProfilePageTest, RemovingTheLastLinksAnyAndWritesAnEmptyListAtOnce)
{
    StoreNumbered(1);
    Reload();
    SimAir_ClearJournal();
    Select(0);
    m_page->OnRemove();
    EXPECT_TRUE(Stored().empty());
    EXPECT_NE(std::string::npos, JournalText().find("\"ANY\"")) << JournalText();
}

TEST_F(ProfilePageTest, DoubleClickMakesTheOnlyDefaultLinksShowsTabZeroAndWrites)
{
    std::vector<ProfileRecord> records = {Open("Home", "KvaHome"), Open("Cafe", "KvaCafe"), Open("Peer", "KvaPeer")};
    records[0].dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(WriteProfile(records.data(), 3));
    Reload();
    SimAir_ClearJournal();
    Select(1);
    // A plain NMHDR carries no row number, so the page can learn which profile was meant only from
    // the selection made just before.
    NMHDR header = {m_page->ListControl().m_hWnd, IDC_PROFILE_LIST, static_cast<UINT>(NM_DBLCLK)};
    m_page->SendMessage(WM_NOTIFY, IDC_PROFILE_LIST, reinterpret_cast<LPARAM>(&header));
    EXPECT_TRUE(WaitUntil([] { return JournalText("#").find("link to 'KvaCafe' up") != std::string::npos; }))
        << JournalText("#");
    EXPECT_TRUE(linktest::LinkThreadStops());
    const std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ(3u, stored.size());
    // Only index 1 may carry the flag: Home, stored as the default, must have lost it when Cafe
    // got it.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(k == 1, (stored[k].dwFlags & ProfileFlags::Default) != 0) << k;
    EXPECT_EQ((std::vector<std::pair<int, int>>{{kStationSetViewIndex, 0}}), SelectedTabs());
}

// Follows one list through three steps. Saving A takes it out and appends it, giving B, C, A.
// Duplicating row 2, which is now A, appends A2 with the edited SSID. Duplicating B under the
// taken name C must be refused with a box and leave four records.
TEST_F(ProfilePageTest, SavingMovesToTheEndAndDuplicatesAreNotDefault)
{
    std::vector<ProfileRecord> records = {Open("A"), Open("B"), Open("C")};
    records[0].dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(WriteProfile(records.data(), 3));
    Reload();

    // The copy keeps A's Default flag. A2 is therefore made from a default profile, and its
    // missing flag shows that duplicating removes it.
    ProfileRecord edited = records[0];
    std::strcpy(edited.szSsid, "KvaHome");
    m_page->StagedProfile = edited;
    m_page->RemoveProfileByName("A");
    m_page->AddEditedProfile();
    std::vector<ProfileRecord> stored = Stored();
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A"}), Names(stored));
    EXPECT_STREQ("KvaHome", stored[2].szSsid);

    Reload();
    Select(2);
    g_duplicateName = "A2";
    m_page->OnDuplicate();
    stored = Stored();
    ASSERT_EQ((std::vector<std::string>{"B", "C", "A", "A2"}), Names(stored));
    EXPECT_STREQ("KvaHome", stored[3].szSsid);
    EXPECT_TRUE(stored[2].dwFlags & ProfileFlags::Default);
    EXPECT_FALSE(stored[3].dwFlags & ProfileFlags::Default);

    Reload();
    Select(0);
    g_duplicateName = "C";
    RecordedBoxes().clear();
    m_page->OnDuplicate();
    EXPECT_EQ("Profile exist !!", LastBox());
    EXPECT_EQ(4u, Stored().size());
}

namespace {

int g_editorRuns = 0;
// The answers of successive editor runs, in order; the index wraps at 3, so further runs stay
// inside the array.
INT_PTR g_editorResults[3] = {IDOK, IDOK, IDOK};
// Answers the profile editor before its window exists and counts the runs, so a test can tell how
// often the editor was opened.
INT_PTR AnswerEditor(CDialog& dialog, KvaModalStage stage)
{
    if (!dynamic_cast<CNetworkProperty*>(&dialog) || stage != KvaModalStage::BeforeCreate) return KVA_MODAL_RUN;
    return g_editorResults[g_editorRuns++ % 3];
}

} // namespace

// Covers a new name, an existing name refused and an existing name overwritten. The Default flag
// must move with each success: from Home to Cafe, then from Cafe to Old.
TEST_F(ProfilePageTest, EditorRunThatEndsWithOkAddsOrOverwritesMarksLinksAndWrites)
{
    KvaSetModalDialogHook(AnswerEditor);
    std::vector<ProfileRecord> records = {Open("Home", "KvaHome"), Open("Old", "KvaPeer")};
    records[0].dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(WriteProfile(records.data(), 2));
    Reload();

    ProfileRecord cafe = Open("Cafe", "KvaCafe");
    g_editorRuns = 0;
    EXPECT_TRUE(m_page->EditAndAddProfile(&cafe, true));
    EXPECT_TRUE(linktest::LinkThreadStops());
    std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ((std::vector<std::string>{"Home", "Old", "Cafe"}), Names(stored));
    EXPECT_FALSE(stored[0].dwFlags & ProfileFlags::Default);
    EXPECT_TRUE(stored[2].dwFlags & ProfileFlags::Default);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{kStationSetViewIndex, 0}}), SelectedTabs());

    // An existing name: No opens the editor again, a Cancel there ends the run.
    ProfileRecord old = Open("Old", "KvaLab");
    g_editorRuns = 0;
    // The first run ends with OK, the box is answered No, and the second run meets this Cancel.
    // That makes two runs, a false result and an untouched record.
    g_editorResults[1] = IDCANCEL;
    RecordedBoxAnswer() = IDNO;
    RecordedBoxes().clear();
    EXPECT_FALSE(m_page->EditAndAddProfile(&old, true));
    EXPECT_EQ(2, g_editorRuns);
    EXPECT_EQ("Profile exist !! \nDo you want to overwrite it ?", LastBox());
    EXPECT_STREQ("KvaPeer", Stored()[1].szSsid);

    // Counting from 0 again makes the next run take the first answer, OK. The Cancel still in
    // second place is not reached, because Yes accepts the overwrite.
    g_editorRuns = 0;
    RecordedBoxAnswer() = IDYES;
    EXPECT_TRUE(m_page->EditAndAddProfile(&old, true));
    EXPECT_TRUE(linktest::LinkThreadStops());
    stored = Stored();
    ASSERT_EQ((std::vector<std::string>{"Home", "Old", "Cafe"}), Names(stored)) << "overwritten in place";
    EXPECT_STREQ("KvaLab", stored[1].szSsid);
    EXPECT_TRUE(stored[1].dwFlags & ProfileFlags::Default);
    EXPECT_FALSE(stored[2].dwFlags & ProfileFlags::Default);
    // The answers are global and outlive the test, so the changed one is put back.
    g_editorResults[1] = IDOK;
}

namespace {

// A value as an earlier version stored it: the whole record, secrets in the clear.
void PutEarlierValue(const char* name, const ProfileRecord& record, BYTE last)
{
    // The callers pass last as 1 for the final profile of the list and 0 for those before it.
    const std::vector<BYTE> value = EarlierStoredValue(record, last);
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS,
              key.Create(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS));
    ASSERT_EQ(ERROR_SUCCESS, key.SetValue(name, REG_BINARY, value.data(), static_cast<ULONG>(value.size())));
}

// Every value of the profile key.
std::vector<RegistryValue> StoredValues() { return RegistryValues(HKEY_LOCAL_MACHINE, GetProfileStoreKey()); }

// An older line for the same network would match at once, so callers clear the journal before they
// start the link. The quotes in the searched text keep KvaHome from matching KvaHome2.
bool LinkedUp(const char* ssid)
{
    const std::string line = std::string("link to '") + ssid + "' up";
    return WaitUntil([&] { return JournalText("#").find(line) != std::string::npos; });
}

} // namespace

// ---- The choice among several stored profiles of one network ----

namespace {

// What the user does on the choice dialog once it is up, and what it showed.
struct ChoicePlay {
    int selectRow = -1; // -1: selects nothing
    std::vector<UINT> commands; // posted in order (OK, Cancel); the loop handles them in turn
    bool doubleClick = false; // a double-click on the selected row instead
    std::vector<std::string> rows;
    std::vector<int> rowIndexes; // each row's record index (item data)
    std::vector<int> rowImages;
    std::string caption;
};
// Carries the script into the hook and the observations out of it. PlayChoice appends to the row
// lists, so a test must assign a fresh ChoicePlay before each dialog.
ChoicePlay g_choice;

// Acts only at the Running stage, when the list exists and is filled. It first copies what the
// dialog shows, then selects a row, then double-clicks or posts the commands. It returns
// KVA_MODAL_RUN, so the result comes from the dialog's own handling.
INT_PTR PlayChoice(CDialog& dialog, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running || !dynamic_cast<CChooseMatchProfile*>(&dialog)) return KVA_MODAL_RUN;
    HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_CHOOSE_PROFILE_LIST);
    char text[64] = {};
    ::GetWindowTextA(dialog.m_hWnd, text, sizeof text);
    g_choice.caption = text;
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        char name[64] = {};
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        item.iItem = row;
        item.pszText = name;
        item.cchTextMax = sizeof name;
        ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        g_choice.rows.push_back(name);
        g_choice.rowIndexes.push_back(static_cast<int>(item.lParam));
        g_choice.rowImages.push_back(item.iImage);
    }
    if (g_choice.selectRow >= 0) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(g_choice.selectRow),
                       reinterpret_cast<LPARAM>(&state));
    }
    if (g_choice.doubleClick) {
        NMITEMACTIVATE click = {};
        click.hdr.hwndFrom = list;
        click.hdr.idFrom = IDC_CHOOSE_PROFILE_LIST;
        click.hdr.code = NM_DBLCLK;
        click.iItem = g_choice.selectRow;
        dialog.SendMessage(WM_NOTIFY, IDC_CHOOSE_PROFILE_LIST, reinterpret_cast<LPARAM>(&click));
    }
    // Posted and not sent, so the dialog's own loop handles them after this hook has returned.
    // With OK and Cancel queued and no row selected, the Cancel can take effect only if the OK
    // left the dialog open.
    for (UINT command : g_choice.commands) ::PostMessageA(dialog.m_hWnd, WM_COMMAND, command, 0);
    return KVA_MODAL_RUN;
}

// Differs from Open only in the cleared Infrastructure flag, which is what makes the chooser treat
// the profile as ad hoc.
ProfileRecord AdHoc(const std::string& name, const char* ssid)
{
    ProfileRecord r = Open(name, ssid);
    r.dwFlags &= ~ProfileFlags::Infrastructure;
    return r;
}

} // namespace

TEST_F(ProfilePageTest, StoredListWithAGapSurvivesApplyAndQuitAndItsProfilesLinkAfterARestart)
{
    // An earlier version's store: Profile0 A, no Profile1, Profile2 B (default), Profile3 C, keys
    // in the clear.
    const ProfileRecord a = Open("A", "KvaCafe");
    ProfileRecord b = PskRecord("B", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery",
                                kProfileChannelAuto);
    b.dwFlags |= ProfileFlags::Default;
    const ProfileRecord c = WepRecord("C", "KvaLegacy", false, 0, {0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, kProfileChannelAuto);
    // The numbers in the value names skip 1, so a reader that stopped at the first missing value
    // would find A and lose B and C.
    PutEarlierValue("Profile0", a, 0);
    PutEarlierValue("Profile2", b, 0);
    PutEarlierValue("Profile3", c, 1);

    // Start-up, one Apply on B, quit.
    Reload();
    ASSERT_EQ((std::vector<std::string>{"A", "B", "C"}), Names(Stored()));
    SimAir_ClearJournal();
    // Rows follow the list and not the value names: B was stored as Profile2 but is row 1 once the
    // gap is closed.
    Select(1);
    m_page->OnSetDefault();
    EXPECT_TRUE(LinkedUp("KvaHome")) << JournalText("#");
    EXPECT_TRUE(linktest::LinkThreadStops());
    WritePendingProfileChange();
    m_page->DestroyWindow();

    // B and C are still stored, under the list's names, and no value holds a key in the clear.
    const std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ((std::vector<std::string>{"A", "B", "C"}), Names(stored));
    // Compares every byte of the record, so the Default flag and the key material must both have
    // come through the rewrite unchanged.
    EXPECT_EQ(0, std::memcmp(&stored[1], &b, sizeof b)) << "B whole, its key restored";
    EXPECT_EQ(0, std::memcmp(&stored[2], &c, sizeof c)) << "C whole, its key restored";
    // Built with an explicit length, because the binary key may contain a zero byte at which a
    // plain C string would end.
    const std::string pmk(reinterpret_cast<const char*>(b.pmk), sizeof b.pmk);
    const std::string wep("\x1A\x2B\x3C\x4D\x5E");
    for (const RegistryValue& value : StoredValues()) {
        const std::string bytes(value.data.begin(), value.data.end());
        EXPECT_EQ(std::string::npos, bytes.find("correct horse battery")) << value.name;
        EXPECT_EQ(std::string::npos, bytes.find(pmk)) << value.name;
        EXPECT_EQ(std::string::npos, bytes.find(wep)) << value.name;
    }

    // A restart: both link with the keys kept at rest.
    m_page = std::make_unique<CWLanProfilePage>();
    ASSERT_TRUE(m_page->CreatePage(m_host.get()));
    Reload();
    SimAir_ClearJournal();
    Select(2);
    m_page->OnSetDefault();
    EXPECT_TRUE(LinkedUp("KvaLegacy")) << JournalText("#");
    EXPECT_TRUE(linktest::LinkThreadStops());
    // Cleared between the two links, so that each wait sees only the line of its own link.
    SimAir_ClearJournal();
    Select(1);
    m_page->OnSetDefault();
    EXPECT_TRUE(LinkedUp("KvaHome")) << JournalText("#");
}

// For KvaHome, records 0 and 3 are infrastructure and record 2 is ad hoc. Record 4 belongs to
// KvaHome2, so a comparison by prefix would wrongly list it. Choosing row 1 among the
// infrastructure rows must give record index 3, not 1.
TEST(ChooseMatchProfile, ListsTheProfilesOfTheNetworkAndItsKindAndHandsBackTheChosenRecordOrNothingOnCancel)
{
    EnsureCommonControls();
    HostWindow host;
    const std::vector<ProfileRecord> records = {Open("Home", "KvaHome"), Open("Cafe", "KvaCafe"),
                                                AdHoc("Home ad hoc", "KvaHome"), Open("Home 2", "KvaHome"),
                                                Open("Longer", "KvaHome2")};
    struct Case {
        const char* what;
        bool infrastructure;
        int selectRow;
        bool doubleClick;
        std::vector<UINT> commands;
        INT_PTR result;
        // An index into records, not a row of the dialog; -1 where nothing is chosen.
        int chosen;
        std::vector<std::string> rows;
    } const cases[] = {
        {"OK on the second row", true, 1, false, {IDOK}, IDOK, 3, {"Home", "Home 2"}},
        {"double-click on the first row", true, 0, true, {}, IDOK, 0, {"Home", "Home 2"}},
        {"ad hoc profiles only", false, 0, false, {IDOK}, IDOK, 2, {"Home ad hoc"}},
        {"Cancel after a choice", true, 1, false, {IDCANCEL}, IDCANCEL, -1, {"Home", "Home 2"}},
        {"OK without a row stays open", true, -1, false, {IDOK, IDCANCEL}, IDCANCEL, -1, {"Home", "Home 2"}},
    };
    // This test has no fixture to restore the hook, so it keeps the previous one and puts it back
    // at the end.
    KvaModalDialogHook previous = KvaSetModalDialogHook(PlayChoice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_choice = ChoicePlay();
        g_choice.selectRow = c.selectRow;
        g_choice.doubleClick = c.doubleClick;
        g_choice.commands = c.commands;
        CChooseMatchProfile dialog(nullptr, records.data(), static_cast<int>(records.size()), "KvaHome",
                                   c.infrastructure, &host);
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ("Choose Profile", g_choice.caption);
        EXPECT_EQ(c.rows, g_choice.rows);
        if (c.result == IDOK)
            EXPECT_EQ(c.chosen, dialog.GetSelected());
        else
            EXPECT_EQ(-1, dialog.GetSelected()) << "nothing chosen";
        // Each row carries its record's index and the image of its kind (1 infrastructure).
        for (size_t row = 0; row < g_choice.rows.size(); ++row) {
            // The item data leads from a row back to its record, so a row that shows the right
            // name but carries another record's index is caught.
            const ProfileRecord& record = records[static_cast<size_t>(g_choice.rowIndexes[row])];
            EXPECT_EQ(c.rows[row], record.szProfileName);
            EXPECT_EQ(c.infrastructure ? 1 : 0, g_choice.rowImages[row]);
        }
    }
    KvaSetModalDialogHook(previous);
}

// The chooser's row 1 is record 2, because Peer lies between the two matches. Taking the row
// number for a record index would link Peer, which is also the default beforehand, so the flag has
// to move from index 1 to index 2.
TEST_F(ProfilePageTest, JoiningANetworkOfSeveralProfilesLinksAndMakesDefaultTheOneChosen)
{
    // Two stored profiles match the chosen open network; another network's sits between them.
    std::vector<ProfileRecord> records = {Open("Cafe first"), Open("Peer", "KvaPeer"), Open("Cafe second")};
    records[1].dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(WriteProfile(records.data(), 3));
    Reload();
    const SiteSurveyRecord savedSurvey = SelectedSurveyRecord;
    SelectedSurveyRecord = SiteSurveyRecord{};
    SelectedSurveyRecord.bssType = 1;
    std::strcpy(SelectedSurveyRecord.ssid, "KvaCafe");
    // Fills the link buffer with a name no stored profile has, so that finding "Cafe second" there
    // later proves that the join wrote it.
    ProfileRecord sentinel = Open("sentinel", "KvaNowhere");
    WriteLinkBuffer(sentinel);
    SimAir_ClearJournal();

    // The user picks the second of the two rows the chooser lists.
    g_choice = ChoicePlay();
    g_choice.selectRow = 1;
    g_choice.commands = {IDOK};
    KvaModalDialogHook previous = KvaSetModalDialogHook(PlayChoice);
    m_page->JoinMatchingProfile("KvaCafe", true);
    KvaSetModalDialogHook(previous);
    SelectedSurveyRecord = savedSurvey;

    EXPECT_EQ((std::vector<std::string>{"Cafe first", "Cafe second"}), g_choice.rows) << "the chooser was shown";
    EXPECT_STREQ("Cafe second", ReadLinkBuffer().szProfileName) << "the chosen profile is the one linked";
    EXPECT_TRUE(LinkedUp("KvaCafe")) << JournalText("#");
    EXPECT_TRUE(linktest::LinkThreadStops());
    const std::vector<ProfileRecord> stored = Stored();
    ASSERT_EQ(3u, stored.size());
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(k == 2, (stored[k].dwFlags & ProfileFlags::Default) != 0) << k;
}

// The list is read again only after a write has ended; the reader wakes when it ends, not at its
// next look (a look every 500 ms held the first start's window thread that long behind a write
// of a few milliseconds).
namespace {
HANDLE g_writeMayGo = nullptr;
DWORD g_readerThread = 0;
bool g_readerWaited = false;
ULONGLONG g_readerBeganWaiting = 0;
// Takes the place of the writer's registry call and holds it until the event is set. The event is
// manual-reset, so once set it lets all later values through without waiting. The limit of 5
// seconds keeps the writer from hanging if the reader never waits.
LONG HeldSetter(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
    ::WaitForSingleObject(g_writeMayGo, 5000);
    return ::RegSetValueExA(key, name, 0, type, data, size);
}
// Lets the writer go at the moment the reader starts to wait, so the write cannot end before there
// is a wait to measure. Sleeps of other threads, sleeps under 500 ms and any after the first are
// ignored.
void ReleaseWriteWhenTheReaderWaits(DWORD ms)
{
    if (::GetCurrentThreadId() != g_readerThread || ms < 500 || g_readerWaited) return;
    g_readerWaited = true;
    // Taken before the event is set, so the measured time covers the rest of the write as well as
    // the waking.
    g_readerBeganWaiting = kva::ClockNow();
    ::SetEvent(g_writeMayGo);
}
} // namespace

TEST_F(ProfilePageTest, AReloadWaitingForTheWriterGoesOnWhenTheWriteEnds)
{
    kva::SetClockDivisor(1); // real time: the wait is measured against the writer's own pace
    g_writeMayGo = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_readerThread = ::GetCurrentThreadId();
    g_readerWaited = false;
    const ProfileValueSetter previousSetter = SetProfileValueSetter(HeldSetter);
    const kva::ClockSleepHook previousHook = kva::SetClockSleepHook(ReleaseWriteWhenTheReaderWaits);

    m_page->StagedProfile = Open("Held");
    m_page->AddEditedProfile(); // the writer starts and holds at its first value
    // Without a writer that is still held, the reload would have nothing to wait for and the
    // timing below would mean nothing.
    ASSERT_TRUE(ProfileWriterBusy);
    m_page->FillProfileEntries(true);
    const ULONGLONG returned = kva::ClockNow();

    // The hooks are taken out and the event is set before the next assertion, because a failing
    // ASSERT leaves the test at once and would skip them.
    kva::SetClockSleepHook(previousHook);
    SetProfileValueSetter(previousSetter);
    ::SetEvent(g_writeMayGo); // whatever happened, the writer goes on
    ASSERT_TRUE(g_readerWaited) << "the reload did not wait for the writer";
    // A reader that slept through its whole 500 ms look would return 500 ms or more after it
    // began. One woken by the end of the write needs only the write's own few milliseconds.
    EXPECT_LT(returned - g_readerBeganWaiting, 500u) << "the reload waited for its next look, not the write";
    // Stored() also waits for the writer to end, so the event is no longer in use when its handle
    // is closed.
    EXPECT_EQ(std::vector<std::string>{"Held"}, Names(Stored()));
    ::CloseHandle(g_writeMayGo);
    g_writeMayGo = nullptr;
}
