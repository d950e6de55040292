// The skin's profile and security wizard as a user walks it: the skinned main window with its
// station pages, driving the classic profile editor, profile page and site survey page on the
// simulated adapter's default scenario.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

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
#include "skinkit/WindowPlacement.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"

#include "SkinPageFixture.h"

namespace {

// Walks the wizard from the profile list by sending button clicks to the skinned pages, then
// checks the visible page, the history depth, the background, the message boxes, the classic
// editor behind the pages and the stored profiles. The step's texts live in its own boxes until
// Next copies them to m_editor, and a save goes from the editor into m_profiles. The history in
// g_pTabSerial is shared by the pages, so a test that loops has to leave it empty before it calls
// Add() again. Scans, profile writes and linking finish while messages are pumped, so their
// results are read after a PumpUntil.
class ProfileWizard : public skinpagetest::SkinPageTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use m_main and m_profiles.
        // The texts are fixed here so that tests can compare message boxes with literal strings.
        SkinPageTest::SetUp();
        g_LangTable.IDS_INPUTPROFILENAME = "Enter a profile name";
        g_LangTable.IDS_PROFILEEXISTED = "That profile exists";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        m_profiles->OnSetActive();
        m_main->OnProfile();
        // Cleared last, so that a journal read in a test holds no calls from opening the pages.
        SimAir_ClearJournal();
    }
    // Sets the text directly, as no typing would: a length limit on the box does not apply. On the
    // profile step 1018 is the name and 1009 the SSID.
    static void SetItem(CWnd* page, int id, const char* text) { ::SetDlgItemTextA(page->m_hWnd, id, text); }
    std::string EditorChoice(const CComboBox& combo) const { return SelectedComboText(combo).GetString(); }
    CKavloPageProfileCtrlDlg& Step() const { return *m_main->m_pProfileCtrlPage; }
    // Clicks Add on the list page, which must be the place the user is at. A failed ASSERT here
    // ends just this helper, not the calling test.
    void Add()
    {
        Click(m_main->m_pProfilePage, 1014);
        ASSERT_EQ(m_main->m_pProfileCtrlPage, VisiblePage());
    }
    // Until the survey is done the step's list holds a single searching row, so RowOf() for a
    // network gives -1. Call this before SelectRow().
    void WaitForScan() const
    {
        ASSERT_TRUE(PumpUntil([this] { return Step().m_bSurveyDone == 1; }));
    }
    // Gives the first row with exactly this SSID, or -1 when no row has it. The index is valid
    // until the rows are filled again.
    int RowOf(const char* ssid) const
    {
        for (size_t i = 0; i < Step().m_rows.size(); ++i)
            if (Step().m_rows[i].ssid == ssid) return static_cast<int>(i);
        return -1;
    }
    // Marks the row and then clicks Select (1015), which takes the network over into the step and
    // the editor. An SSID that is not listed fails before anything is clicked.
    void SelectRow(const char* ssid)
    {
        const int row = RowOf(ssid);
        ASSERT_GE(row, 0) << ssid;
        Step().m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        Click(&Step(), 1015);
    }
    // Asserts first that the kind is offered, because SetCurSel(-1) would quietly clear the
    // choice. Setting the selection from code sends no change notification, so the choice takes
    // effect when Next (1002) is clicked.
    void ChooseType(const char* kind)
    {
        CKavloPageSecurityTypeDlg& type = *m_main->m_pSecurityTypePage;
        ASSERT_GE(type.m_cmbType.FindStringExact(-1, kind), 0) << kind;
        type.m_cmbType.SetCurSel(type.m_cmbType.FindStringExact(-1, kind));
    }
    // The result indexes ProfileList.records and is also used as the row in the list control; the
    // tests take a negative value as not stored. Look it up again after a store, as positions may
    // have changed.
    int StoredIndex(const char* name) const
    {
        return FindProfile(m_profiles->ProfileList.records, m_profiles->ProfileList.count, name);
    }
    // Stores a profile as the editor's OK does.
    void Store(const char* name, const char* ssid, bool adHoc)
    {
        // Zeroed so that fields not set below are 0 and both texts are terminated. The copies are
        // unchecked, so name and ssid must fit their arrays.
        ProfileRecord record = {};
        std::strcpy(record.szProfileName, name);
        std::strcpy(record.szSsid, ssid);
        // Ad hoc has no flag of its own: it is the absence of Infrastructure.
        record.dwFlags = adHoc ? 0 : ProfileFlags::Infrastructure;
        record.wChannel = 6;
        // AddEditedProfile() takes no argument and works from the staged record, so staging has to
        // come first.
        m_profiles->StagedProfile = record;
        m_profiles->AddEditedProfile();
        // The write goes on after the call returns; without this wait a test could look for the
        // profile while the writer is still busy.
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    }
};

} // namespace

