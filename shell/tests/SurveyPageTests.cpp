// The available-network page as a real window on template 133 over the simulated adapter: the
// list of a scan and its order and texts, the one-survey-at-a-time rule, an overdue scan that
// is abandoned, the cache, Add to Profile into the editor page, joining an open network and a
// whole scan-to-link run.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/PellumBinding.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/TestFolder.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/SecurityNames.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/NetworkPropertyIds.h"
#include "station/ProfileStore.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkTestSupport.h"

using namespace linktest;

namespace {

// Counted by the surveyDone service that SetUp installs; this stands for the skin being told that
// a scan has ended.
int g_surveysDone = 0;

std::string Cell(CListCtrl& list, int row, int column) { return list.GetItemText(row, column).GetString(); }

// Gives each test an idle adapter with the default scenario loaded, a page on a real host window,
// and recorded message boxes. The editor and profile pages are made only by tests that call
// MakeEditorAndProfilePages, so their pointers may be null.
class SurveyPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared state is process-wide, so it is put back first; the assignments that follow
        // could be lost if this came after them.
        ResetSharedStateToStart();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWin7X64;
        g_nChipType = 5;
        g_nOpMode = kOpModeStation;
        g_bEnableAsterisked = 1;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        ForgetPellumExports();
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        FillSecurityNameTable(m_names);
        g_pSecurityNames = m_names;
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        g_surveysDone = 0;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_savedServices = g_shellServices;
        g_shellServices.surveyDone = [] { ++g_surveysDone; };
        g_shellServices.selectSetViewTab = [](int, int) {};
        m_host = std::make_unique<HostWindow>(900, 620);
        // Comes last, since it creates the page on m_host and the page needs the state set above.
        Load(nullptr);
    }
    void TearDown() override
    {
        // The scan, the link thread and the profile writer must have ended before the pages and
        // the saved globals go. Messages are pumped during the wait for the scan, so that its
        // report can still be handled.
        EXPECT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        // The windows are destroyed while the page objects still exist, and before m_host, on
        // which they were created.
        for (CPropertyViewPage* page : std::vector<CPropertyViewPage*>{m_page.get(), m_profiles.get(), m_editor.get()})
            if (page && page->m_hWnd) page->DestroyWindow();
        m_page.reset();
        m_profiles.reset();
        // Cleared before the editor is deleted so that the global does not point to a freed page.
        g_pStationEditorPage = nullptr;
        m_editor.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        KvaSetMessageBoxHook(m_previousBoxHook);
        // One test speeds up the clock; the divisor is global and would carry over to the tests
        // after it.
        kva::SetClockDivisor(1);
        ResetSharedStateToStart();
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }

    // Loads a scenario (null: the default) and starts the adapter and the page.
    void Load(const char* text)
    {
        // A test may load several scenarios in turn, so the old page goes first. A failing ASSERT
        // leaves this function only, and the calling test runs on.
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        if (text) {
            m_folder.write("Scenario.ini", text);
            ASSERT_TRUE(SimAir_LoadScenario(m_folder.file("Scenario.ini").c_str()));
        } else {
            ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        }
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        m_page = std::make_unique<CWLanAvailableNetworkPage>();
        ASSERT_TRUE(m_page->CreatePage(m_host.get()));
        // The start-up calls are dropped, so the journal begins with what the test does.
        SimAir_ClearJournal();
    }
    void Scan()
    {
        m_page->OnRefresh();
        // OnRefresh only starts the survey; the list is complete when its thread is idle again,
        // and the messages pumped meanwhile let the page take in the result.
        ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
    }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < m_page->ListControl().GetItemCount(); ++row)
            cells.push_back(Cell(m_page->ListControl(), row, column));
        return cells;
    }
    int RowOf(const char* ssid)
    {
        const std::vector<std::string> names = Column(0);
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == ssid) return static_cast<int>(k);
        return -1;
    }
    void Select(int row)
    {
        // RowOf gives -1 for a network that is not listed, and a list control takes -1 as all
        // rows, so it must not get through.
        ASSERT_GE(row, 0);
        m_page->ListControl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void MakeEditorAndProfilePages()
    {
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        g_pStationEditorPage = m_editor.get();
        m_profiles = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_profiles->CreatePage(m_host.get()));
        m_profiles->OnSetActive();
    }
    std::string EditorChoice(int id)
    {
        HWND combo = ::GetDlgItem(m_editor->m_hWnd, id);
        const LRESULT position = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
        char text[100] = {};
        // CB_GETCURSEL answers -1 when nothing is chosen; the text then stays empty instead of the
        // combo being asked for item -1.
        if (position >= 0)
            ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
        return text;
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_folder;
    CString m_names[kSecurityNameCount];
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanAvailableNetworkPage> m_page;
    std::unique_ptr<CNetworkProperty> m_editor;
    std::unique_ptr<CWLanProfilePage> m_profiles;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    ShellServices m_savedServices;
};

