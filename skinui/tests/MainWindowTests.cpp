#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/DeviceCaps.h"
#include "classlib/Gdi.h"
#include "classlib/tests/ListColumnsCheck.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/HelpFile.h"
#include "skinui/KavloPageAboutDlg.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/SkinBackgroundPrefetch.h"
#include "skinui/SkinLibrary.h"
#include "skinui/tests/RadioGroupCheck.h"
#include "skinui/tests/TextFitCheck.h"

namespace {

BOOL Administrator() { return TRUE; }
BOOL NotAdministrator() { return FALSE; }

// What the skin window asked of the shell through its slots, and the hidden frame it talks to.
struct ShellRecord {
    std::vector<UINT> frameCommands;
    int closeMessages = 0;
    int progressRuns = 0;
    bool disabledDuringProgress = false;
    std::string progressCaption, progressText;
    int progressSeconds = 0;
    int uiConfigReloads = 0;
    // What the frame writes as "nAPtype" on a mode command; null: it refuses (writes nothing).
    const char* acceptedApType = nullptr;
};
// The slot lambdas capture nothing, so they reach the running fixture through these pointers.
// SetUp fills them and TearDown clears them, so they are valid only during a test.
ShellRecord* g_record = nullptr;
PrivateInstallFolder* g_registry = nullptr;

// Plays the program's frame: it records commands and close requests, and on an accepted mode
// command writes the registry as the frame would. Without a record, or for other messages, it acts
// as a plain host window.
class FakeFrame : public HostWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && g_record) {
            g_record->frameCommands.push_back(LOWORD(wParam));
            // Written before the command returns, because the window has to find the new mode when
            // it rebuilds itself. The text of acceptedApType is not used; the value comes from the
            // command.
            if (g_record->acceptedApType)
                g_registry->Set("nAPtype", LOWORD(wParam) == kFrameApModeCommand ? "1" : "0");
            return 0;
        }
        if (message == kFrameCloseMessage && g_record) {
            ++g_record->closeMessages;
            return 0;
        }
        return HostWindow::WindowProc(message, wParam, lParam);
    }
};
FakeFrame* g_frame = nullptr;

// Records which windows were sent WM_SITESURVEY_DONE on this thread.
std::vector<HWND>& SurveyNoticeTargets()
{
    // A hook procedure gets no user data, so the list has to be reachable without an argument.
    static std::vector<HWND> targets;
    return targets;
}
// This kind of hook sees each sent message before the receiving window does, so a window that
// passes the notice on is listed ahead of the page it passes it to. Posted messages do not come
// through here.
LRESULT CALLBACK RecordSurveyNotices(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SITESURVEY_DONE) SurveyNoticeTargets().push_back(message->hwnd);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Holds one main window at a time together with everything it talks to.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the program's start-up does: its sizes and fonts are those of 96 DPI on any screen.
        KvaSetFixedPixelsPerInch(96);
        // Saved before the slots are replaced, so that TearDown can hand the original services
        // back to later tests.
        m_savedServices = g_shellServices;
        g_record = &m_record;
        g_registry = &m_registry;
        g_frame = &m_frame;
        g_shellServices.frameWindow = [] { return g_frame->m_hWnd; };
        g_shellServices.showProgress = [](const char* caption, const char* text, int seconds) {
            ++g_record->progressRuns;
            g_record->progressCaption = caption;
            g_record->progressText = text;
            g_record->progressSeconds = seconds;
            // The null test covers a progress run without a main window, which then counts as not
            // disabled.
            g_record->disabledDuringProgress = g_pMainUIDlg && !::IsWindowEnabled(g_pMainUIDlg->m_hWnd);
        };
        g_shellServices.loadUIConfig = [] { ++g_record->uiConfigReloads; };
        m_previousTest = SetAdministratorTestForTests(Administrator);
        m_previousBoxes = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        // An empty section means that HideSoftAP has no value unless a test writes one.
        m_ini.WriteUiConfig("[UI Config]\n");
        // Fixed texts, so that the caption and progress checks do not depend on a language file.
        g_LangTable.IDS_AP_CONFIGURATION = "AP Configuration";
        g_LangTable.IDS_LAB_SITESURVEY_BTN = "Site Survey";
        g_LangTable.IDS_KVA4410_INIT_AP_MODE = "Starting the access point";
    }
    void TearDown() override
    {
        // The window goes first, while the services, the record and the fake frame it may still
        // call are in place.
        m_main.reset();
        SetAdministratorTestForTests(m_previousTest);
        KvaSetMessageBoxHook(m_previousBoxes);
        g_shellServices = m_savedServices;
        g_record = nullptr;
        g_registry = nullptr;
        g_frame = nullptr;
        KvaSetFixedPixelsPerInch(0);
    }

    // Creates the window from the current registry and ini contents, so these must be set
    // beforehand. The new object is constructed before reset deletes an old one; tests that open
    // several windows therefore call m_main.reset() in between, or two would exist at once and
    // share g_pMainUIDlg. The returned reference ends with that reset.
    CKavloPageMainUIDlg& Open()
    {
        m_main.reset(new CKavloPageMainUIDlg(&m_parent));
        EXPECT_TRUE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
        return *m_main;
    }
    // Sends what a control would send its parent: the id in the low word and the notification in
    // the high word. Ids from 1008 are the mode radios, those below are clickable statics.
    // SendMessage returns after the handler has run, so results can be checked at once.
    void Click(int id) { m_main->SendMessage(WM_COMMAND, MAKEWPARAM(id, id >= 1008 ? BN_CLICKED : STN_CLICKED), 0); }
    // Returns null when no page is shown. A second shown page is reported as a failure, and the
    // later one is returned.
    CWnd* VisiblePage() const
    {
        CWnd* shown = nullptr;
        for (CWnd* page : m_main->m_pTabSerial->Pages())
            if (HasVisibleStyle(page)) {
                EXPECT_EQ(nullptr, shown) << "two pages shown";
                shown = page;
            }
        return shown;
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    ShellRecord m_record;
    FakeFrame m_frame;
    HostWindow m_parent;
    // Declared after m_parent and m_frame, so it would be destroyed before them even without the
    // reset in TearDown.
    std::unique_ptr<CKavloPageMainUIDlg> m_main;
    ShellServices m_savedServices;
    AdministratorTest m_previousTest = nullptr;
    KvaMessageBoxHook m_previousBoxes = nullptr;
};

} // namespace

