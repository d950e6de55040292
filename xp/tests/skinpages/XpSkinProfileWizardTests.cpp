// The XP edition's profile wizard as a user meets it: a click on the Ad-Hoc radio, the Save that
// stores before the done step says so, the text boxes against what the record keeps, and the tab
// captions of the wizard entered from the site survey.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/ProfileWizardFlow.h"
#include "skinui/tests/TabCaptionCheck.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanProfilePage.h"

#include "XpSkinPageFixture.h"
#include "shell/tests/WizardTextBoxes.h"

namespace {

// Walks the profile wizard in the skinned main window by clicking its controls and compares what
// the steps show with what the classic profile page has stored. SetUp leaves each test at the
// profile list; AddWith opens the profile step from there and fills in its two texts, and
// ChooseType picks an entry on the type step. The tests then click from step to step, checking the
// visible page after a click before they touch the next one. Saved records are read from
// m_profiles->ProfileList, which both the wizard and the tests use.
class XpProfileWizard : public xpskintest::XpSkinPageTest {
protected:
    void SetUp() override
    {
        XpSkinPageTest::SetUp();
        g_LangTable.IDS_INPUTPROFILENAME = "Enter a profile name";
        g_LangTable.IDS_ADHOCINPUTSSID = "Enter an SSID";
        m_profiles->OnSetActive();
        m_main->OnProfile();
    }

    CKavloPageProfileCtrlDlg& Step() const { return *m_main->m_pProfileCtrlPage; }
    CKavloPageSecurityTypeDlg& Type() const { return *m_main->m_pSecurityTypePage; }
    CKavloPageSecurityConfirmDlg& Summary() const { return *m_main->m_pSecurityConfirmPage; }
    // The result is negative when no stored profile has this name; the tests rely on that for both
    // the stored and the refused case.
    int StoredIndex(const char* name) const
    {
        return FindProfile(m_profiles->ProfileList.records, m_profiles->ProfileList.count, name);
    }
    // The profile list's Add and the profile step's texts.
    void AddWith(const char* name, const char* ssid)
    {
        // A failed ASSERT in this helper ends only the helper, not the test that called it.
        Click(m_main->m_pProfilePage, 1014);
        ASSERT_EQ(&Step(), VisiblePage());
        ::SetDlgItemTextA(Step().m_hWnd, 1018, name);
        ::SetDlgItemTextA(Step().m_hWnd, 1009, ssid);
    }
    // Searching from -1 covers the whole list. The selection is only set, without a notification,
    // so it takes effect with the Next click that follows.
    void ChooseType(const char* kind)
    {
        const int index = Type().m_cmbType.FindStringExact(-1, kind);
        ASSERT_GE(index, 0) << kind;
        Type().m_cmbType.SetCurSel(index);
    }
    std::string ChosenTab() const { return tabcaptions::ChosenTabs(*m_main); }
};

} // namespace

TEST_F(XpProfileWizard, AClickOnAdHocLeadsThroughTheChannelStepToAStoredAdHocProfile)
{
    AddWith("Peers", "KvaPeer");
    // BM_CLICK goes the way of a real click: the button notifies its parent and the radio group
    // changes over. SetCheck would mark the button without telling the page.
    Step().m_radioAdHoc.SendMessage(BM_CLICK);
    EXPECT_EQ(BST_CHECKED, Step().m_radioAdHoc.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, Step().m_radioInfra.GetCheck());
    Click(&Step(), 1012);
    CKavloPageWirelessSettingDlg& wireless = *m_main->m_pWirelessSettingPage;
    ASSERT_EQ(&wireless, VisiblePage());
    // Index 3 is chosen next, so the list needs at least four channels.
    ASSERT_GT(wireless.m_cmbChannel.GetCount(), 3);
    wireless.m_cmbChannel.SetCurSel(3);
    // The channel's text is taken from the list instead of being assumed; the summary and the
    // stored record are both held against it.
    const std::string channel = SelectedComboText(wireless.m_cmbChannel).GetString();
    Click(&wireless, 1008);
    ASSERT_EQ(&Type(), VisiblePage());
    ASSERT_EQ(2, Type().m_cmbType.GetCount()) << "an ad hoc network offers no WPA kinds";
    EXPECT_GE(Type().m_cmbType.FindStringExact(-1, "WEP"), 0);
    ChooseType("Disable");
    Click(&Type(), 1002);
    ASSERT_EQ(&Summary(), VisiblePage());
    EXPECT_EQ(std::string(g_LangTable.IDS_VAL_ADHOC.GetString()), Item(&Summary(), 1005));
    EXPECT_EQ(channel, Item(&Summary(), 1008));
    Click(&Summary(), 1014);
    ASSERT_EQ(m_main->m_pSecuritySetOKPage, VisiblePage()) << ::testing::PrintToString(BoxTexts());
    Click(m_main->m_pSecuritySetOKPage, 1001);
    const int stored = StoredIndex("Peers");
    ASSERT_GE(stored, 0);
    const ProfileRecord& record = m_profiles->ProfileList.records[stored];
    // There is no separate ad hoc mark in this check: a clear Infrastructure bit is what makes the
    // record an ad hoc one.
    EXPECT_EQ(0u, record.dwFlags & ProfileFlags::Infrastructure) << "stored as an ad hoc profile";
    // The record keeps the channel as a number, so the text from the list is converted first; a
    // text of "4" would have to be stored as 4.
    EXPECT_EQ(std::stoi(channel), record.wChannel) << channel;
}

