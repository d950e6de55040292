// The skin's site survey page and profile list page as a user works them: the skinned main
// window with its station pages over the classic survey page, profile page and profile editor,
// on the simulated adapter's default scenario.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/QuickListCellInfo.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "skinui/KavloPageSiteSurveyDlg.h"
#include "skinui/tests/TabCaptionCheck.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"

#include "SkinPageFixture.h"

namespace {

// The name under which Connect on the survey page stores its profile. The store holds it, while
// the profile list leaves it out, so tests look for it with StoredIndex.
constexpr const char* kHiddenName = "SbsyTuveexjDeci_93525817";
// The stored name of the profile added at a first start. The list shows that profile as "Default",
// so ListRow and StoredIndex need different names for it.
constexpr const char* kPlaceholderName = "IbavnskVammciyIroa_6207240";

// Works the survey and profile list pages with selections, notifications and clicks, then compares
// three views of the result: the page's rows, the text in its information pane and the profiles in
// the store. Row numbers hold just until the next sort, refresh or scan, so tests look them up by
// name shortly before use.
class SkinLists : public skinpagetest::SkinPageTest {
protected:
    void SetUp() override
    {
        // Has to be cleared before the base set-up opens the main window: with the flag set,
        // opening it with an empty store adds the placeholder profile and links it, and the tests
        // would not start from an empty list.
        g_bCheckDefaultProfile = 0;
        SkinPageTest::SetUp();
        g_LangTable.IDS_DELCURRENTPROF = "Delete the profile in use?";
    }
    void TearDown() override
    {
        SkinPageTest::TearDown();
        // Some tests set the flag themselves, and as a global it would carry over into the next
        // test.
        g_bCheckDefaultProfile = 0;
    }