const char kBothKinds[] = "[Adapter]\nScanMs = 0\n[Network:Both]\nSSID = KvaBoth\nBSSID = 00:24:01:AA:A0:0A\n"
                          "Security = wpa-wpa2-psk\nPassphrase = both kinds here\nCipher = ";

} // namespace

TEST_F(SurveyPageTest, DefaultScenarioIsListedByChannelAndNameWithItsTexts)
{
    m_page->OnRefresh();
    m_page->OnRefresh(); // while the first runs: nothing more
    ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
    EXPECT_EQ(1, CountCalls("ZX_SiteSurveyEx"));
    EXPECT_EQ(1, g_surveysDone);
    // Ordered by channel, then by name within a channel: KvaHome comes before KvaRouterWPS on 6,
    // and KvaCafe before KvaPeer on 11. The hidden network stands between channels 3 and 6 with
    // both texts empty.
    EXPECT_EQ((std::vector<std::string>{"KvaOffice", "KvaLegacy", "", "KvaHome", "KvaRouterWPS", "KvaLab", "KvaCafe",
                                        "KvaPeer", "KvaCorp"}),
              Column(0));
    EXPECT_EQ((std::vector<std::string>{"1", "3", "", "6", "6", "9", "11", "11", "36"}), Column(1));
    const int router = RowOf("KvaRouterWPS");
    EXPECT_EQ("TKIP/AES", Cell(m_page->ListControl(), router, 2));
    EXPECT_EQ("WPA2 Pre-SharedKey", Cell(m_page->ListControl(), router, 3));
    EXPECT_EQ("78%", Cell(m_page->ListControl(), router, 4));
    EXPECT_EQ("Infrastructure", Cell(m_page->ListControl(), router, 5));
    EXPECT_EQ("00:24:01:AA:60:06", Cell(m_page->ListControl(), router, 6));
    EXPECT_EQ("N,G", Cell(m_page->ListControl(), router, 7));
    EXPECT_EQ("IBSS", Cell(m_page->ListControl(), RowOf("KvaPeer"), 5));
    ASSERT_EQ(8u, g_NetworkListEntries.size()) << "the hidden network has no entry";
    // Entry 3 is the router although its row is 4, because the hidden network takes row 2 and has
    // no entry. Row and entry numbers therefore differ from there on.
    EXPECT_EQ(1, g_NetworkListEntries[3].wps);
    EXPECT_EQ("KvaRouterWPS", g_NetworkListEntries[3].ssid);
    EXPECT_EQ(m_names[6], g_NetworkListEntries[3].authText);

    Scan();
    EXPECT_EQ(2, CountCalls("ZX_SiteSurveyEx"));
    EXPECT_EQ(2, g_surveysDone) << "every scan tells the skin";
}

