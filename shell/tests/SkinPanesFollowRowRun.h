#pragma once
// The skin lists whose detail pane names the chosen row (the site survey's Site Information, the
// profile list's Profile Info) follow the selection however it moves: the keys Home, Down, End
// and Up, a rebuild or re-sort of the rows under a selection kept by position, and a Rescan. What
// Connect and Edit open is the row the pane names. Both editions run it in their own skin page
// fixture.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "classlib/tests/TestSupport.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "skinui/KavloPageSiteSurveyDlg.h"
#include "station/NetworkProperty.h"
#include "station/ProfileStore.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanProfilePage.h"

namespace panefollow {

// The keys a user moves through a list with, and the row each leaves selected (-1: the last).
struct KeyStep {
    UINT key;
    int row;
};
inline const KeyStep kKeySteps[] = {{VK_HOME, 0}, {VK_DOWN, 1}, {VK_END, -1}, {VK_UP, -2}};

inline std::string MacText(const unsigned char* bssid)
{
    char text[18] = {};
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bssid[0], bssid[1], bssid[2], bssid[3], bssid[4],
                  bssid[5]);
    return text;
}

template <typename Fixture>
class PanesFollowTheRow : public Fixture {
protected:
    using Fixture::Item;
    using Fixture::m_main;

    CKavloPageSiteSurveyDlg& Survey() const { return *m_main->m_pSiteSurveyPage; }
    CKavloPageProfileDlg& Profiles() const { return *m_main->m_pProfilePage; }

    static void Press(CImageQuickList& list, UINT key)
    {
        list.SendMessage(WM_KEYDOWN, key, 1);
        list.SendMessage(WM_KEYUP, key, 1);
    }
    static int Selected(CImageQuickList& list) { return list.GetNextItem(-1, LVNI_SELECTED); }
    static int RowOf(const KeyStep& step, int count) { return step.row >= 0 ? step.row : count + step.row; }

    void OpenSurveyAndWait()
    {
        m_main->OnSiteSurvey();
        ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
        ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        ASSERT_GE(Survey().m_rows.size(), 4u);
    }

    // The Site Information of the selected row, and that row's network as the pane shows it.
    std::string SurveyPane() const
    {
        std::string pane;
        for (int id = CKavloPageSiteSurveyDlg::kFirstValue; id < CKavloPageSiteSurveyDlg::kFirstValue + 4; ++id)
            pane += Item(&Survey(), id) + "|";
        return pane;
    }
    std::string SurveyRowAsPane(int index) const
    {
        const NetworkListEntry& row = Survey().m_rows[static_cast<size_t>(index)];
        const CString& type = row.bssType == 1 ? g_LangTable.IDS_VAL_INFRA : g_LangTable.IDS_VAL_ADHOC;
        return std::string(type.GetString()) + "|" + row.channelText.GetString() + "|" +
               Survey().GetSecurityText(row).GetString() + "|" + MacText(row.bssid) + "|";
    }
    void ExpectSurveyPaneOnTheSelectedRow(const char* how)
    {
        const int selected = Selected(Survey().m_list);
        ASSERT_GE(selected, 0) << how;
        EXPECT_EQ(SurveyRowAsPane(selected), SurveyPane()) << how;
        EXPECT_NE("", Item(&Survey(), CKavloPageSiteSurveyDlg::kFirstValue + 4)) << how << ": the survey time";
    }

