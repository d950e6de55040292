/*
 * Gives each test a fresh set of shared globals, a loaded simulated adapter and a page that it
 * drives through window messages. SetUp prepares the state and loads a plain scenario; the test
 * may load another, then calls Create, acts through the control helpers and reads the results from
 * the journal, the recorded boxes or the registry folder. The control helpers use the page's
 * window without checking it, so Create has to come first. TearDown undoes the process-wide
 * changes, because the globals, the message box hook and the clock divisor outlive the fixture.
 */
#pragma once
// Shared set-up of the access-point page tests (advanced, WDS, MAC filter): a private
// registry folder and INI files, the simulated adapter started in access-point state, message
// boxes recorded, and the page as a real window on its template.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/JournalSupport.h"
#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"
#include "station/tests/LinkTestSupport.h"

namespace aptest {

template <typename Page>
class ApPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be first, since the lines below set their values on top of the start state.
        ResetSharedStateToStart();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWin7X64;
        g_bXPOrLater = 1;
        g_nOpMode = kOpModeAccessPoint;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        std::strcpy(g_szAdapterName, linktest::kAdapterGuid);
        std::strcpy(g_szSoftApProfileName, "Access Point Mode");
        EnsureCommonControls();
        m_ini.WriteUiConfig(UiConfig());
        m_ini.WriteStrings("");
        LoadScenario("[Adapter]\n");
        RecordedBoxes().clear();
        m_previousHook = KvaSetMessageBoxHook(RecordMessageBox);
        kva::SetClockDivisor(50);
    }
    void TearDown() override
    {
        // The page goes before the link thread is stopped, so that no page is left to start
        // another one.
        Destroy();
        EXPECT_TRUE(linktest::LinkThreadStops());
        KvaSetMessageBoxHook(m_previousHook);
        kva::SetClockDivisor(1);
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        ResetSharedStateToStart();
        PumpMessages();
    }
    virtual const char* UiConfig() const { return "[UI Config]\n"; }

    // The calls build on each other: load the scenario, choose adapter 0, initialize it, then
    // switch it to access-point mode. The two flags tell the rest of the program that this has
    // been done. The journal is cleared last, so a test does not see these calls. A failed ASSERT
    // leaves only this function, not the test that called it.
    void LoadScenario(const std::string& text)
    {
        m_scenario.write("Scenario.ini", text);
        ASSERT_TRUE(SimAir_LoadScenario(m_scenario.file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        ASSERT_TRUE(ZX_AP_SwitchToAPMode());
        bProtocolDriverInitialized = 1;
        g_bAdapterApMode = 1;
        SimAir_ClearJournal();
    }

    // Removes an earlier page first, so a test may call this in a loop; the reference returned
    // before is then no longer valid. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    Page& Create()
    {
        Destroy();
        m_host = std::make_unique<HostWindow>(640, 480);
        m_page = std::make_unique<Page>();
        EXPECT_TRUE(m_page->CreatePage(m_host.get()));
        m_page->ShowWindow(SW_SHOW);
        return *m_page;
    }
    // The page's window goes before its host, as destroying a parent also destroys its children.
    // The null and window checks allow a call with no page, or a second call.
    void Destroy()
    {
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        m_page.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
    }

    std::string Text(int id) const
    {
        char text[256];
        // Filled with non-zero bytes, so a read that writes nothing cannot pass for an empty text.
        std::memset(text, 0xCC, sizeof text);
        ::GetDlgItemTextA(m_page->m_hWnd, id, text, sizeof text);
        text[sizeof text - 1] = 0;
        return text;
    }
    void SetText(int id, const char* text) { ::SetDlgItemTextA(m_page->m_hWnd, id, text); }
    // Sends the notification straight to the page and returns once the handler has run. It does
    // not change a check box; use Check for that.
    void Click(int id) const
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(m_page->m_hWnd, id)));
    }
    int Selection(int id) const
    {
        return static_cast<int>(::SendDlgItemMessageA(m_page->m_hWnd, id, CB_GETCURSEL, 0, 0));
    }
    std::string SelectedText(int id) const
    {
        const int index = Selection(id);
        if (index < 0) return "<none>";
        // CB_GETLBTEXT takes no buffer size, so a list item must fit in 63 characters and the
        // closing zero.
        char text[64] = {};
        ::SendDlgItemMessageA(m_page->m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(text));
        return text;
    }
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand, as a
    // user's choice would do.
    void Select(int id, int index)
    {
        ::SendDlgItemMessageA(m_page->m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(::GetDlgItem(m_page->m_hWnd, id)));
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(m_page->m_hWnd, id) == BST_CHECKED; }
    // Sends no click to the page, so controls that depend on this box do not follow until Click is
    // called.
    void Check(int id, bool on) { ::CheckDlgButton(m_page->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }
    bool Shown(int id) const { return HasVisibleStyle(::GetDlgItem(m_page->m_hWnd, id)); }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_page->m_hWnd, id)) != 0; }

    static std::string Journal(const char* prefix = "ZX_") { return linktest::JournalText(prefix); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // A picture of the page for a look by eye; only with KVA_PAGE_SHOTS.
    void Screenshot(const char* name) { KeepWindowPicture(m_host->m_hWnd, name); }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_scenario;
    // Declared before the page, so that the page object is destroyed first.
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<Page> m_page;
    KvaMessageBoxHook m_previousHook = nullptr;
};

} // namespace aptest