// The XP edition shows its skinned window before the adapter start makes the station pages: a
// survey the skinned list asks for then starts as soon as the page has its window, unless the
// adapter is busy by then (as OnSetActive would find it).
TEST_F(SurveyPageTest, ASurveyAskedForBeforeThePageHasItsWindowStartsWhenItIsMade)
{
    const struct {
        const char* name;
        BYTE* busyAtMaking;
        bool scans;
    } cases[] = {
        {"adapter idle", nullptr, true},
        {"link thread busy", &g_bLinkThreadBusy, false},
        {"UI busy", &g_bUIBusy, false},
    };
    for (const auto& c : cases) {
        m_page->DestroyWindow();
        m_page = std::make_unique<CWLanAvailableNetworkPage>();
        g_surveysDone = 0;
        SimAir_ClearJournal();
        // The new page has no window yet, so this only remembers the request; CreatePage below is
        // what starts the survey.
        EXPECT_TRUE(m_page->OnSetActive()) << c.name;
        EXPECT_TRUE(IsIdle(ScanIdleEvent)) << c.name << ": no survey without a window to report to";
        // The busy flag is up only while the window is made. Checking after it is down again shows
        // that the request was dropped, not put off until the adapter is free.
        if (c.busyAtMaking) *c.busyAtMaking = 1;
        ASSERT_TRUE(m_page->CreatePage(m_host.get())) << c.name;
        if (c.busyAtMaking) *c.busyAtMaking = 0;
        if (!c.scans) {
            EXPECT_TRUE(IsIdle(ScanIdleEvent)) << c.name;
            PumpMessages();
            EXPECT_EQ(0, g_surveysDone) << c.name;
            EXPECT_EQ(0, CountCalls("ZX_SiteSurveyEx")) << c.name;
            continue;
        }
        ASSERT_TRUE(PumpUntil([] { return g_surveysDone == 1 && IsIdle(ScanIdleEvent); })) << c.name;
        EXPECT_EQ(1, CountCalls("ZX_SiteSurveyEx")) << c.name;
        EXPECT_EQ(9, m_page->ListControl().GetItemCount()) << c.name << ": the default scenario's networks";
        // Asked once, surveyed once: a later window of the same page starts none.
        m_page->DestroyWindow();
        ASSERT_TRUE(m_page->CreatePage(m_host.get())) << c.name;
        EXPECT_TRUE(IsIdle(ScanIdleEvent)) << c.name;
    }
}

TEST_F(SurveyPageTest, OverdueScanIsAbandonedAndItsLateResultDropped)
{
    Load("[Adapter]\nScanMs = 1500\n[Network:A]\nSSID = KvaSlow\nBSSID = 00:24:01:AA:C0:0C\n");
    kva::SetClockDivisor(10); // the 5 s deadline is 500 ms
    const int abandonedBefore = AbandonedSurveyCount();
    m_page->OnRefresh();
    ASSERT_TRUE(PumpUntil([] { return bDOSiteSurveyThread != 0; }));
    ::Sleep(700);
    // 700 ms is past the 500 ms deadline, so this call gives up the first scan and starts another;
    // before the deadline it would have been ignored, as the double call in the default scenario
    // test shows.
    m_page->OnRefresh();
    EXPECT_EQ(abandonedBefore + 1, AbandonedSurveyCount());
    ASSERT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
    ::Sleep(100);
    // Gives a late message of the abandoned scan its chance to arrive; without this the count of
    // one report would prove little.
    PumpMessages();
    EXPECT_EQ(2, CountCalls("ZX_SiteSurveyEx"));
    EXPECT_EQ(1, g_surveysDone) << "only the new scan reports";
    EXPECT_EQ((std::vector<std::string>{"KvaSlow"}), Column(0));
}

TEST_F(SurveyPageTest, AddToProfileChoosesTheKindOfANetworkOfferingBoth)
{
    struct Case {
        const char* cipher;
        const char *auth, *encryption;
        uint32_t akm, pairwise;
    } const cases[] = {{"aes", "WPA2-PSK", "AES", 0x40, 0x10}, {"tkip", "WPA2-PSK", "TKIP", 0x40, 0x04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipher);
        Load((std::string(kBothKinds) + c.cipher + "\n").c_str());
        // The pages are made once and kept for the next cases; Load replaces only the survey page.
        if (!m_editor) MakeEditorAndProfilePages();
        Scan();
        Select(0);
        m_page->OnAddToProfile();
        EXPECT_EQ(c.auth, EditorChoice(IDC_NETPROP_AUTH));
        EXPECT_EQ(c.encryption, EditorChoice(IDC_NETPROP_ENCRYPTION));
    }
}

