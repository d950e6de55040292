// The XP edition's skin main window: who may switch modes, where it opens, which configuration
// controls start disabled while Windows zero configuration manages the adapter, and its mode
// switch with the stored layout of each page set.
#include "xp/tests/skinwin/XpSkinWindowFixture.h"

#include <cstdio>

#include "skinkit/WindowPlacement.h"
#include "xp/tests/XpConfigControls.h"

namespace {

using xpconfig::ApControls;
using xpconfig::ExpectEnabled;
using xpconfig::StationControls;
using xpskin::XpSkinWindowTest;

class XpMainWindow : public XpSkinWindowTest {};

TEST_F(XpMainWindow, TheModeSwitchIsHiddenUnlessHideSoftApIsZero)
{
    // The machine keeps zero configuration's interface list: the user may change settings.
    const struct {
        // A null pointer stands for a file without the key, which hides the switch just as "1"
        // does. "01" shows it although its number equals 1, so the setting is not compared as a
        // number.
        const char* hideSoftAp;
        bool shown;
    } cases[] = {{nullptr, false}, {"1", false}, {"0", true}, {"01", true}};
    for (const auto& c : cases) {
        const std::string name = c.hideSoftAp ? c.hideSoftAp : "no key";
        // The file is written before Open, and the window is closed at the end of each pass, so
        // each window starts with its own case's setting.
        m_ini.WriteUiConfig(std::string("[UI Config]\n") +
                            (c.hideSoftAp ? std::string("HideSoftAP=") + c.hideSoftAp + "\n" : ""));
        CKavloPageMainUIDlg& main = Open();
        EXPECT_EQ(1, g_bIsAdministrator) << name;
        EXPECT_EQ(c.shown, HasVisibleStyle(&main.m_radioApMode)) << name;
        EXPECT_EQ(c.shown, HasVisibleStyle(&main.m_radioStationMode)) << name;
        // The captions beside the two radios are separate controls and must be hidden or shown
        // together with them.
        for (int caption : {1108, 1109})
            EXPECT_EQ(c.shown, HasVisibleStyle(::GetDlgItem(main.m_hWnd, caption))) << name << " " << caption;
        m_main.reset();
    }
}

TEST_F(XpMainWindow, OpensCentredAcrossTheDesktopAtAFifthOfItsFreeHeight)
{
    CKavloPageMainUIDlg& main = Open();
    RECT window = {}, desktop = {};
    ::GetWindowRect(main.m_hWnd, &window);
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // The free width is halved with integer division, so an odd number of spare pixels may leave
    // the window one pixel off centre.
    EXPECT_EQ(desktop.left + (desktop.right - desktop.left - width) / 2, window.left);
    // Half of the free height is taken first, as an integer, then a fifth of that, and the cast
    // drops the fraction. With 268 free pixels and a desktop starting at 0 this is 134, then 26.8,
    // so the top is 26. Reordering the steps could change the result by a pixel.
    EXPECT_EQ(static_cast<int>(desktop.top + ((desktop.bottom - desktop.top) - height) / 2 * 0.2), window.top);
    EXPECT_FALSE(HasVisibleStyle(&main.m_stcFrame));
    EXPECT_FALSE(HasVisibleStyle(&main.m_btnMore));
}

TEST_F(XpMainWindow, ZeroConfigurationManagingTheStationDisablesItsConfigControlsFromTheStart)
{
    // The scenario must be loaded before the window opens, because the controls are disabled
    // during opening. The assertion confirms that zero configuration is really on; otherwise the
    // test would be checking the wrong state.
    LoadScenario(true);
    ASSERT_EQ(1, ZX_IsXPConfig());
    // "0" opens the window in station mode and "1" in access point mode.
    m_registry.Set("nAPtype", "0");
    CKavloPageMainUIDlg& main = Open();
    ExpectEnabled(StationControls(main), false, "at the start");
    // The tabs and the lists still work; the controls stay disabled.
    const struct {
        int tab;
        CWnd* page;
    } tabs[] = {{1003, main.m_pSiteSurveyPage},
                {1004, main.m_pProfilePage},
                {1005, main.m_pAdapterPage},
                {1002, main.m_pLinkInfoPage}};
    // Showing a page could enable its controls again, so each station tab is visited before the
    // controls are checked a second time.
    for (const auto& t : tabs) {
        ClickMain(t.tab);
        EXPECT_EQ(t.page, VisiblePage()) << t.tab;
        EXPECT_TRUE(::IsWindowEnabled(main.m_tabSiteSurvey.m_hWnd));
    }
    // Control 1000 on both pages is not one of the configuration controls and must stay usable
    // while those are disabled.
    EXPECT_TRUE(Enabled(main.m_pSiteSurveyPage, 1000));
    EXPECT_TRUE(Enabled(main.m_pProfilePage, 1000));
    ExpectEnabled(StationControls(main), false, "after the tabs");
    // The tray's toggle turns zero configuration off.
    main.EnableConfigControls(TRUE);
    ExpectEnabled(StationControls(main), true, "given back");
}

TEST_F(XpMainWindow, WithoutZeroConfigurationOrInAccessPointModeNothingIsDisabled)
{
    m_registry.Set("nAPtype", "0");
    ExpectEnabled(StationControls(Open()), true, "station, zero configuration off");
    m_main.reset();
    // Zero configuration on: the rule is for station mode only.
    LoadScenario(true);
    m_registry.Set("nAPtype", "1");
    CKavloPageMainUIDlg& main = Open();
    // Makes sure the access point pages are really up, since ApControls refers to controls of that
    // page set.
    ASSERT_EQ(1, main.m_nMode);
    ExpectEnabled(ApControls(main), true, "access point, zero configuration on");
    // The automatic rule skips this mode, but an explicit call must still disable the controls.
    // This also shows that the enabled result above was not simply a page that ignores the
    // setting.
    main.EnableConfigControls(FALSE);
    ExpectEnabled(ApControls(main), false, "taken by the tray's toggle");
}

TEST_F(XpMainWindow, TheRadioOfTheCurrentModeOnlyReenablesTheWindow)
{
    m_registry.Set("nAPtype", "0");
    CKavloPageMainUIDlg& main = Open();
    CEditionPageHost* host = main.m_pTabSerial;
    // The window is disabled by hand first, so that its being enabled afterwards can only come
    // from SwitchMode.
    main.EnableWindow(FALSE);
    main.SwitchMode(0);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_TRUE(m_record.frameCommands.empty());
    EXPECT_EQ(0, m_record.progressRuns);
    // The same host pointer means that the page set was not built again. Together with the empty
    // command list and no progress run, it shows that asking for the current mode does no
    // switching work.
    EXPECT_EQ(host, main.m_pTabSerial);
}

TEST_F(XpMainWindow, ASwitchShowsTheModeTextFirstAndReloadsTheSwitchesBeforeTheTabCaptions)
{
    m_registry.Set("nAPtype", "0");
    CKavloPageMainUIDlg& main = Open();
    // 1008 is the access point radio and 1009 the station one; the click takes the same path as a
    // user's.
    ClickMain(1008);
    ASSERT_EQ(1u, m_record.frameCommands.size());
    EXPECT_EQ(kFrameApModeCommand, m_record.frameCommands[0]);
    EXPECT_EQ("Starting the access point", m_record.progressCaption);
    EXPECT_EQ("", m_record.progressText);
    EXPECT_EQ(1, main.m_nMode);
    EXPECT_EQ(3u, main.m_pTabSerial->Pages().size());
    EXPECT_EQ(1, m_record.uiConfigReloads);
    // The fixture notes the second tab's caption at the moment of the reload. Still finding the
    // station caption there, and the access point one afterwards, proves the order of the two
    // steps.
    EXPECT_EQ("Site Survey", m_record.secondTabAtReload) << "the captions follow the reload";
    EXPECT_EQ("AP Configuration", std::string(main.m_tabSiteSurvey.GetCaption()));
    // The new page set starts with its configuration controls enabled.
    ExpectEnabled(ApControls(main), true, "after the switch");
}

TEST_F(XpMainWindow, ASwitchTheFrameRefusedKeepsThePages)
{
    m_registry.Set("nAPtype", "0");
    // The frame will refuse the command. The progress window still runs once, because it is up
    // while the frame is asked, but the mode, the host, the 18 station pages and the captions must
    // stay as they were.
    m_record.frameAccepts = false;
    CKavloPageMainUIDlg& main = Open();
    CEditionPageHost* host = main.m_pTabSerial;
    ClickMain(1008);
    EXPECT_EQ(1, m_record.progressRuns);
    EXPECT_EQ(0, main.m_nMode);
    EXPECT_EQ(host, main.m_pTabSerial);
    EXPECT_EQ(18u, main.m_pTabSerial->Pages().size());
    EXPECT_EQ(0, m_record.uiConfigReloads);
    EXPECT_EQ("Site Survey", std::string(main.m_tabSiteSurvey.GetCaption()));
}

// The program folder's layout files of the two page sets, put back as they were afterwards.
class XpMainWindowLayout : public XpSkinWindowTest {
protected:
    void SetUp() override
    {
        XpSkinWindowTest::SetUp();
        m_folder = xpskin::ProgramLayoutFolder();
        // True only if this call made the folder. TearDown removes the folder only in that case,
        // so one that existed before is kept.
        m_createdFolder = ::CreateDirectoryA(m_folder.c_str(), nullptr) != FALSE;
        // Saved in the order of kNames, since TearDown pairs the texts with the names by index. A
        // file that does not exist is kept as "<missing>" and is deleted again instead of being
        // written with that text.
        for (const char* name : kNames) m_saved.push_back(xpskin::ReadFileText(m_folder + name));
    }
    void TearDown() override
    {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            const std::string path = m_folder + kNames[i];
            if (m_saved[i] == "<missing>") {
                ::DeleteFileA(path.c_str());
            } else {
                // Binary mode keeps the carriage returns in the saved text exactly as they were
                // read.
                std::ofstream out(path, std::ios::binary);
                out << m_saved[i];
            }
        }
        // Comes after the files have been dealt with, because RemoveDirectoryA fails on a folder
        // that is not empty.
        if (m_createdFolder) ::RemoveDirectoryA(m_folder.c_str());
        XpSkinWindowTest::TearDown();
    }
    std::string File(const char* name) const { return xpskin::ReadFileText(m_folder + name); }
    void Write(const char* name, const std::string& text) const
    {
        std::ofstream out(m_folder + name, std::ios::binary);
        out << text;
    }