    // Keys, a re-sort and a Rescan; then Connect on a secured row opens the wizard for the
    // network whose address the pane shows.
    void RunSurvey()
    {
        OpenSurveyAndWait();
        const int count = static_cast<int>(Survey().m_rows.size());
        for (const KeyStep& step : kKeySteps) {
            Press(Survey().m_list, step.key);
            ASSERT_EQ(RowOf(step, count), Selected(Survey().m_list)) << "key " << step.key;
            ExpectSurveyPaneOnTheSelectedRow(("key " + std::to_string(step.key)).c_str());
        }
        // Sorted by SSID twice: the selection keeps its place, which now shows another network.
        for (int sort = 0; sort < 2; ++sort) {
            Survey().SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&ColumnClick(1).hdr));
            ExpectSurveyPaneOnTheSelectedRow("after a sort");
        }
        // A Rescan shows the searching row, which stands for no network.
        Fixture::Click(&Survey(), 1001);
        Press(Survey().m_list, VK_HOME);
        EXPECT_EQ("||||", SurveyPane()) << "the searching row";
        ASSERT_TRUE(PumpUntil([this] { return Survey().m_bSurveyDone == 1; }));
        ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        ExpectSurveyPaneOnTheSelectedRow("after the Rescan");

        Press(Survey().m_list, VK_HOME);
        const CString open = g_LangTable.IDS_VAL_DISABLE;
        for (int i = 0; i < count && Item(&Survey(), CKavloPageSiteSurveyDlg::kFirstValue + 2) == open.GetString(); ++i)
            Press(Survey().m_list, VK_DOWN);
        const std::string mac = Item(&Survey(), CKavloPageSiteSurveyDlg::kFirstValue + 3);
        std::string named;
        for (const NetworkListEntry& row : Survey().m_rows)
            if (MacText(row.bssid) == mac) named = row.ssid.GetString();
        ASSERT_NE("", named) << "a secured network in the survey";
        Fixture::Click(&Survey(), 1002);
        ASSERT_EQ(m_main->m_pSecurityTypePage, Fixture::VisiblePage());
        EXPECT_EQ(named, Fixture::Text(Fixture::m_editor->m_SsidEdit.m_hWnd)) << "Connect opens the pane's network";
    }

    std::string ProfilePane() const { return Item(&Profiles(), 1002) + "|" + Item(&Profiles(), 1006); }
    std::string ProfileRowAsPane(int index) const
    {
        const ProfileListEntry& row = Profiles().m_rows[static_cast<size_t>(index)];
        const CString& type = row.infrastructure ? g_LangTable.IDS_VAL_INFRA : g_LangTable.IDS_VAL_ADHOC;
        return std::string(row.ssid.GetString()) + "|" + type.GetString();
    }

    // Three stored profiles, two infrastructure and one ad hoc, in an order the SSID sort changes.
    void StoreThreeProfiles()
    {
        const struct {
            const char *name, *ssid;
            bool adHoc;
        } profiles[] = {{"Office", "KvaOffice", false}, {"Peers", "KvaPeer", true}, {"Cafe", "KvaCafe", false}};
        std::vector<ProfileRecord> records;
        for (const auto& p : profiles) {
            ProfileRecord record = {};
            std::strcpy(record.szProfileName, p.name);
            std::strcpy(record.szSsid, p.ssid);
            record.dwFlags = p.adHoc ? 0 : ProfileFlags::Infrastructure;
            record.wChannel = p.adHoc ? 11 : 0;
            records.push_back(record);
        }
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, GetProfileStoreKey().GetString());
        ASSERT_TRUE(WriteProfile(records.data(), static_cast<int>(records.size())));
        Fixture::m_profiles->OnSetActive();
    }

    // Keys, a sort, a rebuild of the rows by the classic page, then Edit on the row the pane names.
    void RunProfiles()
    {
        StoreThreeProfiles();
        m_main->OnProfile();
        const int count = static_cast<int>(Profiles().m_rows.size());
        ASSERT_EQ(3, count);
        for (const KeyStep& step : kKeySteps) {
            Press(Profiles().m_list, step.key);
            ASSERT_EQ(RowOf(step, count), Selected(Profiles().m_list)) << "key " << step.key;
            EXPECT_EQ(ProfileRowAsPane(RowOf(step, count)), ProfilePane()) << "key " << step.key;
        }
        // Sorted by SSID, then rebuilt in stored order by the classic page, under the kept position.
        Profiles().SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&ColumnClick(2).hdr));
        EXPECT_EQ(ProfileRowAsPane(Selected(Profiles().m_list)), ProfilePane()) << "after the sort";
        Fixture::m_profiles->OnSetActive();
        EXPECT_EQ(ProfileRowAsPane(Selected(Profiles().m_list)), ProfilePane()) << "after the rebuild";
        const std::string shown = Item(&Profiles(), 1002);
        Fixture::Click(&Profiles(), 1016);
        EXPECT_EQ(m_main->m_pProfileCtrlPage, Fixture::VisiblePage());
        EXPECT_EQ(shown, Fixture::Text(Fixture::m_editor->m_SsidEdit.m_hWnd)) << "Edit opens the pane's profile";
    }

    static NMLISTVIEW& ColumnClick(int column)
    {
        static NMLISTVIEW note;
        note = {};
        note.hdr.idFrom = 1000;
        note.hdr.code = LVN_COLUMNCLICK;
        note.iItem = -1;
        note.iSubItem = column;
        return note;
    }
};

} // namespace panefollow