TEST_F(SurveyPageTest, AddToProfileTakesTheScannedCipherAndTheProfileLinks)
{
    // Each case is scanned, added, saved and linked. A network offering tkip+aes is entered as
    // TKIP, so the stored pairwise cipher is one value and not both.
    struct Case {
        const char *security, *cipher;
        const char *auth, *encryption;
        uint32_t pairwise;
    } const cases[] = {
        {"wpa-psk", "aes", "WPA-PSK", "AES", WpaCipherSuite::Aes},
        {"wpa-psk", "tkip", "WPA-PSK", "TKIP", WpaCipherSuite::Tkip},
        {"wpa-psk", "tkip+aes", "WPA-PSK", "TKIP", WpaCipherSuite::Tkip},
        {"wpa2-psk", "aes", "WPA2-PSK", "AES", WpaCipherSuite::Aes},
        {"wpa2-psk", "tkip", "WPA2-PSK", "TKIP", WpaCipherSuite::Tkip},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.security) + " " + c.cipher;
        SCOPED_TRACE(what);
        Load((std::string("[Adapter]\nScanMs = 0\n[Network:Personal]\nSSID = KvaPersonal\n"
                          "BSSID = 00:24:01:AA:B0:0B\nSecurity = ") +
              c.security + "\nPassphrase = personal pass here\nCipher = " + c.cipher + "\n")
                 .c_str());
        // The store is emptied for each case, so that exactly one profile is found below and row 0
        // is surely the new one.
        ASSERT_TRUE(WriteProfile(nullptr, 0));
        if (!m_editor) MakeEditorAndProfilePages();
        m_profiles->UpdateProfileList(true, false); // each network is the only profile
        Scan();
        Select(RowOf("KvaPersonal"));
        m_page->OnAddToProfile();
        EXPECT_EQ(c.auth, EditorChoice(IDC_NETPROP_AUTH));
        EXPECT_EQ(c.encryption, EditorChoice(IDC_NETPROP_ENCRYPTION));

        ::SetDlgItemTextA(m_editor->m_hWnd, IDC_NETPROP_WPA_KEY, "personal pass here");
        ::EnableWindow(::GetDlgItem(m_editor->m_hWnd, IDC_NETPROP_WPA_CONFIRM), TRUE);
        ::SetDlgItemTextA(m_editor->m_hWnd, IDC_NETPROP_WPA_CONFIRM, "personal pass here");
        // Stands for a click on OK. ProfileWriterBusy has to fall before the store is read back,
        // since the save may go on after this call returns.
        m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // The message is read only when the check fails, so back() is not called on an empty list.
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().back().text;
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        ProfileRecord stored[2];
        // The array has room for two, so that a second profile would show in the count, and is
        // filled with 0xCC, so that a field left unset cannot pass for the expected value.
        std::memset(stored, 0xCC, sizeof stored);
        ASSERT_EQ(1, LoadProfileList(stored, 2));
        EXPECT_EQ(c.pairwise, stored[0].dwPairwiseCipher);

        m_profiles->UpdateProfileList(true, false);
        ASSERT_EQ(1, m_profiles->ProfileList.count);
        m_profiles->ListControl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        SimAir_ClearJournal();
        m_profiles->OnSetDefault();
        EXPECT_TRUE(WaitUntil([] { return JournalText("#").find("link to 'KvaPersonal' up") != std::string::npos; }))
            << JournalText("#");
        // The next case loads another scenario, which must not happen under a link thread or a
        // profile write still at work.
        EXPECT_TRUE(linktest::LinkThreadStops());
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    }
}