TEST_F(MainWindow, TheRegistryModeChoosesThePages)
{
    // An absent value and an empty one are separate cases, and both have to lead to station mode.
    const struct {
        const char* apType; // null: no value
        int mode;
    } cases[] = {{"1", 1}, {"01", 1}, {"1x", 1}, {"2", 0}, {"0", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        const std::string name = c.apType ? c.apType : "(none)";
        if (c.apType)
            m_registry.Set("nAPtype", c.apType);
        else
            m_registry.Remove("nAPtype");
        CKavloPageMainUIDlg& main = Open();
        ASSERT_TRUE(main.IsWindow()) << name;
        EXPECT_EQ(c.mode, main.m_nMode) << name;
        EXPECT_EQ(&main, g_pMainUIDlg) << name;
        ASSERT_NE(nullptr, main.m_pTabSerial) << name;
        EXPECT_EQ(main.m_pTabSerial, g_pTabSerial) << name;
        // The page slots checked for the other mode have to be null, so a slot tells which set of
        // pages was built.
        if (c.mode == 1) {
            EXPECT_EQ(3u, main.m_pTabSerial->Pages().size()) << name;
            EXPECT_EQ(main.m_pApLinkInfoPage, VisiblePage()) << name;
            EXPECT_EQ(main.m_hbmApStatus, main.GetBackground()) << name;
            EXPECT_FALSE(main.m_tabAdapter.IsWindowEnabled()) << name;
            EXPECT_EQ("AP Configuration", std::string(main.m_tabSiteSurvey.GetCaption())) << name;
            EXPECT_EQ(nullptr, main.m_pLinkInfoPage) << name;
            EXPECT_NE(nullptr, main.m_pApConfigPage) << name;
            EXPECT_NE(nullptr, main.m_pApMacFilterPage) << name;
        } else {
            EXPECT_EQ(18u, main.m_pTabSerial->Pages().size()) << name;
            EXPECT_EQ(main.m_pLinkInfoPage, VisiblePage()) << name;
            EXPECT_EQ(main.m_hbmLinkInfo, main.GetBackground()) << name;
            EXPECT_TRUE(main.m_tabAdapter.IsWindowEnabled()) << name;
            EXPECT_EQ("Site Survey", std::string(main.m_tabSiteSurvey.GetCaption())) << name;
            EXPECT_EQ(nullptr, main.m_pApConfigPage) << name;
            // The slots have different page types; naming the list's type converts each of them to
            // CWnd*.
            for (CWnd* slot : std::initializer_list<CWnd*>{main.m_pProfileCtrlPage, main.m_pProfilePage,
                                                           main.m_pWpsLinkStatusPage, main.m_pAdapterPage,
                                                           main.m_pSiteSurveyPage, main.m_pSecurityPeapPage})
                EXPECT_NE(nullptr, slot) << name;
        }
        EXPECT_NE(nullptr, main.m_hbmWizard);
        EXPECT_FALSE(HasVisibleStyle(&main.m_btnMore)) << "More stays hidden";
        // Deleting the window has to clear the global pointer as well, or later callers would use
        // a dead object.
        m_main.reset();
        EXPECT_EQ(nullptr, g_pMainUIDlg);
    }
}

TEST_F(MainWindow, TheModeSwitchShowsForAdministratorsUnlessHideSoftApIsExactlyOne)
{
    // The two conditions act on different controls. A user without administrator rights loses the
    // radios but keeps the captions, while the text "1" takes both away.
    const struct {
        bool administrator;
        const char* hideSoftAp;
        bool radiosShown, captionsShown;
    } cases[] = {
        {true, nullptr, true, true}, {true, "1", false, false},  {true, "01", true, true},
        {true, " 1", true, true},    {false, nullptr, false, true}, {false, "0", false, true},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.administrator ? "admin " : "user ") + (c.hideSoftAp ? c.hideSoftAp : "-");
        // Set before Open, since the window asks for the rights while it is being created and
        // keeps the answer in g_bIsAdministrator.
        SetAdministratorTestForTests(c.administrator ? Administrator : NotAdministrator);
        // The quotes keep the leading space of " 1" in the value; Windows trims unquoted blanks
        // when it reads an ini file. A null case leaves the key out altogether.
        m_ini.WriteUiConfig(std::string("[UI Config]\n") + (c.hideSoftAp ? std::string("HideSoftAP=\"") + c.hideSoftAp + "\"\n" : ""));
        CKavloPageMainUIDlg& main = Open();
        EXPECT_EQ(c.administrator ? 1 : 0, g_bIsAdministrator) << name;
        EXPECT_EQ(c.radiosShown, HasVisibleStyle(&main.m_radioApMode)) << name;
        EXPECT_EQ(c.radiosShown, HasVisibleStyle(&main.m_radioStationMode)) << name;
        for (int caption : {1108, 1109})
            EXPECT_EQ(c.captionsShown, HasVisibleStyle(::GetDlgItem(main.m_hWnd, caption))) << name << " " << caption;
        m_main.reset();
    }
}