    // Sends the page a notification as if it came from its list, control 1000. SendMessage returns
    // after the page has handled it, so the result can be checked at once. The item is given as
    // -1, so a page that reacts to a click has to go by the list's selection; the column matters
    // for header clicks.
    static void Notify(CWnd* page, UINT code, int column = -1)
    {
        NMLISTVIEW note = {};
        note.hdr.hwndFrom = ::GetDlgItem(page->m_hWnd, 1000);
        note.hdr.idFrom = 1000;
        note.hdr.code = code;
        note.iItem = -1;
        note.iSubItem = column;
        page->SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&note));
    }
    // Asks the page how to draw one cell. The fields start with marks, so a field that comes back
    // as "sentinel", 0x123456 or 0x654321 was left alone by the page.
    static CQuickListCellInfo Cell(CWnd* page, int item, int column)
    {
        CQuickListCellInfo cell;
        cell.m_nItem = item;
        cell.m_nSubItem = column;
        cell.m_strText = "sentinel";
        cell.m_crBack = 0x123456;
        cell.m_crSelBackNoFocus = 0x654321;
        cell.m_bNoSelection = false;
        page->SendMessage(QLM_GETCELLINFO, 0, reinterpret_cast<LPARAM>(&cell));
        return cell;
    }
    // A row of -1 addresses all items at once and takes their selection away. The lookups below
    // also give -1 for a missing name, so an unchecked result would clear the selection without
    // any error.
    static void Select(CImageQuickList& list, int row)
    {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = row >= 0 ? LVIS_SELECTED : 0;
        list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row >= 0 ? row : -1), reinterpret_cast<LPARAM>(&state));
    }

    CKavloPageSiteSurveyDlg& Survey() const { return *m_main->m_pSiteSurveyPage; }
    CKavloPageProfileDlg& List() const { return *m_main->m_pProfilePage; }
    void OpenSurveyAndWait()
    {
        m_main->OnSiteSurvey();
        ASSERT_EQ(&Survey(), VisiblePage());
        // Two waits are needed: the first for the rows to be shown, the second for the scan to be
        // reported idle. Connect does nothing while a scan runs, so a click between the two could
        // be ignored.
        ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
        ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
    }
    // Gives the first row with this network name, or -1. Several access points may share a name,
    // and sorting changes which row comes first.
    int SurveyRow(const char* ssid) const
    {
        for (size_t i = 0; i < Survey().m_rows.size(); ++i)
            if (Survey().m_rows[i].ssid == ssid) return static_cast<int>(i);
        return -1;
    }
    // Searches the names as the page shows them, whereas StoredIndex below searches the names in
    // the store.
    int ListRow(const char* name) const
    {
        for (size_t i = 0; i < List().m_rows.size(); ++i)
            if (List().m_rows[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int StoredIndex(const char* name) const
    {
        return FindProfile(m_profiles->ProfileList.records, m_profiles->ProfileList.count, name);
    }
    // Adds a profile by way of the classic page: stage the record, add it, wait for the writer,
    // refresh the list. The record starts as zeros, so fields not set here stay 0. The names are
    // copied without a length check and have to fit the record.
    void Store(const char* name, const char* ssid, bool adHoc, int channel, uint32_t security = 0)
    {
        ProfileRecord record = {};
        std::strcpy(record.szProfileName, name);
        std::strcpy(record.szSsid, ssid);
        record.dwFlags = (adHoc ? 0 : ProfileFlags::Infrastructure) | security;
        record.wChannel = static_cast<uint16_t>(channel);
        m_profiles->StagedProfile = record;
        m_profiles->AddEditedProfile();
        // The refresh below comes after the writer has finished, so the next call does not meet a
        // write still running.
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        m_profiles->OnSetActive();
    }
    // Polls the adapter until it reports this network or the wait ends. A network name has at most
    // 32 bytes, so the zeroed buffer of 40 leaves room for the terminator.
    static bool LinkedTo(const char* ssid)
    {
        return PumpUntil([ssid] {
            char current[40] = {};
            return ZX_GetSSID(current) && std::string(current) == ssid;
        });
    }
};

} // namespace

TEST_F(SkinLists, ShowingTheSurveyGivesASearchingRowThenTheSurveyRowsInTheirOrder)
{
    m_main->OnSiteSurvey();
    ASSERT_EQ(&Survey(), VisiblePage());
    // Checked before any message is pumped: the searching row has to be there when OnSiteSurvey
    // returns, ahead of the scan's result.
    ASSERT_EQ(1u, Survey().m_rows.size());
    EXPECT_EQ(0, Survey().m_bSurveyDone);
    EXPECT_EQ(1, Survey().m_list.GetItemCount());
    for (int column = 0; column < 4; ++column) {
        const CQuickListCellInfo cell = Cell(&Survey(), 0, column);
        EXPECT_TRUE(cell.m_bNoSelection) << column;
        // The page empties the text of the icon column, writes "Searching" into the next one and
        // leaves the other two untouched, so their mark comes back.
        const char* expected = column == 0 ? "" : column == 1 ? "Searching" : "sentinel";
        EXPECT_EQ(std::string(expected), cell.m_strText.GetString()) << column;
    }
    ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
    // With several networks in the list, the comparison below tests their order and not just their
    // presence.
    ASSERT_GT(g_NetworkListEntries.size(), 3u);
    ASSERT_EQ(g_NetworkListEntries.size(), Survey().m_rows.size());
    for (size_t i = 0; i < g_NetworkListEntries.size(); ++i)
        EXPECT_EQ(std::string(g_NetworkListEntries[i].ssid), Survey().m_rows[i].ssid.GetString()) << i;
    EXPECT_EQ(static_cast<int>(Survey().m_rows.size()), Survey().m_list.GetItemCount());
    const int home = SurveyRow("KvaHome");
    ASSERT_GE(home, 0);
    EXPECT_EQ(std::string("KvaHome"), Cell(&Survey(), home, 1).m_strText.GetString());
    EXPECT_EQ(std::string("6"), Cell(&Survey(), home, 2).m_strText.GetString());
    // The signal depends on the scan, so the expected text is built from the row's own number and
    // the percent sign.
    EXPECT_EQ(std::to_string(Survey().m_rows[home].signal) + "%", Cell(&Survey(), home, 3).m_strText.GetString());
}

TEST_F(SkinLists, WhileALinkRunsTheSearchingRowStaysUntilALaterRescan)
{
    OpenSurveyAndWait();
    // Set by hand to look like a running link; no link thread is started.
    g_bLinkThreadBusy = 1;
    Click(&Survey(), 1001);
    // The click is refused a scan, yet it still replaces the rows with the single searching row
    // and leaves the survey marked as not done.
    EXPECT_TRUE(IsIdle(ScanIdleEvent)) << "no survey started";
    PumpMessages();
    EXPECT_EQ(0, Survey().m_bSurveyDone);
    ASSERT_EQ(1u, Survey().m_rows.size());
    g_bLinkThreadBusy = 0;
    // The end of the link does not start a scan by itself; it takes another Rescan to replace the
    // searching row.
    Click(&Survey(), 1001);
    ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
    EXPECT_GT(Survey().m_rows.size(), 1u);
}

// Replaces the surveyed rows with three made-up ones and clicks the headers. The direction is kept
// in one flag for all columns: a click sorts by the flag's present value and then flips it for the
// next click.
TEST_F(SkinLists, HeaderClicksSortColumnsOneToThreeAndFlipTheDirection)
{
    OpenSurveyAndWait();
    std::vector<NetworkListEntry> rows(3);
    const char* ssids[] = {"b", "a", "c"};
    // By number the channels 1, 6 and 11 give the order c, a, b. Compared as text, "11" would come
    // before "6" and the order would be c, b, a, so the first case tells the two apart.
    const char* channels[] = {"11", "6", "1"};
    const int signals[] = {50, 90, 10};
    for (int i = 0; i < 3; ++i) {
        rows[i].ssid = ssids[i];
        rows[i].channelText = channels[i];
        rows[i].signal = signals[i];
    }
    // Joins the network names from top to bottom, so an order can be written as a short text such
    // as "cab".
    auto order = [this] {
        std::string text;
        for (const NetworkListEntry& row : Survey().m_rows) text += row.ssid.GetString();
        return text;
    };
    // The cases form a chain: each ascendingBefore is the ascendingAfter of the case above it.
    // They cannot be reordered or taken out one by one. In the second case the flag is 0, so
    // channels run 11, 6, 1 and give "bac".
    const struct {
        int column;
        int ascendingBefore;
        const char* expected;
        int ascendingAfter;
    } cases[] = {
        {2, 1, "cab", 0}, // channel 1, 6, 11: by number
        {2, 0, "bac", 1}, {0, 1, "bac", 1}, // the icon column neither sorts nor flips
        {3, 1, "cba", 0}, {3, 0, "abc", 1}, {1, 1, "abc", 0}, {1, 0, "cba", 1},
    };
    Survey().m_rows = rows;
    Survey().m_bSortAscending = 1;
    for (const auto& c : cases) {
        if (c.column == 2 && c.ascendingBefore == 1) Survey().m_rows = rows;
        EXPECT_EQ(c.ascendingBefore, Survey().m_bSortAscending);
        Notify(&Survey(), LVN_COLUMNCLICK, c.column);
        EXPECT_EQ(c.expected, order()) << "column " << c.column;
        EXPECT_EQ(c.ascendingAfter, Survey().m_bSortAscending);
    }
}

TEST_F(SkinLists, TheConnectedRowIsTintedInAllFourColumns)
{
    OpenSurveyAndWait();
    ASSERT_GE(Survey().m_rows.size(), 2u);
    // Marks the connected row by hand, so the result does not depend on a link.
    Survey().m_rows[0].current = 0;
    Survey().m_rows[1].current = 1;
    for (int column = 0; column < 4; ++column) {
        // The mark from Cell comes back, so the page sets no background for a row that is not
        // connected.
        EXPECT_EQ(0x123456u, Cell(&Survey(), 0, column).m_crBack) << column;
        // A COLORREF keeps red in its lowest byte, so this value is red 0xEA, green 0xF5 and blue
        // 0xF7.
        EXPECT_EQ(0xF7F5EAu, Cell(&Survey(), 1, column).m_crBack) << column;
        // Read from the row that is not connected: a selected row keeps the normal highlight
        // colour when the list loses the focus, tinted or not.
        EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Cell(&Survey(), 0, column).m_crSelBackNoFocus) << column;
        EXPECT_FALSE(Cell(&Survey(), 1, column).m_bNoSelection) << column;
    }
}

