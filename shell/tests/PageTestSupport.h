#pragma once
// A classic page as a real window on the simulated adapter: the scenario, the private
// registry folder and INI files, the page in a host window, reading and clicking its
// controls, and (with KVA_PAGE_SHOTS set to a folder) a picture of it for a look by eye.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Globals.h"
#include "base/SharedStateReset.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"

inline bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

template <typename Page>
class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedStateToStart();
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        LoadScenario("[Adapter]\n");
    }
    void TearDown() override
    {
        Destroy();
        ResetSharedStateToStart();
        PumpMessages();
    }
    void LoadScenario(const std::string& scenario)
    {
        m_scenarioFolder.write("Scenario.ini", scenario);
        ASSERT_TRUE(SimAir_LoadScenario(m_scenarioFolder.file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        SimAir_ClearJournal();
    }
    void LinkOpen(const char* ssid)
    {
        ZX_SetNetworkType(1);
        ZX_SetSSID(ssid);
        SimAir_Settle();
    }
    Page& Create()
    {
        Destroy();
        m_host = std::make_unique<HostWindow>(640, 480);
        m_page = std::make_unique<Page>();
        EXPECT_TRUE(m_page->CreatePage(m_host.get()));
        m_page->ShowWindow(SW_SHOW);
        return *m_page;
    }
    void Destroy()
    {
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
    }
    std::string Text(int id) const
    {
        char text[512] = {};
        ::GetDlgItemTextA(m_page->m_hWnd, id, text, sizeof text);
        return text;
    }
    bool Shown(int id) const { return HasVisibleStyle(::GetDlgItem(m_page->m_hWnd, id)); }
    void Command(int id, int code) const
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(m_page->m_hWnd, id)));
    }
    void Click(int id) const { Command(id, BN_CLICKED); }
    bool Checked(int id) const { return ::IsDlgButtonChecked(m_page->m_hWnd, id) == BST_CHECKED; }

    // A picture of the page in a shown host, for a look by eye; only with KVA_PAGE_SHOTS.
    void Shot(const char* name)
    {
        KeepWindowPicture(m_host->m_hWnd, name);
        m_host->ShowWindow(SW_HIDE);
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_scenarioFolder;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<Page> m_page;
};