TEST_F(MainWindow, TheRadioOfTheCurrentModeOnlyReenablesTheWindow)
{
    m_registry.Set("nAPtype", "0");
    CKavloPageMainUIDlg& main = Open();
    // Remembered to show later that the same page host is still in use.
    CTabSerialDialog* host = main.m_pTabSerial;
    // Leaves the first page beforehand. Otherwise finding the link page after the click would not
    // show that the tab's action had run.
    main.m_pTabSerial->ShowPage(main.m_pAdapterPage);
    Click(1009);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_TRUE(m_record.frameCommands.empty());
    EXPECT_EQ(0, m_record.progressRuns);
    EXPECT_EQ(0, m_record.uiConfigReloads);
    EXPECT_EQ(host, main.m_pTabSerial) << "no rebuild";
    EXPECT_EQ(main.m_pLinkInfoPage, VisiblePage()) << "the first tab's action still runs";
    EXPECT_EQ(1, main.m_radioStationMode.GetCheck());
}

TEST_F(MainWindow, TheOtherRadioSwitchesThroughTheFrameAndRebuildsTheRegistryMode)
{
    // The mode after the click comes from the registry, not from the radio. When the frame
    // refuses, the value stays "0", and the window is rebuilt with its 18 station pages.
    const struct {
        const char* name;
        const char* startType;
        int radio;
        bool frameAccepts;
        UINT command;
        int modeAfter;
        size_t pagesAfter;
    } cases[] = {
        {"to access point", "0", 1008, true, kFrameApModeCommand, 1, 3},
        {"to station", "1", 1009, true, kFrameStationModeCommand, 0, 18},
        {"refused", "0", 1008, false, kFrameApModeCommand, 0, 18},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so that the counts below are those of a single click.
        m_record = ShellRecord();
        // Any text that is not null makes the frame accept; "yes" itself is not written anywhere.
        m_record.acceptedApType = c.frameAccepts ? "yes" : nullptr;
        m_registry.Set("nAPtype", c.startType);
        CKavloPageMainUIDlg& main = Open();
        // A new host starts with an empty history, so a depth of 0 after the click shows the
        // rebuild. Comparing addresses would not do, as a new host may be allocated where the old
        // one lay.
        main.m_pTabSerial->PushHistory(main.m_pTabSerial->Pages()[0]); // marks the old host
        Click(c.radio);
        ASSERT_EQ(1u, m_record.frameCommands.size()) << c.name;
        EXPECT_EQ(c.command, m_record.frameCommands[0]) << c.name;
        EXPECT_EQ(1, m_record.progressRuns) << c.name;
        EXPECT_TRUE(m_record.disabledDuringProgress) << c.name;
        EXPECT_EQ("KVA4410", m_record.progressCaption) << c.name;
        EXPECT_EQ(6, m_record.progressSeconds) << c.name;
        EXPECT_FALSE(main.IsWindowEnabled()) << c.name << ": the progress run enables it when it ends";
        EXPECT_EQ(c.modeAfter, main.m_nMode) << c.name;
        EXPECT_EQ(0u, main.m_pTabSerial->HistoryDepth()) << c.name << ": rebuilt even when refused";
        EXPECT_EQ(main.m_pTabSerial, g_pTabSerial) << c.name;
        EXPECT_EQ(c.pagesAfter, main.m_pTabSerial->Pages().size()) << c.name;
        // Both radios are compared with the mode reached, so after a refusal the check mark has to
        // be back on the station radio.
        EXPECT_EQ(c.modeAfter == 1, main.m_radioApMode.GetCheck() == 1) << c.name;
        EXPECT_EQ(c.modeAfter == 0, main.m_radioStationMode.GetCheck() == 1) << c.name;
        EXPECT_EQ(c.modeAfter == 0, main.m_tabAdapter.IsWindowEnabled() != FALSE) << c.name;
        EXPECT_EQ(1, m_record.uiConfigReloads) << c.name;
        m_main.reset();
    }
    // The text left in the record is that of the last case, a switch towards the access point.
    EXPECT_EQ("Starting the access point", m_record.progressText);
}