TEST_F(SkinLists, SiteInformationFollowsTheSelectionAndShowsTheRescanTime)
{
    OpenSurveyAndWait();
    struct tm local = {};
    // Years count from 1900 and months from 0, so this is 1 July 2009. The -1 for summer time
    // below lets the runtime decide whether it applies on that date.
    local.tm_year = 2009 - 1900;
    local.tm_mon = 6;
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    // The time is built from local time, so the text expected below is the same in every time
    // zone.
    Survey().m_tSurveyTime = _mktime64(&local);
    const int cafe = SurveyRow("KvaCafe");
    ASSERT_GE(cafe, 0);
    Select(Survey().m_list, cafe);
    Notify(&Survey(), NM_CLICK);
    EXPECT_EQ("Infrastructure", Item(&Survey(), 1008));
    EXPECT_EQ("11", Item(&Survey(), 1009));
    EXPECT_EQ("Disable", Item(&Survey(), 1010));
    EXPECT_EQ("00:24:01:AA:30:03", Item(&Survey(), 1011));
    // The parts are shown without leading zeros: 9 hours, 5 minutes and 7 seconds give "9:5:7".
    EXPECT_EQ("9:5:7", Item(&Survey(), 1012));

    // A selection moved without a click (by the program here, the keys alike) is followed too.
    Select(Survey().m_list, SurveyRow("KvaHome"));
    // No click is sent here; the change of selection alone has to refresh the pane.
    EXPECT_EQ("6", Item(&Survey(), 1009));
    // A click on no row empties it; Rescan empties it too.
    Notify(&Survey(), NM_CLICK);
    // The notification names no item, but the row is still selected, so its values stay. The pane
    // is emptied once the selection is gone as well.
    EXPECT_EQ("6", Item(&Survey(), 1009));
    EXPECT_EQ("WPA2-PSK", Item(&Survey(), 1010));
    Select(Survey().m_list, -1);
    Notify(&Survey(), NM_CLICK);
    for (int id = 1008; id <= 1012; ++id) EXPECT_EQ("", Item(&Survey(), id)) << id;
    Select(Survey().m_list, cafe);
    Notify(&Survey(), NM_CLICK);
    // Makes sure that there is something to empty, since otherwise the checks after Rescan would
    // prove nothing.
    ASSERT_NE("", Item(&Survey(), 1009));
    // The survey time was set to 2009 above, so a value from this moment or later shows that
    // Rescan stored a new one.
    const int64_t before = _time64(nullptr);
    Click(&Survey(), 1001);
    for (int id = 1008; id <= 1012; ++id) EXPECT_EQ("", Item(&Survey(), id)) << id;
    EXPECT_GE(Survey().m_tSurveyTime, before);
}