TEST_F(XpProfileWizard, ARefusedSaveStaysOnTheSummaryWithTheReasonAndStoresNothing)
{
    // A full list refuses a new profile. The first and the last record go in as the editor
    // stores one, so that the list is the loaded one and is written whole; the others are put
    // in place between them.
    ProfileRecord record = {};
    std::strcpy(record.szSsid, "KvaHome");
    record.dwFlags = ProfileFlags::Infrastructure;
    std::strcpy(record.szProfileName, "Stored");
    m_profiles->StagedProfile = record;
    ASSERT_TRUE(m_profiles->AddEditedProfile());
    // The array is changed directly below, so the background writer of the first profile has to be
    // finished before that.
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    // Fills the indexes from the present count up to kMaxProfiles - 2. That leaves exactly one
    // free place, which the ordinary add of "Last" takes.
    for (int i = m_profiles->ProfileList.count; i < kMaxProfiles - 1; ++i) {
        // The index makes each name different, such as "Stored1" and "Stored2", so the list is
        // full without holding duplicates.
        std::snprintf(record.szProfileName, sizeof record.szProfileName, "Stored%d", i);
        m_profiles->ProfileList.records[i] = record;
    }
    m_profiles->ProfileList.count = kMaxProfiles - 1;
    std::strcpy(record.szProfileName, "Last");
    m_profiles->StagedProfile = record;
    ASSERT_TRUE(m_profiles->AddEditedProfile());
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    ASSERT_EQ(kMaxProfiles, m_profiles->ProfileList.count);
    AddWith("OneTooMany", "KvaCafe");
    Click(&Step(), 1012);
    ChooseType("Disable");
    Click(&Type(), 1002);
    ASSERT_EQ(&Summary(), VisiblePage());
    // Taken on the summary just before Save: a refused Save may not add a step to the history, so
    // the depth has to be the same afterwards.
    const size_t depth = g_pTabSerial->HistoryDepth();
    RecordedBoxes().clear();
    Click(&Summary(), 1014);
    EXPECT_EQ(1u, RecordedBoxes().size()) << "the list said why";
    EXPECT_EQ(&Summary(), VisiblePage()) << "no word of success";
    EXPECT_EQ(depth, g_pTabSerial->HistoryDepth());
    EXPECT_LT(StoredIndex("OneTooMany"), 0);
    EXPECT_EQ(kMaxProfiles, m_profiles->ProfileList.count);
    EXPECT_FALSE(IsLinkThreadRunning());
}

TEST_F(XpProfileWizard, NoTextBoxOfTheWizardOrTheEditorTakesMoreThanItsRecordKeeps)
{
    wizardboxes::ExpectEveryBoxKeptWhole(*m_main, *m_editor);
}

TEST_F(XpProfileWizard, TheTabCaptionsFollowTheWizardEnteredFromTheSurveyAndBack)
{
    CKavloPageSiteSurveyDlg& survey = *m_main->m_pSiteSurveyPage;
    const int exitButton = 1003, backButton = 1001;
    // Both ways out of the wizard have to lead back to the survey, so the whole round is run once
    // for each button.
    for (int leave : {exitButton, backButton}) {
        m_main->OnSiteSurvey();
        // The rows are read further down, so the survey must be done first; the second wait makes
        // sure that the scan itself is idle too.
        ASSERT_TRUE(PumpUntil([&survey] { return survey.m_bSurveyDone == 1; }));
        ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        EXPECT_EQ("survey", ChosenTab());
        int row = -1;
        // The index in m_rows is used as the row number in the list control. The row stays -1, and
        // the ASSERT stops the test, when the network is not found.
        for (size_t i = 0; i < survey.m_rows.size(); ++i)
            if (survey.m_rows[i].ssid == "KvaHome") row = static_cast<int>(i);
        ASSERT_GE(row, 0);
        survey.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        Click(&survey, 1002);
        ASSERT_EQ(&Type(), VisiblePage());
        ASSERT_EQ(m_main->m_hbmWizard, m_main->GetBackground());
        EXPECT_EQ("profile", ChosenTab()) << "the wizard's background draws the profile tab as the chosen one";
        Click(&Type(), leave);
        ASSERT_EQ(&survey, VisiblePage()) << leave;
        EXPECT_EQ("survey", ChosenTab()) << leave;
    }
}