TEST_F(MainWindow, TabsColourTheirCaptionAndStartStationTabsWithAnEmptyHistory)
{
    for (const char* apType : {"0", "1"}) {
        m_registry.Set("nAPtype", apType);
        CKavloPageMainUIDlg& main = Open();
        const bool station = main.m_nMode == 0;
        // The order follows the control ids, so that index 0 is id 1002 and index 3 is id 1005.
        // The two arrays below use the same order.
        CFingerStatic* tabs[] = {&main.m_tabLinkInfo, &main.m_tabSiteSurvey, &main.m_tabProfile, &main.m_tabAdapter};
        // One cast in each choice is enough to give both branches the common type CWnd*. The
        // fourth tab has no page in access point mode.
        CWnd* pages[] = {station ? static_cast<CWnd*>(main.m_pLinkInfoPage) : main.m_pApLinkInfoPage,
                         station ? static_cast<CWnd*>(main.m_pSiteSurveyPage) : main.m_pApConfigPage,
                         station ? static_cast<CWnd*>(main.m_pProfilePage) : main.m_pApMacFilterPage,
                         station ? static_cast<CWnd*>(main.m_pAdapterPage) : nullptr};
        // The adapter bitmap stands here for both modes, but in access point mode the loop leaves
        // the fourth tab before comparing it.
        HBITMAP backgrounds[] = {station ? main.m_hbmLinkInfo : main.m_hbmApStatus,
                                 station ? main.m_hbmSiteSurvey : main.m_hbmApConfig,
                                 station ? main.m_hbmProfile : main.m_hbmApMacFilter, main.m_hbmAdapter};
        // Runs backwards because the first page is already shown after Open; a click on the first
        // tab then has a real change to make.
        for (int tab = 3; tab >= 0; --tab) {
            // Two entries are pushed before each click. Station tabs empty the history, so the
            // depth is 0. Access point tabs leave it alone, so it grows from 2 * (4 - 3) = 2 at
            // the first click to 2 * (4 - 0) = 8 at the last.
            main.m_pTabSerial->PushHistory(main.m_pTabSerial->Pages()[0]);
            main.m_pTabSerial->PushHistory(main.m_pTabSerial->Pages()[1]);
            const CWnd* shownBefore = VisiblePage();
            const HBITMAP backgroundBefore = main.GetBackground();
            Click(1002 + tab);
            // The clicked caption has to turn white and the other three have to go back to the
            // resting colour. Windows stores colours as 0xBBGGRR, so 0x796450 is red 80, green
            // 100, blue 121.
            for (int other = 0; other < 4; ++other)
                EXPECT_EQ(other == tab ? 0xFFFFFFu : 0x796450u, tabs[other]->GetInner().GetTextColor())
                    << apType << " tab " << tab << " caption " << other;
            EXPECT_EQ(station ? 0u : static_cast<size_t>(2 * (4 - tab)), main.m_pTabSerial->HistoryDepth())
                << apType << " tab " << tab;
            // Checked before the general comparison, which would expect a null page for this tab.
            if (!station && tab == 3) {
                EXPECT_EQ(shownBefore, VisiblePage()) << "the empty tab only recolours";
                EXPECT_EQ(backgroundBefore, main.GetBackground());
                continue;
            }
            EXPECT_EQ(pages[tab], VisiblePage()) << apType << " tab " << tab;
            EXPECT_EQ(backgrounds[tab], main.GetBackground()) << apType << " tab " << tab;
        }
        m_main.reset();
    }
}

TEST_F(MainWindow, SettingThePaintedBackgroundAgainRepaintsNothing)
{
    CKavloPageMainUIDlg& main = Open();
    // A hidden window collects no update region. It is shown, painted and validated first, so that
    // whatever is dirty afterwards comes from SetBackground alone.
    main.ShowWindow(SW_SHOW);
    PumpMessages();
    ::ValidateRect(main.m_hWnd, nullptr);
    main.SetBackground(main.m_hbmLinkInfo);
    RECT dirty = {};
    EXPECT_FALSE(::GetUpdateRect(main.m_hWnd, &dirty, FALSE));
    // The counterpart: a different bitmap does mark the window dirty, which shows that the check
    // above is able to fail.
    main.SetBackground(main.m_hbmProfile);
    EXPECT_TRUE(::GetUpdateRect(main.m_hWnd, &dirty, FALSE));
    EXPECT_EQ(main.m_hbmProfile, main.GetBackground());
}

TEST_F(MainWindow, SurveyNoticeGoesToTheFirstVisibleNetworkPageInStationModeOnly)
{
    // Limited to this thread, where the window and its pages live. No module handle is needed for
    // a procedure inside this process.
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, RecordSurveyNotices, nullptr, ::GetCurrentThreadId());
    for (const char* apType : {"0", "1"}) {
        m_registry.Set("nAPtype", apType);
        CKavloPageMainUIDlg& main = Open();
        std::vector<std::pair<CWnd*, CWnd*>> cases; // shown page, page expected to get the notice
        // A visible page is not enough: the link page is shown in the first case and still gets no
        // notice. The last case shows no page at all.
        if (main.m_nMode == 0)
            cases = {{main.m_pLinkInfoPage, nullptr},
                     {main.m_pSiteSurveyPage, main.m_pSiteSurveyPage},
                     {main.m_pProfileCtrlPage, main.m_pProfileCtrlPage},
                     {main.m_pWpsListViewPage, main.m_pWpsListViewPage},
                     {nullptr, nullptr}};
        else
            cases = {{main.m_pApConfigPage, nullptr}, {main.m_pApLinkInfoPage, nullptr}};
        // Windows counts a child of a hidden window as not visible whatever its own style says, so
        // the main window has to be shown.
        main.ShowWindow(SW_SHOW);
        for (const auto& c : cases) {
            main.m_pTabSerial->ShowPage(c.first);
            // Cleared after the page change, so that only the notice sent on the next line is
            // recorded.
            SurveyNoticeTargets().clear();
            EXPECT_EQ(0, main.SendMessage(WM_SITESURVEY_DONE, 0, 0));
            // The hook also sees the notice arrive at the main window, so its handle comes first
            // in each case.
            std::vector<HWND> expected = {main.m_hWnd};
            if (c.second) expected.push_back(c.second->m_hWnd);
            EXPECT_EQ(expected, SurveyNoticeTargets()) << apType;
        }
        m_main.reset();
    }
    ::UnhookWindowsHookEx(hook);
}