// Connects to an infrastructure network and then to an ad hoc one. Neither is secured, so no
// question and no wizard step comes between the click and the link.
TEST_F(SkinLists, ConnectOnAnOpenNetworkStoresAndLinksTheHiddenProfileWithoutAsking)
{
    for (const char* ssid : {"KvaCafe", "KvaPeer"}) {
        OpenSurveyAndWait();
        const int row = SurveyRow(ssid);
        ASSERT_GE(row, 0) << ssid;
        Select(Survey().m_list, row);
        Click(&Survey(), 1002);
        EXPECT_TRUE(RecordedBoxes().empty()) << ssid;
        const int stored = StoredIndex(kHiddenName);
        ASSERT_GE(stored, 0) << ssid;
        // In the second round the same stored name has to hold the second network.
        EXPECT_STREQ(ssid, m_profiles->ProfileList.records[stored].szSsid);
        EXPECT_EQ(m_main->m_pLinkInfoPage, VisiblePage());
        EXPECT_TRUE(LinkedTo(ssid)) << ssid;
        // Refreshes the rows first, so that the hidden profile is missing from a current list and
        // not from an old one.
        m_profiles->OnSetActive();
        EXPECT_LT(ListRow(kHiddenName), 0) << "the profile list never shows it";
    }
    // Counts by name through the whole store; FindProfile gives one index and would not reveal a
    // second copy.
    int hidden = 0;
    for (int i = 0; i < m_profiles->ProfileList.count; ++i)
        if (std::string(m_profiles->ProfileList.records[i].szProfileName) == kHiddenName) ++hidden;
    EXPECT_EQ(1, hidden) << "the second Connect replaced the first profile";
}

