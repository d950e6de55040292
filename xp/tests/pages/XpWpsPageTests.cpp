// The WPS page of the XP edition on its template over the simulated adapter: push-button and
// PIN runs leave the driver library's connection manager alone, store the XP record and link
// it through the XP link engine; the registrar run's status lines pad the access point's name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/tests/BaseTestSupport.h"
#include "classlib/CDialog.h"
#include "classlib/CRegKey.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"
#include "station/WLanProfilePage.h"
#include "station/tests/LinkTestSupport.h"
#include "wpsap/WLanNormalSCPage.h"
#include "wpsap/WLanNscPbcPage.h"
#include "wpsap/WLanNscPinPage.h"
#include "wpsap/WLanNscRegCfgPage.h"
#include "wpsap/WpsDefinitions.h"
#include "wpsap/WpsPageIds.h"

using namespace linktest;

namespace {

// Drives the WPS page's push-button and PIN runs to their end on a simulated adapter, then checks
// the stored profile and the adapter's journal of calls. A click on the page opens a run dialog,
// which the modal hook hands to the callback in g_drive; that callback sends the timer messages
// itself. The message box hook keeps each text and replies with g_boxAnswer. These variables link
// the hooks to the test body, so a test must set them before it clicks. The last test opens no
// dialog and compares status lines only.
constexpr int kOsWindowsXp = 104;
// Where the XP record's own fields begin: the shared fields end here.
constexpr size_t kSharedFieldsEnd = 1048;

std::vector<std::string> g_boxes;
int g_boxAnswer = IDYES;
// Called while a run dialog is up. Left empty, it does nothing and DriveDialog ends the dialog
// with IDABORT.
std::function<void(CWpsRunDialog&)> g_drive;

// Answers at once without showing a box, so a question asked in the middle of a run cannot hold up
// the test. Only the text is kept; caption and style are dropped.
int RecordBox(HWND, const char* text, const char*, UINT)
{
    g_boxes.push_back(text);
    return g_boxAnswer;
}

// Lets a run dialog be created for real, then drives it in the Running stage. A modal result of -1
// there means the callback did not bring the dialog to its end; IDABORT then closes it, so a
// stalled run shows up as a failed check instead of a test that waits forever.
INT_PTR DriveDialog(CDialog& dialog, KvaModalStage stage)
{
    auto* run = dynamic_cast<CWpsRunDialog*>(&dialog);
    if (!run) return IDCANCEL; // no other dialog belongs to these runs
    if (stage != KvaModalStage::Running) return KVA_MODAL_RUN;
    if (g_drive) g_drive(*run);
    return run->GetModalResult() == -1 ? IDABORT : KVA_MODAL_RUN;
}

// Sends the timer message directly, so the handler has finished when this returns and no real
// interval has to pass.
void Tick(CWnd& window, UINT_PTR id) { window.SendMessage(WM_TIMER, id, 0); }

// Sends the notification a real button would send. The call returns after the page's handler is
// done, including a dialog it ran, which is why tests can check their results on the next line.
void Click(CWnd& window, int id)
{
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window.m_hWnd, id)));
}

class XpWpsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resets come before the assignments below, which set shared values such as the OS
        // code and the operating mode for this test.
        ResetSharedStateToStart();
        ResetWpsRunState();
        SetWorkerIdleEvents();
        g_nOSVersion = kOsWindowsXp;
        g_bXPOrLater = 1;
        g_nOpMode = kOpModeStation;
        std::strcpy(g_szDriverPath, "ZXK_0012");
        std::strcpy(g_szAdapterName, kAdapterGuid);
        EnsureCommonControls();
        m_ini.WriteUiConfig("[UI Config]\nExternal_Registrar_SHOW=1\n");
        m_ini.WriteStrings("");
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        kva::SetClockDivisor(1);
        g_boxes.clear();
        g_boxAnswer = IDYES;
        g_drive = nullptr;
        m_previousBoxHook = KvaSetMessageBoxHook(RecordBox);
        m_previousModalHook = KvaSetModalDialogHook(DriveDialog);
        m_savedServices = g_shellServices;
        g_shellServices.selectSetViewTab = [](int, int) {};
        m_host = std::make_unique<HostWindow>(700, 500);
        m_profiles = std::make_unique<CWLanProfilePage>();
        ASSERT_TRUE(m_profiles->CreatePage(m_host.get()));
        m_page = std::make_unique<CWLanNormalSCPage>();
        ASSERT_TRUE(m_page->CreatePage(m_host.get()));
        // Cleared last, so that the call counts taken later cover the run alone and not the
        // adapter's start or the making of the pages.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        kva::SetClockDivisor(1);
        // The link thread and the profile writer must be finished before the pages and shared
        // state go away beneath them. These are EXPECT checks, so the cleanup below still happens
        // when one fails.
        EXPECT_TRUE(linktest::LinkThreadStops());
        EXPECT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        // Either page may be missing if SetUp stopped early. Windows are destroyed before their
        // objects, and the host that holds them goes last.
        if (m_page && m_page->m_hWnd) m_page->DestroyWindow();
        if (m_profiles && m_profiles->m_hWnd) m_profiles->DestroyWindow();
        m_page.reset();
        m_profiles.reset();
        m_host.reset();
        g_shellServices = m_savedServices;
        KvaSetModalDialogHook(m_previousModalHook);
        KvaSetMessageBoxHook(m_previousBoxHook);
        g_drive = nullptr;
        ResetWpsRunState();
        ResetSharedStateToStart();
        CRegKey folder;
        if (folder.Open(HKEY_LOCAL_MACHINE, m_registry.Subkey(), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            folder.RecurseDeleteKey("");
        PumpMessages();
    }

    // The run reaches its end on the simulated router: the start tick, the router's steps,
    // the poll that takes the credential.
    static void RunToTheEnd(CWpsRunDialog& dialog)
    {
        Tick(dialog, IDT_WPS_START);
        // The poll is sent only once, so the router's steps have to be complete first; otherwise
        // there would be no credential for it to take.
        SimAir_Settle();
        Tick(dialog, IDT_WPS_CONNECT_POLL);
    }

    // The run stored the router's network as an XP record and the XP link engine joined it.
    void ExpectStoredAsXpRecordAndLinked()
    {
        // The record is written in the background; reading the list before the writer is idle
        // could miss it.
        ASSERT_TRUE(PumpUntil([] { return !ProfileWriterBusy; }));
        std::vector<ProfileRecord> records(kMaxProfiles);
        // The vector starts at full capacity for the loader to fill, then shrinks to the count it
        // returned, so the size check below sees real records only.
        records.resize(static_cast<size_t>(LoadProfileList(records.data(), kMaxProfiles)));
        ASSERT_EQ(1u, records.size());
        EXPECT_STREQ("KvaRouterWPS", records[0].szProfileName);
        static_assert(sizeof(ProfileRecord) == 1776, "the XP record");
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&records[0]);
        size_t nonZero = 0;
        // Adds one for each byte that is not zero, over offsets 1048 to 1775: 728 bytes in all.
        for (size_t at = kSharedFieldsEnd; at < sizeof(ProfileRecord); ++at) nonZero += bytes[at] != 0;
        EXPECT_EQ(0u, nonZero) << "the XP additions stay zero";
        // The link comes up some time after the record is stored, so the journal is read again on
        // each pass until the line appears.
        EXPECT_TRUE(PumpUntil([] {
            SimAir_Settle();
            return SimAirJournalText("# ").find("link to 'KvaRouterWPS' up") != std::string::npos;
        })) << SimAirJournalText("# ");
        // The XP link engine programs the adapter itself and names the network last.
        EXPECT_EQ(0, CountCalls("ZX_ACM_LinkZxlProfileNew"));
        // Asks for at least one request, so a repeated one does not fail the check.
        EXPECT_LE(1, CountCalls("ZX_SetSSID(\"KvaRouterWPS\")"));
        EXPECT_EQ(0, CountCalls("ZX_ACM_Delete_AllProfiles"));
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    std::unique_ptr<HostWindow> m_host;
    std::unique_ptr<CWLanProfilePage> m_profiles;
    std::unique_ptr<CWLanNormalSCPage> m_page;
    KvaMessageBoxHook m_previousBoxHook = nullptr;
    KvaModalDialogHook m_previousModalHook = nullptr;
    ShellServices m_savedServices;
};

} // namespace

TEST_F(XpWpsPage, PushButtonStoresTheXpRecordWithoutClearingTheConnectionManager)
{
    g_bHwPbcActive = 1;
    bool ran = false;
    g_drive = [&](CWpsRunDialog& d) {
        ran = true;
        KeepWindowPicture(d.m_hWnd, "xp_wps_push_button");
        RunToTheEnd(d);
    };
    // Both pages live in the same host window; hiding this one leaves the WPS page alone in the
    // picture taken below.
    m_profiles->ShowWindow(SW_HIDE);
    m_page->ShowWindow(SW_SHOW);
    PumpMessages();
    KeepWindowPicture(m_host->m_hWnd, "xp_wps_page");
    Click(*m_page, IDC_NSC_PBC_BUTTON);
    ASSERT_TRUE(ran);
    // The message after the check is evaluated only on failure, when the list has an entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    ExpectStoredAsXpRecordAndLinked();
}

TEST_F(XpWpsPage, PinWithoutAChosenAccessPointStoresTheXpRecordWithoutClearingTheConnectionManager)
{
    g_boxAnswer = IDNO; // no specific access point: the PIN dialog at once
    bool ran = false;
    g_drive = [&](CWpsRunDialog& d) {
        // Stays false if another kind of run dialog opens, so the assertion after the click also
        // proves that it was the PIN dialog.
        ran = dynamic_cast<CWLanNSC_PINPage*>(&d) != nullptr;
        RunToTheEnd(d);
    };
    Click(*m_page, IDC_NSC_PIN_BUTTON);
    ASSERT_TRUE(ran);
    ASSERT_EQ(1u, g_boxes.size()) << "the access-point question only";
    ExpectStoredAsXpRecordAndLinked();
}

TEST_F(XpWpsPage, RegistrarStatusLinesPadTheAccessPointsName)
{
    std::strcpy(g_szWpsApSsid, "KvaRouterWPS");
    struct Case {
        bool configure;
        int status;
        const char* apName;
        const char* line;
    } const cases[] = {
        {true, WpsStatus::Initial, "KvaRouterWPS", "Initial WPS ..."},
        {true, 5, "KvaOffice", "[ KvaOffice ] WPS Protocol Communication ..."},
        {false, 5, "ignored", "[ KvaRouterWPS ] WPS Protocol Communication ..."},
        {false, WpsStatus::WaitSelectedRegistrar, "ignored", "Set Selected Registrar and wait for message ..."},
    };
    for (const Case& c : cases) {
        // With configure true the name comes from the argument, otherwise from g_szWpsApSsid:
        // status 5 gives "[ KvaOffice ] ..." in the first case and "[ KvaRouterWPS ] ..." in the
        // second, where "ignored" must not appear.
        const CString line = RegistrarStatusLine(c.configure, c.status, c.apName);
        EXPECT_STREQ(c.line, line.GetString()) << c.status;
    }
    g_szWpsApSsid[0] = 0;
}