TEST_F(MainWindow, EnterDoesNothingEscAndCloseHideAndShowingAgainFindsTheSamePage)
{
    CKavloPageMainUIDlg& main = Open();
    main.ShowWindow(SW_SHOW);
    Click(1005);
    CWnd* adapter = main.m_pAdapterPage;
    // The dialog manager turns Enter into IDOK and Esc into IDCANCEL, so sending these commands
    // stands for the keys.
    main.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(HasVisibleStyle(&main));
    main.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(HasVisibleStyle(&main));
    ASSERT_TRUE(main.IsWindow());
    main.ShowWindow(SW_SHOW);
    main.SendMessage(WM_CLOSE, 0, 0); // the dialog manager posts IDCANCEL
    // The command that hides the window is waiting in the queue, so it has to be pumped before the
    // check.
    PumpMessages();
    EXPECT_FALSE(HasVisibleStyle(&main)) << "the close box hides too";
    ASSERT_TRUE(main.IsWindow());
    main.ShowWindow(SW_SHOW);
    // The same page object, still in front: hiding neither destroys nor resets anything.
    EXPECT_EQ(adapter, main.m_pAdapterPage);
    EXPECT_EQ(adapter, VisiblePage());
    EXPECT_EQ(main.m_hbmAdapter, main.GetBackground());
}

TEST_F(MainWindow, TakesTheBackgroundsLoadedAheadAndLoadsTheRestItself)
{
    StartSkinBackgroundPrefetch(SkinLibraryFolder());
    // One the window will not find ahead: it loads that one itself.
    HBITMAP taken = TakePrefetchedSkinBackground(kMainWindowBackgroundIds[2]);
    // Taking hands the bitmap over to the caller, hence the DeleteObject below.
    ASSERT_NE(nullptr, taken);
    ::DeleteObject(taken);
    CKavloPageMainUIDlg& main = Open();
    // Must be in the order of kMainWindowBackgroundIds, because one index serves both lists. Index
    // 2, taken above, is the profile background.
    const HBITMAP backgrounds[] = {main.m_hbmLinkInfo, main.m_hbmSiteSurvey, main.m_hbmProfile,  main.m_hbmAdapter,
                                   main.m_hbmWizard,   main.m_hbmApConfig,   main.m_hbmApStatus, main.m_hbmApMacFilter};
    for (size_t i = 0; i < kMainWindowBackgroundCount; ++i) {
        BITMAP shape = {};
        ASSERT_TRUE(backgrounds[i] && ::GetObjectA(backgrounds[i], sizeof shape, &shape)) << i;
        // The worker's are sections with memory of their own; the window's own load is the
        // class library's screen bitmap.
        EXPECT_EQ(i != 2, shape.bmBits != nullptr) << i;
        // Null for each id: a background can be taken once, and the window or the lines above
        // already have it.
        EXPECT_EQ(nullptr, TakePrefetchedSkinBackground(kMainWindowBackgroundIds[i])) << i;
    }
    EXPECT_EQ(main.m_hbmLinkInfo, main.GetBackground());
    DropSkinBackgroundPrefetch();
}

TEST_F(MainWindow, WithoutTheSkinLibraryInTheProgramFolderTheProgramIsToldToClose)
{
    // The program folder (the current folder of this test) holds KavloIMG.dll; the window is
    // pointed at a folder without it, and must not fall back on the search path.
    TestFolder empty;
    // An earlier test may have loaded the library. With the handle set to null the window has to
    // load it again, now from the empty folder; the old handle is put back at the end.
    const HMODULE loaded = g_hKavloIMG;
    g_hKavloIMG = nullptr;
    SetSkinLibraryFolderForTests(empty.path().c_str());
    m_main.reset(new CKavloPageMainUIDlg(&m_parent));
    // Create itself has to fail, leaving neither a window nor the global pointers set.
    EXPECT_FALSE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
    EXPECT_FALSE(m_main->IsWindow()) << "no empty window is left";
    EXPECT_EQ(nullptr, g_hKavloIMG);
    EXPECT_EQ(nullptr, g_pMainUIDlg);
    EXPECT_EQ(nullptr, m_main->m_pTabSerial);
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("Load KavloIMG.dll fail", RecordedBoxes()[0].text);
    // The close request reaches the frame through the queue, so it is counted after pumping.
    PumpMessages();
    EXPECT_EQ(1, m_record.closeMessages) << "the frame's own close ends the program";
    SetSkinLibraryFolderForTests("");
    g_hKavloIMG = loaded;
}