TEST_F(SkinLists, ConnectOnASecuredNetworkOpensTheSecurityTypeStepInAddMode)
{
    OpenSurveyAndWait();
    const int row = SurveyRow("KvaHome");
    ASSERT_GE(row, 0);
    // The row's BSSID is in no record: the first record of its SSID is used.
    std::memset(Survey().m_rows[row].bssid, 0x77, 6);
    // Cleared beforehand, so that the 1 found below has to come from Connect.
    List().m_bAddMode = 0;
    Select(Survey().m_list, row);
    Click(&Survey(), 1002);
    EXPECT_EQ(m_main->m_pSecurityTypePage, VisiblePage());
    EXPECT_EQ(m_main->m_hbmWizard, m_main->GetBackground());
    EXPECT_EQ(1, List().m_bAddMode);
    EXPECT_EQ("KvaHome", Text(m_editor->m_SsidEdit.m_hWnd));
    // Connect fills in both the network and the hidden profile name, so the user goes straight to
    // the type step without passing the profile step.
    EXPECT_EQ(kHiddenName, Text(m_editor->m_NameEdit.m_hWnd));
    // The one entry is the survey page, so Back from the type step returns there. PopHistory takes
    // it off and has to come after the depth check.
    ASSERT_EQ(1u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(&Survey(), g_pTabSerial->PopHistory());
    // Nothing is stored yet; Connect has merely prepared the editor for the wizard.
    EXPECT_LT(StoredIndex(kHiddenName), 0);
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(SkinLists, ConnectOnAnAdHocCellWithWpaSecuritySaysNoAdHocProfileHoldsItAndStoresNothing)
{
    OpenSurveyAndWait();
    const int row = SurveyRow("KvaPeer");
    ASSERT_GE(row, 0);
    // The cell as a WPA2-PSK ad hoc network reports itself.
    Survey().m_rows[row].authText = g_pSecurityNames[6];
    // Changes the texts of the surveyed row and leaves the simulated cell alone; Connect judges
    // the network by these texts.
    Survey().m_rows[row].cipherText = g_pSecurityNames[11];
    // Compared with the count at the end, so a profile stored under some other name would be
    // noticed as well.
    const int profiles = m_profiles->ProfileList.count;
    Select(Survey().m_list, row);
    Click(&Survey(), 1002);
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("no ad hoc profile holds WPA", RecordedBoxes()[0].text);
    EXPECT_EQ(&Survey(), VisiblePage()) << "no wizard step opens";
    EXPECT_LT(StoredIndex(kHiddenName), 0);
    EXPECT_EQ(profiles, m_profiles->ProfileList.count);
}

TEST_F(SkinLists, TheTabCaptionsFollowTheWizardEnteredFromTheSurveyAndBack)
{
    // The chosen tab's caption is white, the others grey: the wizard's background draws the
    // profile tab as the chosen one.
    const auto chosenTab = [this] { return tabcaptions::ChosenTabs(*m_main); };
    const int exitButton = 1003, backButton = 1001;
    // Both ways out of the type step have to restore the survey page, its background and its
    // chosen tab, because the wizard was entered from there.
    for (int leave : {exitButton, backButton}) {
        OpenSurveyAndWait();
        EXPECT_EQ("survey", chosenTab());
        const int row = SurveyRow("KvaHome");
        ASSERT_GE(row, 0);
        Select(Survey().m_list, row);
        Click(&Survey(), 1002);
        ASSERT_EQ(m_main->m_pSecurityTypePage, VisiblePage());
        ASSERT_EQ(m_main->m_hbmWizard, m_main->GetBackground());
        EXPECT_EQ("profile", chosenTab());
        Click(m_main->m_pSecurityTypePage, leave);
        ASSERT_EQ(&Survey(), VisiblePage()) << leave;
        EXPECT_EQ(m_main->m_hbmSiteSurvey, m_main->GetBackground()) << leave;
        EXPECT_EQ("survey", chosenTab()) << leave;
    }
}

TEST_F(SkinLists, ConnectDoesNothingWhileScanning)
{
    OpenSurveyAndWait();
    const int cafe = SurveyRow("KvaCafe");
    ASSERT_GE(cafe, 0);
    ::SetWindowTextA(m_editor->m_NameEdit.m_hWnd, "untouched");
    // The result is shown but another page's scan runs (the idle event is held reset).
    Select(Survey().m_list, cafe);
    // Reset by hand to look like a scan started elsewhere, while this page still shows its
    // finished result.
    ScanIdleEvent.ResetEvent();
    Click(&Survey(), 1002);
    // Has to be set again before the Rescan below, which needs the scanner idle to start a scan of
    // its own.
    ScanIdleEvent.SetEvent();
    // A Rescan shows the searching row; Connect on it while its scan runs.
    Click(&Survey(), 1001);
    // Row 0 is now the searching row, which stands for no network.
    Select(Survey().m_list, 0);
    Click(&Survey(), 1002);
    EXPECT_EQ(&Survey(), VisiblePage());
    // Connect writes the profile name into this box when it acts, so the old text proves that both
    // clicks were ignored. The checks stand at the end and cover the two cases together.
    EXPECT_EQ("untouched", Text(m_editor->m_NameEdit.m_hWnd));
    EXPECT_LT(StoredIndex(kHiddenName), 0);
    EXPECT_TRUE(RecordedBoxes().empty());
}

// The flag allows one check for an empty store. Opening the window uses it up, so the placeholder
// does not return after the user has deleted it.
TEST_F(SkinLists, FirstStartWithoutProfilesAddsThePlaceholderOnceAndLinksIt)
{
    // The fixture opened its window with the flag at 0, so the window is opened again here with
    // the flag set.
    g_bCheckDefaultProfile = 1;
    OpenMain();
    ASSERT_EQ(1u, List().m_rows.size());
    // The list shows friendly texts in place of the stored name and network; the store is searched
    // by the stored name below.
    EXPECT_EQ(std::string("Default"), List().m_rows[0].name.GetString());
    EXPECT_EQ(std::string("Any"), List().m_rows[0].ssid.GetString());
    // The placeholder has been made the default profile, so its row is tinted in all three
    // columns.
    for (int column = 0; column < 3; ++column) EXPECT_EQ(0xF7F5EAu, Cell(&List(), 0, column).m_crBack) << column;
    EXPECT_GE(StoredIndex(kPlaceholderName), 0);
    EXPECT_EQ(StoredIndex(kPlaceholderName), m_profiles->FindDefaultProfileIndex());
    EXPECT_EQ(0, g_bCheckDefaultProfile);
    ASSERT_TRUE(PumpUntil([] { return !g_bLinkThreadBusy; }));

    // Deleted (the default asks first), then a mode switch rebuilds the pages: not added again.
    m_main->OnProfile(); // the tab refreshes the classic list
    Select(List().m_list, 0);
    Click(&List(), 1009);
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("Delete the profile in use?", RecordedBoxes()[0].text);
    EXPECT_LT(StoredIndex(kPlaceholderName), 0);
    // Both background jobs have to end before the window is built anew, so that the new pages read
    // a settled store.
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy; }));
    OpenMain();
    EXPECT_TRUE(List().m_rows.empty());
    EXPECT_LT(StoredIndex(kPlaceholderName), 0);
}

