#pragma once
// The XP edition's skin main window over the classic survey, profile and editor pages on the
// simulated adapter (adapter started, Windows XP, station mode, program clock 20 times faster),
// with a stand-in for the hidden frame that takes the mode commands, the shell's progress and
// switch reload recorded and the boxes recorded instead of shown. The stored layouts are off
// unless a test turns them on. The window is opened by each test, after it set the start state.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/ViewGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/TestFolder.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/DpiLayout.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "skinui/SkinLibrary.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkThreadWaits.h"

namespace xpskin {

constexpr int kOsWindowsXp = 104;

// What the window asked of the shell.
struct ShellRecord {
    std::vector<UINT> frameCommands;
    int progressRuns = 0;
    std::string progressCaption, progressText;
    int uiConfigReloads = 0;
    // The tab caption of the second tab when the switch reloaded the UI config.
    std::string secondTabAtReload;
    // What the frame writes as "nAPtype" on a mode command; false: it refuses.
    bool frameAccepts = true;
};

struct FixtureState {
    ShellRecord* record = nullptr;
    PrivateInstallFolder* registry = nullptr;
    HWND frame = nullptr;
    CWLanProfilePage* profiles = nullptr;
    CWLanAvailableNetworkPage* survey = nullptr;
};
inline FixtureState g_state;

class FakeFrame : public HostWindow {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && g_state.record) {
            g_state.record->frameCommands.push_back(LOWORD(wParam));
            if (g_state.record->frameAccepts)
                g_state.registry->Set("nAPtype", LOWORD(wParam) == kFrameApModeCommand ? "1" : "0");
            return 0;
        }
        if (message == kFrameCloseMessage) return 0;
        return HostWindow::WindowProc(message, wParam, lParam);
    }
};

inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        if (c == '\n') ++lines;
    return lines;
}

// The program folder's DpiConfig\ (the layout scheme's folder), with its trailing backslash.
inline std::string ProgramLayoutFolder()
{
    CString folder;
    ReadProgramFolder(folder);
    return std::string(folder.GetString()) + "DpiConfig\\";
}

class XpSkinWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWindowsXp;
        g_bXPOrLater = 1;
        g_nOpMode = kOpModeStation;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        LoadScenario(false);
        kva::SetClockDivisor(20);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_savedServices = g_shellServices;
        g_state.record = &m_record;
        g_state.registry = &m_registry;
        g_state.frame = m_frame.m_hWnd;
        g_shellServices.frameWindow = [] { return g_state.frame; };
        g_shellServices.showProgress = [](const char* caption, const char* text, int) {
            ++g_state.record->progressRuns;
            g_state.record->progressCaption = caption;
            g_state.record->progressText = text;
        };
        g_shellServices.loadUIConfig = [] {
            ++g_state.record->uiConfigReloads;
            if (CKavloPageMainUIDlg* main = MainUIDlg())
                g_state.record->secondTabAtReload = main->m_tabSiteSurvey.GetCaption().GetString();
        };
        g_shellServices.selectSetViewTab = [](int, int) {};
        g_shellServices.classicPage = [](int index) -> CPropertyViewPage* {
            if (index == kClassicSurveyPage) return g_state.survey;
            if (index == kClassicProfilePage) return g_state.profiles;
            return nullptr;
        };
        g_shellServices.skinProfileRows = []() -> std::vector<ProfileListEntry>* {
            CKavloPageMainUIDlg* main = MainUIDlg();
            return main && main->m_pProfilePage ? &main->m_pProfilePage->m_rows : nullptr;
        };
        g_shellServices.refreshSkinProfileList = [] {
            if (CKavloPageMainUIDlg* main = MainUIDlg())
                if (main->m_pProfilePage) main->m_pProfilePage->RefreshList();
        };
        g_LangTable.IDS_VAL_DEFAULT = "Default text";
        g_LangTable.IDS_VAL_ANY = "Any text";
        g_LangTable.IDS_VAL_INFRA = "Infrastructure";
        g_LangTable.IDS_VAL_ADHOC = "Ad-Hoc";
        g_LangTable.IDS_VAL_AUTO = "Auto";
        g_LangTable.IDS_VAL_OPEN = "Open";
        g_LangTable.IDS_VAL_SHARE = "Shared";
        g_LangTable.IDS_VAL_DISABLE = "Disable";
        g_LangTable.IDS_AP_CONFIGURATION = "AP Configuration";
        g_LangTable.IDS_LAB_SITESURVEY_BTN = "Site Survey";
        g_LangTable.IDS_KVA4410_INIT_AP_MODE = "Starting the access point";
        g_LangTable.IDS_KVA4410_INIT_STA_MODE = "Starting the station";
        // The stored layouts stay out of the tests that are not about them.
        g_LangTable.IDS_DPI_BE_USED = "0";
        g_LangTable.IDS_DPI_READY = "1";

        m_host = std::make_unique<HostWindow>(900, 620);
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        g_pStationEditorPage = m_editor.get();
        m_survey = std::make_unique<CWLanAvailableNetworkPage>();
        ASSERT_TRUE(m_survey->CreatePage(m_host.get()));
        m_profiles = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_profiles->CreatePage(m_host.get()));
        g_state.profiles = m_profiles.get();
        g_state.survey = m_survey.get();
        // Only the placeholder tests let the profile list page store its placeholder.
        g_bCheckDefaultProfile = 0;
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        EXPECT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        kva::SetClockDivisor(1);
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        m_main.reset();
        for (CPropertyViewPage* page :
             std::vector<CPropertyViewPage*>{m_survey.get(), m_profiles.get(), m_editor.get()})
            if (page && page->m_hWnd) page->DestroyWindow();
        g_state = {};
        m_survey.reset();
        m_profiles.reset();
        g_pStationEditorPage = nullptr;
        m_editor.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        KvaSetMessageBoxHook(m_previousBoxHook);
        ResetSharedStateToStart();
        g_LangTable.IDS_DPI_BE_USED = "1";
        g_LangTable.IDS_DPI_READY = "1";
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }

    // The default scenario, with Windows zero configuration running and managing the adapter
    // when asked.
    void LoadScenario(bool zeroConfig)
    {
        if (zeroConfig) {
            std::string text = ReadFileText(ProgramFolder() + "SimAir.ini");
            const size_t at = text.find("ZeroConfigService = 0");
            ASSERT_NE(std::string::npos, at);
            text.replace(at, std::strlen("ZeroConfigService = 0"), "ZeroConfigService = 1");
            m_scenario.write("SimAir.ini", text);
            ASSERT_TRUE(SimAir_LoadScenario(m_scenario.file("SimAir.ini").c_str()));
        } else {
            ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        }
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
    }
    static std::string ProgramFolder()
    {
        CString folder;
        ReadProgramFolder(folder);
        return folder.GetString();
    }

    CKavloPageMainUIDlg& Open()
    {
        m_main.reset();
        m_main = std::make_unique<CKavloPageMainUIDlg>(&m_parent);
        EXPECT_TRUE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
        // The process-wide table is filled once; these tests need it from the texts above.
        FillSecurityNameTable(g_pSecurityNames);
        return *m_main;
    }
    void ClickMain(int id)
    {
        m_main->SendMessage(WM_COMMAND, MAKEWPARAM(id, id >= 1008 ? BN_CLICKED : STN_CLICKED), 0);
    }
    CWnd* VisiblePage() const
    {
        CWnd* shown = nullptr;
        for (CWnd* page : m_main->m_pTabSerial->Pages())
            if (HasVisibleStyle(page)) shown = page;
        return shown;
    }
    static bool Enabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }
    static std::string Text(HWND window)
    {
        char text[256] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static std::string Item(CWnd* page, int id) { return Text(::GetDlgItem(page->m_hWnd, id)); }
    // Windows of the dialog as the layout scheme counts them.
    static size_t WindowCount(CWnd* dialog)
    {
        std::vector<CWnd*> windows;
        CollectChildWindows(dialog, windows);
        return windows.size();
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_scenario;
    ShellRecord m_record;
    FakeFrame m_frame;
    HostWindow m_parent;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CNetworkProperty> m_editor;
    std::unique_ptr<CWLanAvailableNetworkPage> m_survey;
    std::unique_ptr<CWLanProfilePage> m_profiles;
    std::unique_ptr<CKavloPageMainUIDlg> m_main;
    ShellServices m_savedServices;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
};

} // namespace xpskin