TEST_F(MainWindow, HelpOpensOnlyAPlainFileOfTheProgramFolder)
{
    // Static because the opener lambda captures nothing. It outlives the test body, so it is
    // cleared before use.
    static std::vector<std::string> opened;
    opened.clear();
    HelpOpener previous = SetHelpOpenerForTests([](HWND, const char* path) { opened.push_back(path); });
    const std::string helpFile = std::string(GetAppDirectory()) + "KvaSkinTestHelp.chm";
    ::DeleteFileA(helpFile.c_str());
    {
        // CREATE_NEW fails when the file already exists, which is why a leftover is deleted first.
        HANDLE file = ::CreateFileA(helpFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
    }
    // Click reaches the window through m_main; the reference is not needed for the checks.
    CKavloPageMainUIDlg& main = Open();
    const CString savedName = g_LangTable.IDS_HELP_FILE;
    // The first two carry a path, and are refused although a file of that name lies in the program
    // folder. The third is a plain name without a file.
    for (const char* refused : {"..\\KvaSkinTestHelp.chm", "C:\\KvaSkinTestHelp.chm", "Missing.chm"}) {
        g_LangTable.IDS_HELP_FILE = refused;
        Click(1006);
        EXPECT_TRUE(opened.empty()) << refused;
    }
    g_LangTable.IDS_HELP_FILE = "KvaSkinTestHelp.chm";
    Click(1006);
    EXPECT_EQ(std::vector<std::string>{helpFile}, opened) << "by its full path";
    g_LangTable.IDS_HELP_FILE = savedName;
    SetHelpOpenerForTests(previous);
    ::DeleteFileA(helpFile.c_str());
    (void)main;
}

TEST_F(MainWindow, TheSecurityNamesOutliveTheWindowObject)
{
    CString* names = nullptr;
    {
        // Constructed but not created as a window: the constructor alone has to fill the table.
        CKavloPageMainUIDlg main;
        names = g_pSecurityNames;
        ASSERT_NE(nullptr, names);
        EXPECT_EQ("WPA2-PSK", names[6]);
    }
    // A survey thread may still read the table after an unplug deleted the window object.
    ASSERT_EQ(names, g_pSecurityNames);
    EXPECT_EQ("AES", g_pSecurityNames[11]);
    // A second object has to take over the existing table, since replacing it would pull it away
    // from a thread still reading it.
    CKavloPageMainUIDlg again;
    EXPECT_EQ(names, g_pSecurityNames) << "one table for the whole run";
}

namespace {

// What the hook saw of the About box, copied out because the box is gone by the time the click
// returns.
struct AboutSeen {
    // Without this flag, a box that did not open would look the same as one with empty texts.
    bool ran = false;
    bool heldByMain = false;
    std::string driver, utility;
    bool aliveAfterEnterAndEsc = false;
};
AboutSeen g_about;

// Runs inside the click that opens the box, reads its texts, tries both keys and then arranges for
// it to close. The other stages, and dialogs of other types, pass through unchanged.
INT_PTR InspectAbout(CDialog& dialog, KvaModalStage stage)
{
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    auto* about = dynamic_cast<CKavloPageAboutDlg*>(&dialog);
    if (!about) return KVA_MODAL_RUN;
    g_about.ran = true;
    // The main window has to know its box while it is open; the test checks afterwards that the
    // pointer is null again.
    g_about.heldByMain = MainUIDlg() && MainUIDlg()->m_pAboutDlg == about;
    char text[200] = {};
    ::GetDlgItemTextA(about->m_hWnd, 1005, text, sizeof text);
    g_about.driver = text;
    ::GetDlgItemTextA(about->m_hWnd, 1006, text, sizeof text);
    g_about.utility = text;
    // Sent, not posted, so both commands have been handled before the state is read.
    about->SendMessage(WM_COMMAND, IDOK, 0);
    about->SendMessage(WM_COMMAND, IDCANCEL, 0);
    g_about.aliveAfterEnterAndEsc =
        about->IsWindow() && about->GetModalResult() != IDOK && about->GetModalResult() != IDCANCEL;
    // The close button ends it (posted: it ends the modal loop, which starts next).
    ::PostMessageA(about->m_hWnd, WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), 0);
    // Lets the real modal loop start; it finds the posted click in the queue and ends without a
    // user.
    return KVA_MODAL_RUN;
}

} // namespace

TEST_F(MainWindow, AboutShowsTheDriverVersionAndOnlyItsCloseButtonEndsIt)
{
    TestFolder scenario;
    scenario.write("Old.ini", "[Adapter]\nDescription = KVA-4410 Wireless LAN USB Adapter\nDriverVersion = 3.0.0c\n");
    const struct {
        const char* scenarioPath; // null: the default scenario
        const char* driver;
    } cases[] = {{nullptr, "3.1.4410.2009"}, {"Old.ini", "3.0.0c"}};
    CKavloPageMainUIDlg& main = Open();
    KvaModalDialogHook previous = KvaSetModalDialogHook(InspectAbout);
    for (const auto& c : cases) {
        // Loaded while the main window is already open, so the version shown has to be read for
        // each opening and not remembered from the start.
        ASSERT_TRUE(SimAir_LoadScenario(c.scenarioPath ? scenario.file(c.scenarioPath).c_str() : nullptr));
        g_about = AboutSeen();
        Click(1007);
        EXPECT_TRUE(g_about.ran);
        EXPECT_TRUE(g_about.heldByMain);
        EXPECT_EQ(c.driver, g_about.driver);
        // The same in both cases, while the driver version changes with the scenario: the two
        // texts come from different sources.
        EXPECT_EQ("3.0.0c", g_about.utility);
        EXPECT_TRUE(g_about.aliveAfterEnterAndEsc) << "Enter and Esc leave it open";
        EXPECT_EQ(nullptr, main.m_pAboutDlg);
    }
    KvaSetModalDialogHook(previous);
    // The scenario is shared by the whole process, so the default is put back for later tests.
    ASSERT_TRUE(SimAir_LoadScenario(nullptr));
}