TEST_F(SkinLists, DeleteAsksOnlyForTheDefaultProfileAndCancelKeepsIt)
{
    Store("Office", "KvaOffice", false, 0);
    Store("Peers", "KvaPeer", true, 11);
    // Linking a profile by name also makes it the default, which is the kind of row the delete
    // question is for.
    m_profiles->LinkProfileByName("Office");
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy; }));
    m_profiles->OnSetActive();
    ASSERT_EQ(kProfileRowDefault, List().m_rows[ListRow("Office")].kind);

    // The answer stays in force for the rest of the test. If deleting "Peers" asked as well,
    // Cancel would keep it and the later check would fail.
    RecordedBoxAnswer() = IDCANCEL;
    Select(List().m_list, ListRow("Office"));
    Click(&List(), 1009);
    EXPECT_EQ(1u, RecordedBoxes().size());
    EXPECT_GE(StoredIndex("Office"), 0);

    RecordedBoxes().clear();
    Select(List().m_list, ListRow("Peers"));
    // Fills the information pane with this profile first, so the empty text at the end shows that
    // the deletion cleared it.
    Notify(&List(), NM_CLICK);
    Click(&List(), 1009);
    EXPECT_TRUE(RecordedBoxes().empty());
    EXPECT_LT(StoredIndex("Peers"), 0);
    EXPECT_GE(StoredIndex("Office"), 0);
    EXPECT_EQ("", Item(&List(), 1002)) << "the deleted profile's information goes with its row";
}

