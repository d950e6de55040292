#pragma once
// The skinned main window with its station pages over the classic survey page, profile page
// and profile editor, on the simulated adapter's default scenario (adapter started, Windows 7
// 64-bit, station mode, program clock 20 times faster), with the boxes recorded instead of
// shown. The skin page tests derive their fixtures from this one and add their texts and first
// steps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "skinkit/LanguageTable.h"
#include "skinkit/SecurityNames.h"
#include "skinkit/TabSerialDialog.h"
#include "skinui/AdministratorCheck.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "skinui/KavloPageProfileDlg.h"
#include "station/LinkThread.h"
#include "station/NetworkProperty.h"
#include "station/ProfileList.h"
#include "station/SiteSurveyThread.h"
#include "station/WLanAvailableNetworkPage.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkThreadWaits.h"

namespace skinpagetest {

inline BOOL Administrator() { return TRUE; }

// The classic pages the skin pages reach through the shell's page slot.
struct ClassicPages {
    CWLanProfilePage* profiles = nullptr;
    CWLanAvailableNetworkPage* survey = nullptr;
};
inline ClassicPages g_classicPages;

class SkinPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        SetWorkerIdleEvents();
        SetWindowsVersion();
        g_nOpMode = kOpModeStation;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        kva::SetClockDivisor(20);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordMessageBox);
        m_previousAdminTest = SetAdministratorTestForTests(Administrator);
        m_savedServices = g_shellServices;
        g_shellServices.selectSetViewTab = [](int, int) {};
        g_shellServices.surveyDone = [] {
            if (g_pMainUIDlg) g_pMainUIDlg->SendMessage(WM_SITESURVEY_DONE, 0, 0);
        };
        g_shellServices.classicPage = [](int index) -> CPropertyViewPage* {
            if (index == kClassicSurveyPage) return g_classicPages.survey;
            if (index == kClassicProfilePage) return g_classicPages.profiles;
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
        g_LangTable.IDS_VAL_SEARCHING = "Searching";
        g_LangTable.IDS_VAL_DEFAULT = "Default";
        g_LangTable.IDS_VAL_ANY = "Any";
        g_LangTable.IDS_VAL_INFRA = "Infrastructure";
        g_LangTable.IDS_VAL_ADHOC = "Ad-Hoc";
        g_LangTable.IDS_VAL_AUTO = "Auto";
        g_LangTable.IDS_VAL_OPEN = "Open";
        g_LangTable.IDS_VAL_SHARE = "Shared";
        g_LangTable.IDS_VAL_DISABLE = "Disable";
        g_LangTable.IDS_WPANONE = "WPA-None";
        g_LangTable.IDS_MSG_ADHOC_SECURITY_UNSUPPORTED = "no ad hoc profile holds WPA";

        m_host = std::make_unique<HostWindow>(900, 620);
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        g_pStationEditorPage = m_editor.get();
        m_survey = std::make_unique<CWLanAvailableNetworkPage>();
        ASSERT_TRUE(m_survey->CreatePage(m_host.get()));
        m_profiles = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_profiles->CreatePage(m_host.get()));
        g_classicPages = {m_profiles.get(), m_survey.get()};
        OpenMain();
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        EXPECT_TRUE(PumpUntil([] { return IsIdle(ScanIdleEvent); }));
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        m_main.reset();
        for (CPropertyViewPage* page :
             std::vector<CPropertyViewPage*>{m_survey.get(), m_profiles.get(), m_editor.get()})
            if (page && page->m_hWnd) page->DestroyWindow();
        g_classicPages = {};
        m_survey.reset();
        m_profiles.reset();
        g_pStationEditorPage = nullptr;
        m_editor.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        SetAdministratorTestForTests(m_previousAdminTest);
        KvaSetMessageBoxHook(m_previousBoxHook);
        kva::SetClockDivisor(1);
        ResetSharedStateToStart();
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }

    // The Windows the pages see; the XP edition's tests give their own.
    virtual void SetWindowsVersion() { g_nOSVersion = kOsWin7X64; }

    // (Re)builds the main window and its pages, as a start or a mode switch does.
    void OpenMain()
    {
        m_main.reset();
        m_main = std::make_unique<CKavloPageMainUIDlg>(&m_parent);
        ASSERT_TRUE(m_main->Create(CKavloPageMainUIDlg::IDD, &m_parent));
        // The process-wide table is filled once; these tests need it from the texts above.
        FillSecurityNameTable(g_pSecurityNames);
    }

    CWnd* VisiblePage() const
    {
        CWnd* shown = nullptr;
        for (CWnd* page : m_main->m_pTabSerial->Pages())
            if (HasVisibleStyle(page)) shown = page;
        return shown;
    }
    static void Click(CWnd* page, int id)
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(page->m_hWnd, id)));
    }
    static std::string Text(HWND window)
    {
        char text[256] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static std::string Item(CWnd* page, int id) { return Text(::GetDlgItem(page->m_hWnd, id)); }
    // Picks an entry of a page's list as a user does: the selection, then its notification.
    static void Choose(CWnd* page, CComboBox& list, const char* text)
    {
        const int index = list.FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        list.SetCurSel(index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list.m_hWnd));
    }
    // The profile list on its own, as the Profile tab shows it.
    void ShowProfileList()
    {
        if (g_pTabSerial) g_pTabSerial->ClearHistory();
        m_profiles->OnSetActive();
        m_main->OnProfile();
    }
    // The program starts again (new main window, profile page and profile editor) and shows the
    // profile list; only the store remains.
    void Restart()
    {
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        m_main.reset();
        for (CPropertyViewPage* page : std::vector<CPropertyViewPage*>{m_profiles.get(), m_editor.get()})
            if (page->m_hWnd) page->DestroyWindow();
        m_editor = std::make_unique<CNetworkProperty>();
        ASSERT_TRUE(m_editor->CreatePage(m_host.get()));
        g_pStationEditorPage = m_editor.get();
        m_profiles = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_profiles->CreatePage(m_host.get()));
        g_classicPages.profiles = m_profiles.get();
        OpenMain();
        ShowProfileList();
    }
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const RecordedBox& box : RecordedBoxes()) texts.push_back(box.text);
        return texts;
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    HostWindow m_parent;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CNetworkProperty> m_editor;
    std::unique_ptr<CWLanAvailableNetworkPage> m_survey;
    std::unique_ptr<CWLanProfilePage> m_profiles;
    std::unique_ptr<CKavloPageMainUIDlg> m_main;
    ShellServices m_savedServices;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    AdministratorTest m_previousAdminTest = nullptr;
};

} // namespace skinpagetest