namespace {

// The rows [top, bottom) of the first title band of a background below the tabs, at column x:
// the page panel is one flat colour, and a band is the first run of other rows on it. {-1, -1}
// when the column shows none.
std::pair<LONG, LONG> BandRows(HBITMAP background, LONG x)
{
    // Works in three scans down one column. If the panel starts at row 116 and a band covers rows
    // 130 to 149, the scans stop at 116, 130 and 150, and the result is {130, 150}.
    BITMAP info = {};
    if (!::GetObjectA(background, sizeof info, &info)) return {-1, -1};
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = info.bmWidth;
    // With a positive height the rows would come bottom-up, and y would no longer match window
    // coordinates.
    format.bmiHeader.biHeight = -info.bmHeight; // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows have no padding, so y * width + x finds a pixel. The filler
    // differs from the panel colour, so it cannot pass for panel.
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight, 0xDEADBEEF);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, background, 0, info.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != info.bmHeight) return {-1, -1};
    // The mask drops the fourth byte, which carries no colour in this format.
    auto at = [&](LONG y) { return pixels[static_cast<size_t>(y) * info.bmWidth + x] & 0xFFFFFF; };
    constexpr DWORD kPanel = 0xFAFAFA;
    LONG y = 0;
    while (y < info.bmHeight && at(y) != kPanel) ++y; // down to the panel under the tabs
    while (y < info.bmHeight && at(y) == kPanel) ++y;
    const LONG top = y;
    while (y < info.bmHeight && at(y) != kPanel) ++y;
    // Also reached when a band runs to the last row: without panel below it, its end is not known.
    if (top >= info.bmHeight || y >= info.bmHeight) return {-1, -1};
    return {top, y};
}

// A control's rectangle in the main window's client area, where the background is painted.
RECT InMainWindow(const CKavloPageMainUIDlg& main, CWnd* page, int id)
{
    // Stays at -1 when the page has no such control; the callers test the left edge for that.
    RECT r = {-1, -1, -1, -1};
    HWND control = ::GetDlgItem(page->m_hWnd, id);
    if (control == nullptr) return r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, main.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

// On the reference screen each page's title lies on the band the background draws for it and
// the first rows of the page (labels, values, lists) lie wholly below it.
TEST_F(MainWindow, PageTitlesLieOnTheirBandsAndTheFirstRowsBelowThem)
{
    RECT client = {};
    // The pages have different types, so a small function fetches each as CWnd*. The backgrounds
    // share one type, and a member pointer is enough. Both are applied to the window opened for
    // the case, as each case builds a new one.
    const struct Case {
        const char* page;
        int mode;
        CWnd* (*slot)(const CKavloPageMainUIDlg&);
        HBITMAP CKavloPageMainUIDlg::*background;
        int title;
        std::vector<int> below;
    } cases[] = {
        {"link information, status",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pLinkInfoPage; },
         &CKavloPageMainUIDlg::m_hbmLinkInfo,
         1001,
         {1002, 1016, 1003, 1017}},
        {"link information, statistics",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pLinkInfoPage; },
         &CKavloPageMainUIDlg::m_hbmLinkInfo,
         1037,
         {1023, 1024}},
        {"site survey",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pSiteSurveyPage; },
         &CKavloPageMainUIDlg::m_hbmSiteSurvey,
         1014,
         {1000}},
        {"site survey, information",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pSiteSurveyPage; },
         &CKavloPageMainUIDlg::m_hbmSiteSurvey,
         1013,
         {1003, 1008}},
        {"profile list",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pProfilePage; },
         &CKavloPageMainUIDlg::m_hbmProfile,
         1012,
         {1000}},
        {"profile information",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pProfilePage; },
         &CKavloPageMainUIDlg::m_hbmProfile,
         1013,
         {1001, 1002}},
        {"first wizard step",
         0,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pProfileCtrlPage; },
         &CKavloPageMainUIDlg::m_hbmWizard,
         1000,
         {1006, 1018}},
        {"soft-AP status",
         1,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pApLinkInfoPage; },
         &CKavloPageMainUIDlg::m_hbmApStatus,
         1002,
         {1003, 1015}},
        {"soft-AP association list",
         1,
         [](const CKavloPageMainUIDlg& m) -> CWnd* { return m.m_pApLinkInfoPage; },
         &CKavloPageMainUIDlg::m_hbmApStatus,
         1021,
         {1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        m_registry.Set("nAPtype", c.mode ? "1" : "0");
        CKavloPageMainUIDlg& main = Open();
        ::GetClientRect(main.m_hWnd, &client);
        EXPECT_EQ(750, client.right);
        EXPECT_EQ(460, client.bottom);
        CWnd* page = c.slot(main);
        ASSERT_NE(nullptr, page);
        const RECT title = InMainWindow(main, page, c.title);
        // A negative edge means that the page has no control with this id.
        ASSERT_GE(title.left, 0);
        // Looks two pixels inside the title's left edge, so the band measured is the one under the
        // text itself.
        const auto [top, bottom] = BandRows(main.*c.background, title.left + 2);
        // Also fails for the {-1, -1} of a column without a band.
        ASSERT_GT(top, 116) << "no band under the title";
        EXPECT_GE(title.top, top);
        // Both bottoms are exclusive, so a title that ends exactly with the band still lies on it.
        EXPECT_LE(title.bottom, bottom);
        for (int id : c.below) {
            const RECT row = InMainWindow(main, page, id);
            ASSERT_GE(row.left, 0) << id;
            EXPECT_GE(row.top, bottom) << id;
            // The band, if any, over this row's own column ends above it too.
            const auto [rowTop, rowBottom] = BandRows(main.*c.background, row.left + 2);
            // A column without a band gives -1, and a band further down belongs to a later title;
            // neither limits this row.
            if (rowTop > 0 && rowTop < row.top) {
                EXPECT_GE(row.top, rowBottom) << id;
            }
        }
        m_main.reset();
    }
}