TEST_F(SkinLists, ProfileInformationShowsAutoForInfrastructureAndTheChannelForAdHoc)
{
    Store("Office", "KvaOffice", false, 0);
    Store("Peers", "KvaPeer", true, 11);
    // An ad hoc cell keyed by a pass phrase (the editor's ad hoc "WPA2-Personal"): WPA-None.
    const uint32_t wpaNone =
        ProfileFlags::Privacy |
        SetProfileFlagField(
            SetProfileFlagField(0, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift, ProfileAuthMode::Wpa2Psk),
            ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    // The stored mode is WPA2 pre-shared key with AES, but the record lacks the infrastructure
    // flag, and so the pane has to say "WPA-None".
    Store("Cell", "KvaCell", true, 6, wpaNone);
    // The channel goes by the network type: the infrastructure profile shows "Auto", while the ad
    // hoc ones show their stored 11 and 6.
    const struct {
        const char* name;
        const char *ssid, *type, *channel, *security;
    } cases[] = {{"Office", "KvaOffice", "Infrastructure", "Auto", "Disable"},
                 {"Peers", "KvaPeer", "Ad-Hoc", "11", "Disable"},
                 {"Cell", "KvaCell", "Ad-Hoc", "6", "WPA-None"}};
    for (const auto& c : cases) {
        Select(List().m_list, ListRow(c.name));
        Notify(&List(), NM_CLICK);
        EXPECT_EQ(c.ssid, Item(&List(), 1002));
        EXPECT_EQ(c.security, Item(&List(), 1004)) << c.name;
        EXPECT_EQ(c.channel, Item(&List(), 1008));
        // This field is "Auto" for all three profiles, whatever their type.
        EXPECT_EQ("Auto", Item(&List(), 1011));
        EXPECT_EQ(c.type, Item(&List(), 1006));
    }
}

TEST_F(SkinLists, ProfileInformationFollowsARowChosenWithTheKeysAndNamesWhatEditOpens)
{
    Store("Office", "KvaOffice", false, 0);
    Store("Peers", "KvaPeer", true, 11);
    Store("Cafe", "KvaCafe", false, 0);
    m_main->OnProfile();
    const int last = static_cast<int>(List().m_rows.size()) - 1;
    ASSERT_EQ(2, last);
    const struct {
        // With three rows the keys lead to 0, 1, 2 and back to 1, so the selection changes at
        // every step and each refresh can be seen.
        UINT key;
        int row;
    } steps[] = {{VK_HOME, 0}, {VK_DOWN, 1}, {VK_END, last}, {VK_UP, last - 1}};
    for (const auto& step : steps) {
        // Sends the key to the list itself and no notification by hand, so the pane has to follow
        // from the list's own messages.
        List().m_list.SendMessage(WM_KEYDOWN, step.key, 1);
        List().m_list.SendMessage(WM_KEYUP, step.key, 1);
        ASSERT_EQ(step.row, List().m_list.GetNextItem(-1, LVNI_SELECTED)) << "key " << step.key;
        // The expected texts come from the row at that position, so the test does not depend on
        // how the list sorts its profiles.
        const ProfileListEntry& row = List().m_rows[static_cast<size_t>(step.row)];
        EXPECT_EQ(row.ssid.GetString(), Item(&List(), 1002)) << "key " << step.key;
        EXPECT_EQ(row.infrastructure ? "Infrastructure" : "Ad-Hoc", Item(&List(), 1006)) << "key " << step.key;
    }
    // Kept before Edit changes the page, to compare with the network that the editor then holds.
    const std::string shown = Item(&List(), 1002);
    Click(&List(), 1016);
    EXPECT_EQ(m_main->m_pProfileCtrlPage, VisiblePage());
    EXPECT_EQ(shown, Text(m_editor->m_SsidEdit.m_hWnd)) << "Edit opens the profile the pane names";
}

TEST_F(SkinLists, ApplyAfterSortingLinksTheRowTheUserSelected)
{
    Store("Zed", "KvaCafe", false, 0);
    Store("Alpha", "KvaPeer", true, 11);
    Store("Mid", "KvaOffice", false, 0);
    // Afterwards "Zed" is row 0, "Mid" row 1 and "Alpha" row 2, which differs from the order in
    // which they were stored.
    Notify(&List(), LVN_COLUMNCLICK, 2); // by SSID: KvaCafe, KvaOffice, KvaPeer
    ASSERT_EQ(0, ListRow("Zed"));
    ASSERT_EQ(2, ListRow("Alpha"));
    Select(List().m_list, 0);
    Click(&List(), 1015);
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy; }));
    // Compares by name on purpose: a row's place after sorting says nothing about the profile's
    // place in the store.
    EXPECT_EQ(StoredIndex("Zed"), m_profiles->FindDefaultProfileIndex());
    EXPECT_EQ(m_main->m_pLinkInfoPage, VisiblePage());
}