    static constexpr const char* kNames[] = {"_dpiFileStation", "_dpiFileSoftAP"};
    std::string m_folder;
    bool m_createdFolder = false;
    std::vector<std::string> m_saved;
};

TEST_F(XpMainWindowLayout, ASwitchRecordsOrReplaysTheLayoutOfTheNewPageSet)
{
    // The first text turns the stored layouts on; the second chooses between recording with "0"
    // and replaying with "1". Both files are deleted so that whatever is found later was recorded
    // by this test.
    g_LangTable.IDS_DPI_BE_USED = "1";
    g_LangTable.IDS_DPI_READY = "0"; // record
    ::DeleteFileA((m_folder + "_dpiFileStation").c_str());
    ::DeleteFileA((m_folder + "_dpiFileSoftAP").c_str());
    m_registry.Set("nAPtype", "0");
    CKavloPageMainUIDlg& main = Open();
    const std::string station = File("_dpiFileStation");
    // A recorded layout has one line for each window counted by WindowCount, so the line count
    // shows whether the whole page set was written.
    EXPECT_EQ(static_cast<int>(WindowCount(&main)), xpskin::LineCount(station));
    EXPECT_EQ("<missing>", File("_dpiFileSoftAP"));
    ClickMain(1008);
    ASSERT_EQ(1, main.m_nMode);
    EXPECT_EQ(static_cast<int>(WindowCount(&main)), xpskin::LineCount(File("_dpiFileSoftAP")));
    // The two page sets have different numbers of windows, so equal counts would mean that one
    // set's layout had been written for both.
    EXPECT_NE(xpskin::LineCount(station), xpskin::LineCount(File("_dpiFileSoftAP")));

    // Replay: the footer moved in the stored station layout goes there on the switch back.
    std::vector<CWnd*> windows;
    ClickMain(1009);
    ASSERT_EQ(0, main.m_nMode);
    // The position of a window in this list is also its line number in the layout file, which is
    // how the footer's line is found. The windows are collected after the switch back, because the
    // switches replace the pages.
    CollectChildWindows(&main, windows);
    size_t footer = 0;
    while (footer < windows.size() && windows[footer]->m_hWnd != main.m_stcFooter.m_hWnd) ++footer;
    ASSERT_LT(footer, windows.size());
    std::string edited;
    std::istringstream lines(File("_dpiFileStation"));
    std::string line;
    // A line holds left, top, right and bottom, so 21,401,301,416 is 280 wide. getline removes
    // only the line feed, which is added back to each line; the new line brings its own carriage
    // return to match the others.
    for (size_t i = 0; std::getline(lines, line); ++i)
        edited += (i == footer ? std::string("21,401,301,416\r") : line) + "\n";
    Write("_dpiFileStation", edited);
    g_LangTable.IDS_DPI_READY = "1"; // replay
    // The layout is applied when a page set is entered, so the window has to leave station mode
    // and come back before the edited line can take effect.
    ClickMain(1008);
    ClickMain(1009);
    RECT placed = {};
    ::GetWindowRect(main.m_stcFooter.m_hWnd, &placed);
    ::MapWindowPoints(nullptr, main.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(21, placed.left);
    EXPECT_EQ(401, placed.top);
    EXPECT_EQ(280, placed.right - placed.left);
    EXPECT_EQ(edited, File("_dpiFileStation")) << "replay leaves the file alone";
}

} // namespace