TEST_F(SurveyPageTest, JoiningAnOpenNetworkAsksFirstAndCancelLinksNothing)
{
    MakeEditorAndProfilePages();
    ProfileRecord cafe;
    std::memset(&cafe, 0, sizeof cafe);
    std::strcpy(cafe.szProfileName, "Cafe");
    std::strcpy(cafe.szSsid, "KvaCafe");
    cafe.dwFlags = ProfileFlags::Infrastructure;
    // A matching profile exists, so it is the cancelled warning that keeps the link from being
    // made, not the lack of a profile.
    ASSERT_TRUE(WriteProfile(&cafe, 1));
    m_profiles->OnSetActive();
    Scan();
    SimAir_ClearJournal();
    Select(RowOf("KvaCafe"));
    RecordedBoxAnswer() = IDCANCEL;
    // The double click is sent to the page as the list control itself would send it to its parent,
    // with the row chosen beforehand by Select.
    NMHDR header = {m_page->ListControl().m_hWnd, IDC_SURVEY_LIST, static_cast<UINT>(NM_DBLCLK)};
    m_page->SendMessage(WM_NOTIFY, IDC_SURVEY_LIST, reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("You are connecting to the unsecured network \" KvaCafe \". \n Information sent over this network is not "
              "encrypted and might be visible to other people.",
              RecordedBoxes()[0].text);
    // Waits first, since calls by a link thread still running could come after the counts were
    // taken.
    EXPECT_TRUE(linktest::LinkThreadStops());
    EXPECT_EQ(0, CountCalls("ZX_ACM_LinkZxlProfileNew"));
    EXPECT_EQ(0, CountCalls("ZX_SetSSID"));
}

TEST_F(SurveyPageTest, NoNewResultsShowTheCacheUnlessTheRadioIsOff)
{
    // ScanRefreshMs keeps the simulated adapter from having newer results for 60 s, so the second
    // scan brings nothing and the page must fall back on what it knows.
    Load("[Adapter]\nScanMs = 0\nScanRefreshMs = 60000\n[Network:A]\nSSID = KvaCached\nBSSID = 00:24:01:AA:D0:0D\n");
    Scan();
    ASSERT_EQ((std::vector<std::string>{"KvaCached"}), Column(0));
    Scan();
    EXPECT_EQ((std::vector<std::string>{"KvaCached"}), Column(0)) << "radio on: the cached networks";
    ASSERT_TRUE(SimAir_FireEvent("radio-off"));
    // The program's own flag is set beside the simulated radio; with the radio off the list is
    // emptied instead of filled from the cache.
    g_bHwRadioOff = 1;
    Scan();
    EXPECT_TRUE(Column(0).empty()) << "radio off: nothing";
    EXPECT_EQ(3, g_surveysDone);
}

TEST_F(SurveyPageTest, ScanAddToProfilePassphraseOkAndSetDefaultLinkTheNetwork)
{
    // Walks the whole way by the pages' own handlers: scan, add to the editor, passphrase, OK,
    // choose the stored profile, set it as default.
    MakeEditorAndProfilePages();
    Scan();
    Select(RowOf("KvaHome"));
    m_page->OnAddToProfile();
    ::SetDlgItemTextA(m_editor->m_hWnd, IDC_NETPROP_WPA_KEY, "correct horse battery");
    ::EnableWindow(::GetDlgItem(m_editor->m_hWnd, IDC_NETPROP_WPA_CONFIRM), TRUE);
    ::SetDlgItemTextA(m_editor->m_hWnd, IDC_NETPROP_WPA_CONFIRM, "correct horse battery");
    m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes().back().text;
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    m_profiles->UpdateProfileList(true, false);
    ASSERT_EQ(1, m_profiles->ProfileList.count);
    m_profiles->ListControl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    SimAir_ClearJournal();
    m_profiles->OnSetDefault();
    EXPECT_TRUE(WaitUntil([] { return JournalText("#").find("link to 'KvaHome' up") != std::string::npos; }))
        << JournalText("#");
    EXPECT_TRUE(linktest::LinkThreadStops());
    ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
    ProfileRecord stored[2];
    ASSERT_EQ(1, LoadProfileList(stored, 2));
    EXPECT_STREQ("KvaHome", stored[0].szSsid);
    EXPECT_TRUE(stored[0].dwFlags & ProfileFlags::Default);
    int state = 0, type = 0;
    char ssid[64] = {};
    unsigned char bssid[6] = {};
    // Asks the adapter itself, so the result does not rest on what the pages show.
    ZX_GetStatusLinkInfo(&state, &type, ssid, bssid);
    EXPECT_STREQ("KvaHome", ssid) << JournalText("#");
}