TEST_F(SkinLists, ApplyOnAProfileNoLongerListedDoesNothing)
{
    Store("Office", "KvaOffice", false, 0);
    // Rows the store no longer holds: after the refresh there is no such name and no such row.
    List().m_rows.resize(3);
    List().m_rows[2].name = "Gone";
    List().m_rows[2].ssid = "KvaGone";
    List().RefreshList();
    Select(List().m_list, 2);
    Click(&List(), 1015);
    // No default profile was set: -1 means that none is marked.
    EXPECT_EQ(-1, m_profiles->FindDefaultProfileIndex());
    EXPECT_FALSE(IsLinkThreadRunning());
    // Back to the one real row, which shows that the refresh did take place.
    EXPECT_EQ(1u, List().m_rows.size());
}

TEST_F(SkinLists, EditOnThePlaceholderDoesNothingAndApplyLinksItToAMatchingNetwork)
{
    g_bCheckDefaultProfile = 1;
    OpenMain();
    // Opening the window adds the placeholder and starts a link; both jobs have to end before the
    // list is worked.
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy; }));
    m_main->OnProfile();
    Select(List().m_list, 0);
    ASSERT_TRUE(List().IsDefaultProfileSelected());
    Click(&List(), 1016);
    EXPECT_EQ(&List(), VisiblePage());
    // Edit leaves no trace: the page stays and no way back is recorded.
    EXPECT_EQ(0u, g_pTabSerial->HistoryDepth());

    Store("Office", "KvaOffice", false, 0);
    // Makes "Office" the default, so that the placeholder has to win the place back through Apply.
    m_profiles->LinkProfileByName("Office");
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy; }));
    m_profiles->OnSetActive();
    Select(List().m_list, ListRow("Default"));
    Click(&List(), 1015);
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy && !g_bLinkThreadBusy; }));
    EXPECT_EQ(StoredIndex(kPlaceholderName), m_profiles->FindDefaultProfileIndex());
}

TEST_F(SkinLists, EditOfAStoredProfileEntersTheWizardInEditMode)
{
    Store("Office", "KvaOffice", false, 0);
    // Starts from the opposite mode, so the 0 below has to come from Edit.
    List().m_bAddMode = 1;
    Select(List().m_list, ListRow("Office"));
    Click(&List(), 1016);
    EXPECT_EQ(m_main->m_pProfileCtrlPage, VisiblePage());
    EXPECT_EQ(0, List().m_bAddMode);
    EXPECT_EQ("Office", Text(m_editor->m_NameEdit.m_hWnd));
    ASSERT_EQ(1u, g_pTabSerial->HistoryDepth());
    // The entry is the profile list, so Back from the profile step returns there.
    EXPECT_EQ(&List(), g_pTabSerial->PopHistory());
}

TEST_F(SkinLists, FirstStartWithAStoredProfileAddsNoPlaceholder)
{
    Store("Office", "KvaOffice", false, 0);
    // Set after the profile is stored and before the window opens, since opening is when the store
    // is checked.
    g_bCheckDefaultProfile = 1;
    OpenMain();
    // The check counts as done even when it adds nothing, so a store emptied later gets no
    // placeholder either.
    EXPECT_EQ(0, g_bCheckDefaultProfile);
    ASSERT_EQ(1u, List().m_rows.size()) << "the rows were there at set-up";
    EXPECT_EQ(std::string("Office"), List().m_rows[0].name.GetString());
    EXPECT_LT(StoredIndex(kPlaceholderName), 0);
}