TEST_F(MainWindow, TheWindowAndItsAboutBoxGiveBackEveryGdiObjectTheyMade)
{
    // A first window loads what the process keeps for good (the skin library); the count is
    // taken after it.
    Open();
    m_main.reset();
    const long before = KvaLiveGdiObjects();

    CKavloPageMainUIDlg& main = Open();
    // A second reference point: opening and closing the About box has to come back to this count,
    // not to the one without a window.
    const long withWindow = KvaLiveGdiObjects();
    EXPECT_GE(withWindow, before + 8) << "at least the eight backgrounds";
    ASSERT_TRUE(main.GetBackground());
    KvaModalDialogHook previous = KvaSetModalDialogHook(InspectAbout);
    // Each run has to return to the same count, so an opening may not leave its objects for the
    // next one to free.
    for (int run = 1; run <= 2; ++run) {
        g_about = AboutSeen();
        Click(1007);
        ASSERT_TRUE(g_about.ran);
        EXPECT_EQ(withWindow, KvaLiveGdiObjects()) << "the About box's background and fonts, run " << run;
    }
    KvaSetModalDialogHook(previous);
    m_main.reset();
    EXPECT_EQ(before, KvaLiveGdiObjects()) << "the window's backgrounds, fonts and bitmaps";
}

// On the reference screen, with the shipped texts, every label of the main window, of every page
// of both modes and of the popups shows its whole text in the font it is drawn with.
TEST_F(MainWindow, EveryShippedTextFitsWhereItIsDrawn)
{
    CString folder;
    ASSERT_TRUE(ReadProgramFolder(folder));
    // None today: an entry names a dialog class and a control whose text may be cut, and why.
    const std::vector<textfit::Exception> exceptions = {};
    // The helper gets three steps: set the mode, open the window, close it. The window stays owned
    // by m_main, so TearDown still removes it if a check fails halfway.
    const std::vector<textfit::CutText> cuts = textfit::CollectEveryCut(
        std::string(folder.GetString()) + "Languages\\Lang.ini",
        [this](const char* mode) { m_registry.Set("nAPtype", mode); },
        [this]() -> CKavloPageMainUIDlg& { return Open(); }, [this] { m_main.reset(); });
    textfit::ExpectOnlyTheExceptions(cuts, exceptions);
}

// On the reference screen every control of every page of both modes lies within its page's
// width where the page put it, the rows a page shows for one choice only included.
TEST_F(MainWindow, EveryControlOfEveryPageEndsWithinThePage)
{
    // The rows a page hides for one choice are measured too; the list from HiddenForGood names
    // what is treated apart.
    textfit::ExpectEveryControlWithinItsPage([this](const char* mode) { m_registry.Set("nAPtype", mode); },
                                             [this]() -> CKavloPageMainUIDlg& { return Open(); },
                                             [this] { m_main.reset(); }, textfit::HiddenForGood());
}

// On the screen the test runs on, the columns of every list of every page of both modes fit the
// width its rows have beside the vertical scroll bar: no list scrolls sideways.
TEST_F(MainWindow, EveryListsColumnsLeaveRoomForTheVerticalScrollBar)
{
    // Counted over both modes, because the loop would also pass if it found no list to measure.
    int lists = 0;
    for (const char* mode : {"0", "1"}) {
        m_registry.Set("nAPtype", mode);
        CKavloPageMainUIDlg& main = Open();
        for (CWnd* page : main.m_pTabSerial->Pages())
            lists += listfit::ExpectEveryListFits(page->m_hWnd, textfit::ClassNameOf(*page));
        m_main.reset();
    }
    EXPECT_EQ(5, lists) << "the survey, profile, profile step, WPS and access point lists";
}

// A click on any radio of any page of both modes chooses it and clears the others of its choice.
TEST_F(MainWindow, EachRadioOfEveryPageCanBeChosenAlone)
{
    // The same three steps as in the text check, so both modes are covered by windows that the
    // fixture owns.
    radiogroups::ExpectEveryRadioOfEveryPageChosenAlone([this](const char* mode) { m_registry.Set("nAPtype", mode); },
                                                        [this]() -> CKavloPageMainUIDlg& { return Open(); },
                                                        [this] { m_main.reset(); });
}