// Checks the step before and after its scan: what it shows must hold while the survey is still
// running, so nothing may pump until the end before those lines are read.
TEST_F(ProfileWizard, AddOpensAnEmptyInfrastructureStepWithASearchingRowAndLimitedBoxes)
{
    Add();
    EXPECT_EQ(1u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(m_main->m_hbmProfile, m_main->GetBackground());
    EXPECT_EQ(1, m_main->m_pProfilePage->m_bAddMode);
    EXPECT_EQ("", Item(&Step(), 1018));
    EXPECT_EQ("", Item(&Step(), 1009));
    EXPECT_EQ(BST_CHECKED, Step().m_radioInfra.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, Step().m_radioAdHoc.GetCheck());
    ASSERT_EQ(1u, Step().m_rows.size());
    EXPECT_EQ(0, Step().m_bSurveyDone);
    // The list asks its parent for cell contents by message, so the test sends the same request
    // for row 0, column 1. The sentinel shows that the handler really wrote a text rather than
    // leaving the cell alone.
    CQuickListCellInfo cell;
    cell.m_nItem = 0;
    cell.m_nSubItem = 1;
    cell.m_strText = "sentinel";
    Step().SendMessage(QLM_GETCELLINFO, 0, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ("Searching", std::string(cell.m_strText.GetString()));
    EXPECT_TRUE(cell.m_bNoSelection);

    // What a user can type: 36 characters of name, 32 of SSID.
    for (int id : {1018, 1009}) {
        HWND box = ::GetDlgItem(Step().m_hWnd, id);
        // An edit control applies its length limit to typed characters and not to text set by a
        // program, hence WM_CHAR. Of 40 characters sent, the name box keeps 36 and the SSID box
        // 32.
        for (int i = 0; i < 40; ++i) ::SendMessageA(box, WM_CHAR, 'k', 0);
        EXPECT_EQ(id == 1018 ? 36u : 32u, Text(box).size()) << id;
    }
    WaitForScan();
    EXPECT_GE(RowOf("KvaHome"), 0);
}

// Follows the depth through the whole walk: 1 after Add, 2 on the security type, back to 1, then 2
// on the wireless setting, 3 on the security type, 2 and 1 by Back, 2 by Next and 0 by Exit. A
// forward step adds one entry and Back removes one.
TEST_F(ProfileWizard, HistoryAndBackgroundFollowEachStep)
{
    Add();
    SetItem(&Step(), 1018, "Home");
    SetItem(&Step(), 1009, "KvaHome");
    Click(&Step(), 1012);
    EXPECT_EQ(m_main->m_pSecurityTypePage, VisiblePage());
    EXPECT_EQ(2u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(m_main->m_hbmWizard, m_main->GetBackground());
    // Next has copied the step's texts into the classic editor, which the later steps work on.
    EXPECT_EQ("Home", Text(m_editor->m_NameEdit.m_hWnd));
    EXPECT_EQ("KvaHome", Text(m_editor->m_SsidEdit.m_hWnd));
    Click(m_main->m_pSecurityTypePage, 1001); // Back to the profile step on the list's background
    EXPECT_EQ(m_main->m_pProfileCtrlPage, VisiblePage());
    EXPECT_EQ(1u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(m_main->m_hbmProfile, m_main->GetBackground());

    // SetCheck changes one button and does not clear the other of the pair, so both are set.
    Step().m_radioInfra.SetCheck(BST_UNCHECKED);
    Step().m_radioAdHoc.SetCheck(BST_CHECKED);
    Click(&Step(), 1012);
    CKavloPageWirelessSettingDlg& wireless = *m_main->m_pWirelessSettingPage;
    EXPECT_EQ(&wireless, VisiblePage());
    EXPECT_EQ(2u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(BST_CHECKED, m_editor->m_AdHocCheck.GetCheck());
    // The step's channel list must match the editor's entry for entry, because the choice is
    // carried over by index: index 3 chosen here is index 3 in the editor after Next.
    ASSERT_EQ(m_editor->m_ChannelCombo.GetCount(), wireless.m_cmbChannel.GetCount());
    ASSERT_GT(wireless.m_cmbChannel.GetCount(), 3);
    EXPECT_EQ(m_editor->m_ChannelCombo.GetCurSel(), wireless.m_cmbChannel.GetCurSel());
    EXPECT_FALSE(HasVisibleStyle(&wireless.m_cmbMode));
    wireless.m_cmbChannel.SetCurSel(3);
    Click(&wireless, 1008);
    EXPECT_EQ(3, m_editor->m_ChannelCombo.GetCurSel());
    EXPECT_EQ(m_main->m_pSecurityTypePage, VisiblePage());
    EXPECT_EQ(3u, g_pTabSerial->HistoryDepth());
    Click(m_main->m_pSecurityTypePage, 1001); // Back to the wireless-setting step: background stays
    EXPECT_EQ(&wireless, VisiblePage());
    EXPECT_EQ(m_main->m_hbmWizard, m_main->GetBackground());
    Click(&wireless, 1007);
    EXPECT_EQ(&Step(), VisiblePage());
    EXPECT_EQ(1u, g_pTabSerial->HistoryDepth());
    // Back from the wireless setting leaves the wizard background in place, while Back from the
    // security type above restored the list's background on the same step.
    EXPECT_EQ(m_main->m_hbmWizard, m_main->GetBackground());
    Click(&Step(), 1012);
    Click(&wireless, 1009); // Exit
    // Exit drops the whole history at once, from 2 to 0, and shows the list without asking
    // anything.
    EXPECT_EQ(0u, g_pTabSerial->HistoryDepth());
    EXPECT_EQ(m_main->m_pProfilePage, VisiblePage());
    EXPECT_EQ(m_main->m_hbmProfile, m_main->GetBackground());
    EXPECT_TRUE(BoxTexts().empty());
}

// Runs Next on the profile step for a table of inputs. A refusal must show one box, keep the page
// and the history, and leave the editor as it was; a pass must add one history entry and fill the
// editor.
TEST_F(ProfileWizard, TheProfileStepRefusesMissingTextsAndListedNamesInAddModeOnly)
{
    Store("Office", "KvaOffice", false);
    ASSERT_GE(StoredIndex("Office"), 0);
    const struct {
        int addMode;
        const char *name, *ssid;
        bool adHoc;
        // The same listed name "Office" is refused with addMode 1 and passes with addMode 0, since
        // an edited profile is itself in the list. "office" passes in add mode beside the stored
        // "Office", here on the ad hoc path. A missing SSID is refused for both network types.
        const char* box; // null: passes
    } cases[] = {
        {1, "", "KvaHome", false, "Enter a profile name"}, {1, "Office", "KvaOffice", false, "That profile exists"},
        {0, "Office", "KvaOffice", false, nullptr},        {1, "New", "", false, "Enter an SSID"},
        {1, "New", "", true, "Enter an SSID"},             {1, "office", "KvaOffice", true, nullptr},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.name) + "/" + c.ssid + " add " + std::to_string(c.addMode);
        Add();
        // Set after Add(), which itself puts the page in add mode and would overwrite an earlier
        // value.
        m_main->m_pProfilePage->m_bAddMode = c.addMode;
        SetItem(&Step(), 1018, c.name);
        SetItem(&Step(), 1009, c.ssid);
        Step().m_radioInfra.SetCheck(c.adHoc ? BST_UNCHECKED : BST_CHECKED);
        Step().m_radioAdHoc.SetCheck(c.adHoc ? BST_CHECKED : BST_UNCHECKED);
        // A marker in the editor's name box: if it is still there after a refusal, Next checked
        // the texts before copying them.
        SetItem(m_editor.get(), 11055, "untouched");
        RecordedBoxes().clear();
        Click(&Step(), 1012);
        if (c.box) {
            EXPECT_EQ(std::vector<std::string>{c.box}, BoxTexts()) << name;
            EXPECT_EQ(&Step(), VisiblePage()) << name;
            EXPECT_EQ(1u, g_pTabSerial->HistoryDepth()) << name;
            EXPECT_EQ("untouched", Text(m_editor->m_NameEdit.m_hWnd)) << name;
        } else {
            EXPECT_TRUE(BoxTexts().empty()) << name;
            EXPECT_EQ(2u, g_pTabSerial->HistoryDepth()) << name;
            EXPECT_EQ(c.name, Text(m_editor->m_NameEdit.m_hWnd)) << name;
        }
        // Rounds end at depth 1 or 2, so the history is emptied for the next Add() to start from 0
        // again.
        g_pTabSerial->ClearHistory();
        m_main->OnProfile();
    }
}

// OnEdit() works on the selected row of the classic list, so the row is selected first and the
// editor filled before the wizard opens on it. The false passed to EnterProfileWizard leaves the
// page in edit mode, as the last check shows.
TEST_F(ProfileWizard, EditOfAStoredAdHocProfileShowsItsNameSsidAndType)
{
    Store("Peers", "KvaPeer", true);
    const int index = StoredIndex("Peers");
    ASSERT_GE(index, 0);
    m_profiles->ListControl().SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
    m_profiles->OnEdit();
    EnterProfileWizard(false);
    ASSERT_EQ(&Step(), VisiblePage());
    EXPECT_EQ("Peers", Item(&Step(), 1018));
    EXPECT_EQ("KvaPeer", Item(&Step(), 1009));
    EXPECT_EQ(BST_CHECKED, Step().m_radioAdHoc.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, Step().m_radioInfra.GetCheck());
    EXPECT_EQ(0, m_main->m_pProfilePage->m_bAddMode);
}

// Takes an ad hoc profile through the whole wizard and compares the chosen channel at three
// places: the wireless setting, the summary and the stored record.
TEST_F(ProfileWizard, AClickOnAdHocLeadsThroughTheChannelStepToAStoredAdHocProfile)
{
    Add();
    SetItem(&Step(), 1018, "Peers");
    SetItem(&Step(), 1009, "KvaPeer");
    // A user's click on the radio itself, not a state set by hand.
    Step().m_radioAdHoc.SendMessage(BM_CLICK);
    // A real click has to set this button and clear the other one; the Next below then goes to the
    // channel step instead of straight to the security type.
    EXPECT_EQ(BST_CHECKED, Step().m_radioAdHoc.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, Step().m_radioInfra.GetCheck());
    Click(&Step(), 1012);
    CKavloPageWirelessSettingDlg& wireless = *m_main->m_pWirelessSettingPage;
    ASSERT_EQ(&wireless, VisiblePage());
    ASSERT_GT(wireless.m_cmbChannel.GetCount(), 3);
    wireless.m_cmbChannel.SetCurSel(3);
    // Kept as text because the summary shows text; the stored record is compared with its number
    // further down.
    const std::string channel = EditorChoice(wireless.m_cmbChannel);
    Click(&wireless, 1008);
    CKavloPageSecurityTypeDlg& type = *m_main->m_pSecurityTypePage;
    ASSERT_EQ(&type, VisiblePage());
    ASSERT_EQ(2, type.m_cmbType.GetCount()) << "an ad hoc network offers no WPA kinds";
    EXPECT_GE(type.m_cmbType.FindStringExact(-1, "Disable"), 0);
    EXPECT_GE(type.m_cmbType.FindStringExact(-1, "WEP"), 0);
    ChooseType("Disable");
    Click(&type, 1002);
    CKavloPageSecurityConfirmDlg& summary = *m_main->m_pSecurityConfirmPage;
    ASSERT_EQ(&summary, VisiblePage());
    EXPECT_EQ(std::string(g_LangTable.IDS_VAL_ADHOC.GetString()), Item(&summary, 1005));
    EXPECT_EQ(channel, Item(&summary, 1008));
    Click(&summary, 1014);
    // If the save was refused, the boxes printed here give the editor's reason.
    ASSERT_EQ(m_main->m_pSecuritySetOKPage, VisiblePage()) << ::testing::PrintToString(BoxTexts());
    Click(m_main->m_pSecuritySetOKPage, 1001);
    const int stored = StoredIndex("Peers");
    ASSERT_GE(stored, 0);
    const ProfileRecord& record = m_profiles->ProfileList.records[stored];
    EXPECT_EQ(0u, record.dwFlags & ProfileFlags::Infrastructure) << "stored as an ad hoc profile";
    EXPECT_EQ(std::stoi(channel), record.wChannel) << channel;
    EXPECT_STREQ("KvaPeer", record.szSsid);
}

// Selects an infrastructure network and then an ad hoc one, so the second pass has to undo what
// the first set: the radio pair flips and WPA2-PSK gives way to Open System. The typed name must
// survive both.
TEST_F(ProfileWizard, SelectTakesOverSsidTypeAndSecurityButNotTheName)
{
    Add();
    WaitForScan();
    SetItem(&Step(), 1018, "Mine");
    SelectRow("KvaHome");
    EXPECT_EQ("KvaHome", Item(&Step(), 1009));
    EXPECT_EQ("KvaHome", Text(m_editor->m_SsidEdit.m_hWnd));
    EXPECT_EQ(BST_CHECKED, Step().m_radioInfra.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, m_editor->m_AdHocCheck.GetCheck());
    EXPECT_EQ("WPA2-PSK", EditorChoice(m_editor->m_AuthCombo));
    EXPECT_EQ("AES", EditorChoice(m_editor->m_EncryptionCombo));
    EXPECT_EQ("Mine", Item(&Step(), 1018));

    SelectRow("KvaPeer");
    EXPECT_EQ("KvaPeer", Text(m_editor->m_SsidEdit.m_hWnd));
    EXPECT_EQ(BST_CHECKED, Step().m_radioAdHoc.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, Step().m_radioInfra.GetCheck());
    EXPECT_EQ(BST_CHECKED, m_editor->m_AdHocCheck.GetCheck());
    EXPECT_EQ("Open System", EditorChoice(m_editor->m_AuthCombo));
    EXPECT_EQ("Mine", Item(&Step(), 1018));
}

// The editor holds an authentication that the ad hoc type list does not offer. The page then falls
// back to Disable, and Next writes that back to the editor as Open System with encryption
// Disabled.
TEST_F(ProfileWizard, AnAdHocWpa2PersonalEditorOpensOnDisableAndNextMakesItOpen)
{
    Add();
    SetItem(&Step(), 1018, "Peers");
    SetItem(&Step(), 1009, "KvaPeer");
    Step().m_radioInfra.SetCheck(BST_UNCHECKED);
    Step().m_radioAdHoc.SetCheck(BST_CHECKED);
    Click(&Step(), 1012);
    SelectComboItemBySz(&m_editor->m_AuthCombo, "WPA2-Personal");
    ASSERT_EQ("WPA2-Personal", EditorChoice(m_editor->m_AuthCombo));
    // Called by hand because selecting an entry from code does not notify the editor, and its
    // dependent boxes would keep their old state.
    m_editor->OnSelchangeAuthentication();
    Click(m_main->m_pWirelessSettingPage, 1008);
    CKavloPageSecurityTypeDlg& type = *m_main->m_pSecurityTypePage;
    ASSERT_EQ(&type, VisiblePage());
    EXPECT_EQ(2, type.m_cmbType.GetCount());
    EXPECT_EQ("Disable", EditorChoice(type.m_cmbType));
    Click(&type, 1002);
    EXPECT_EQ("Open System", EditorChoice(m_editor->m_AuthCombo));
    EXPECT_EQ("Disabled", EditorChoice(m_editor->m_EncryptionCombo));
    EXPECT_EQ(m_main->m_pSecurityConfirmPage, VisiblePage());
    // Add, the wireless setting, the security type and the summary have each added one entry.
    EXPECT_EQ(4u, g_pTabSerial->HistoryDepth());

    // Disable on a profile that already is open still runs both handlers of the editor.
    Click(m_main->m_pSecurityConfirmPage, 1013);
    ASSERT_EQ(&type, VisiblePage());
    // Both boxes are enabled on purpose. The authentication is already Open System, so finding
    // them disabled after Next proves that the editor's handlers ran although the choice did not
    // change.
    m_editor->m_EapCombo.EnableWindow(TRUE);
    m_editor->m_KeyIndexCombo.EnableWindow(TRUE);
    Click(&type, 1002);
    EXPECT_FALSE(m_editor->m_EapCombo.IsWindowEnabled());
    EXPECT_FALSE(m_editor->m_KeyIndexCombo.IsWindowEnabled());
}

// Next on the security type page adds a history entry even when the chosen EAP type has no page to
// go to. Two clicks therefore raise the depth by 2 with the same page showing at the end, and a
// type that has a page still leads there afterwards.
TEST_F(ProfileWizard, InEditModeAnEapTypeWithoutAStepStaysAndEachNextPushesAgain)
{
    Add();
    // Add() has switched add mode on; this turns the walk into an edit without a stored profile.
    m_main->m_pProfilePage->m_bAddMode = 0;
    SetItem(&Step(), 1018, "Corp");
    SetItem(&Step(), 1009, "KvaCorp");
    Click(&Step(), 1012);
    CKavloPageSecurityTypeDlg& type = *m_main->m_pSecurityTypePage;
    ChooseType("802.1X");
    const size_t before = g_pTabSerial->HistoryDepth();
    Click(&type, 1002);
    EXPECT_EQ("WEP 802.1x", EditorChoice(m_editor->m_AuthCombo));
    m_editor->m_EapCombo.SetCurSel(0); // GTC
    Click(&type, 1002);
    EXPECT_EQ(&type, VisiblePage());
    EXPECT_EQ(before + 2, g_pTabSerial->HistoryDepth());
    m_editor->m_EapCombo.SetCurSel(4); // PEAP
    Click(&type, 1002);
    EXPECT_EQ(m_main->m_pSecurityPeapPage, VisiblePage());
}

// Goes through the save twice, first leaving the done step by its plain button (1001) and then by
// Activate Now (1000). Both must leave exactly one stored record; only the second makes the
// profile the default and links it.
TEST_F(ProfileWizard, SaveFromTheProfileListStoresTheProfileBeforeTheDoneStepSaysSo)
{
    for (bool now : {false, true}) {
        const char* name = now ? "Cafe" : "Later";
        Add();
        SetItem(&Step(), 1018, name);
        SetItem(&Step(), 1009, "KvaCafe");
        Click(&Step(), 1012);
        ChooseType("Disable");
        Click(m_main->m_pSecurityTypePage, 1002);
        CKavloPageSecurityConfirmDlg& summary = *m_main->m_pSecurityConfirmPage;
        ASSERT_EQ(&summary, VisiblePage());
        EXPECT_EQ("KvaCafe", Item(&summary, 1002));
        EXPECT_EQ("Infrastructure", Item(&summary, 1005));
        EXPECT_EQ("Auto", Item(&summary, 1008));
        EXPECT_EQ("Disable", Item(&summary, 1011));
        Click(&summary, 1014);
        CKavloPageSecuritySetOKDlg& done = *m_main->m_pSecuritySetOKPage;
        ASSERT_EQ(&done, VisiblePage());
        // The save empties the history, so there is no way back into the finished wizard.
        EXPECT_EQ(0u, g_pTabSerial->HistoryDepth());
        EXPECT_GE(StoredIndex(name), 0) << "stored before the done step says it was";
        EXPECT_EQ("Activate Now", Item(&done, 1000));
        Click(&done, now ? 1000 : 1001);
        ASSERT_GE(StoredIndex(name), 0);
        // Counts the records of this name, because StoredIndex() would not reveal a second copy
        // stored by the click on the done step.
        int records = 0;
        for (int i = 0; i < m_profiles->ProfileList.count; ++i)
            records += std::string(m_profiles->ProfileList.records[i].szProfileName) == name ? 1 : 0;
        EXPECT_EQ(1, records) << "stored once";
        if (!now) {
            EXPECT_EQ(m_main->m_pProfilePage, VisiblePage());
            EXPECT_EQ(m_main->m_hbmProfile, m_main->GetBackground());
            continue;
        }
        EXPECT_EQ(m_main->m_pLinkInfoPage, VisiblePage());
        EXPECT_EQ(StoredIndex("Cafe"), m_profiles->FindDefaultProfileIndex());
        // Linking goes on after the click returns, so the driver is asked repeatedly until it
        // reports the SSID. The buffer is zeroed and longer than the 32 characters an SSID can
        // have, which keeps the text terminated.
        ASSERT_TRUE(PumpUntil([] {
            char ssid[40] = {};
            return ZX_GetSSID(ssid) && std::string(ssid) == "KvaCafe";
        }));
    }
}

// The save is refused by the editor, not by the wizard's own checks, so the walk has to reach the
// summary with an SSID that the profile step lets through. Both ways into the wizard must then
// behave alike.
TEST_F(ProfileWizard, ARefusedSaveStaysOnTheSummaryWithTheReasonAndStoresNothing)
{
    Store("Cafe", "KvaCafe", false);
    for (bool fromSurvey : {false, true}) {
        SCOPED_TRACE(fromSurvey ? "from the site survey" : "from the profile list");
        Add();
        // In edit mode the listed name "Cafe" passes the profile step; in add mode it would be
        // refused there and the summary would not be reached.
        m_main->m_pProfilePage->m_bAddMode = 0;
        SetItem(&Step(), 1018, "Cafe");
        SetItem(&Step(), 1009, "Caf\xE9"); // not ASCII: the editor refuses it
        Click(&Step(), 1012);
        ChooseType("Disable");
        Click(m_main->m_pSecurityTypePage, 1002);
        CKavloPageSecurityConfirmDlg& summary = *m_main->m_pSecurityConfirmPage;
        ASSERT_EQ(&summary, VisiblePage());
        // Rebuilds the history as a walk that began at the site survey: that page at the bottom
        // and the security type above it. The depth is then 2, against 3 when coming from the
        // profile list.
        if (fromSurvey) {
            g_pTabSerial->ClearHistory();
            g_pTabSerial->PushHistory(m_main->m_pSiteSurveyPage);
            g_pTabSerial->PushHistory(m_main->m_pSecurityTypePage);
        }
        const size_t depth = g_pTabSerial->HistoryDepth();
        // Boxes and journal are emptied right before the save, so the single box and the absence
        // of link calls belong to this click.
        RecordedBoxes().clear();
        SimAir_ClearJournal();
        Click(&summary, 1014);
        EXPECT_EQ(1u, RecordedBoxes().size()) << "the editor said why";
        EXPECT_EQ(&summary, VisiblePage()) << "no word of success";
        EXPECT_EQ(depth, g_pTabSerial->HistoryDepth()) << "Back and Exit still lead where they did";
        const int stored = StoredIndex("Cafe");
        ASSERT_GE(stored, 0);
        EXPECT_STREQ("KvaCafe", m_profiles->ProfileList.records[stored].szSsid) << "the stored profile is kept";
        EXPECT_FALSE(IsLinkThreadRunning());
        // Reads back the calls of ZX_SetSSID alone; an empty text means no SSID was handed to the
        // driver.
        char journal[4096] = {};
        SimAir_ReadJournal("ZX_SetSSID", journal, sizeof journal);
        EXPECT_EQ("", std::string(journal));
        g_pTabSerial->ClearHistory();
        m_main->OnProfile();
    }
}

// Each round fills in a name and an SSID, clicks Exit and checks whether the question came up and
// whether the button shows afterwards. Exit must lead back to the list with an empty history in
// every case.
TEST_F(ProfileWizard, ExitWithTheUnlockTextsOffersTheDebugButton)
{
    const struct {
        const char* config; // [UI Config] lines
        const char *name, *ssid;
        int answer;
        bool asked, shown;
    } cases[] = {
        {"", "quokfel", "804917", IDYES, true, true},
        {"", "quokfel", "804917", IDNO, true, false},
        {"", "quokfel", "80491", IDYES, false, false},
        {"DebugButtonName=lab\nDebugButtonSsid=77\n", "quokfel", "804917", IDYES, false, false},
        {"DebugButtonName=lab\nDebugButtonSsid=77\n", "lab", "77", IDYES, true, true},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.config) + c.name + "/" + c.ssid;
        m_ini.WriteUiConfig(std::string("[UI Config]\n") + c.config);
        // Hidden again for each round, or a button shown by an earlier case would pass for the
        // result of this one.
        m_main->m_btnMore.ShowWindow(SW_HIDE);
        Add();
        SetItem(&Step(), 1018, c.name);
        SetItem(&Step(), 1009, c.ssid);
        RecordedBoxes().clear();
        // The answer must be in place before the click, because the box is opened and answered
        // while Click() runs. Answering IDNO leaves the button hidden although the texts matched.
        RecordedBoxAnswer() = c.answer;
        Click(&Step(), 1013);
        EXPECT_EQ(c.asked ? std::vector<std::string>{"Open Debug Button?"} : std::vector<std::string>{}, BoxTexts())
            << name;
        EXPECT_EQ(c.shown, HasVisibleStyle(&m_main->m_btnMore)) << name;
        EXPECT_EQ(m_main->m_pProfilePage, VisiblePage()) << name;
        EXPECT_EQ(0u, g_pTabSerial->HistoryDepth()) << name;
    }
}
