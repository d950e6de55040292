// The soft-AP general page, its worker and the access point's sharing page as real windows
// (templates 145 and 164) on the simulated adapter: the worker's calls in their order, the
// faces of the general page, its client table, and the sharing page's list and choice.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OsVersion.h"
#include "base/SharedStateReset.h"
#include "base/ShellServices.h"
#include "base/ViewGlobals.h"
#include "base/WorkerGlobals.h"
#include "base/tests/BaseTestSupport.h"
#include "base/tests/JournalSupport.h"
#include "classlib/Clock.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "classlib/tests/WindowPicture.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"
#include "wpsap/SoftApState.h"
#include "wpsap/SoftApWorker.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanSoft.h"

namespace {

// Runs the worker on the test's own thread and builds the pages as child windows of a host window,
// so results can be checked as soon as a call returns. Input reaches the code through shared
// globals, registry values and a scenario file. Results are read from the adapter's journal, the
// tool's log, the globals and the controls. A test first prepares the adapter, then fills in the
// request or creates a page, and then runs the worker or refreshes the page. The order matters
// because the setup helpers clear the journal when they finish, so later counts cover the code
// under test.
const char kHostedGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F30AA10}";
const char kLan[] = "Local Area Connection";

// The sections stand in the order the sharing page is expected to list them. Hosted is there to be
// left out of that list, and Modem is the connection whose choice raises a question.
const char kScenario[] = "[Adapter]\n"
                         "[Connection:Lan]\nName = Local Area Connection\nDevice = Gigabit Ethernet Controller\n"
                         "[Connection:FireWire]\nName = 1394 Connection\nDevice = 1394 Net Adapter\n"
                         "[Connection:Hosted]\nName = Wireless Network Connection 2\n"
                         "Device = Microsoft Virtual WiFi Miniport Adapter\nWired = 0\n"
                         "[Connection:Modem]\nName = Dial-up\nDevice = Standard Modem\nStatus = 7\n";

// These are handed over as functions through SetProductTypeReader, so a test fixes the edition
// whatever machine it runs on.
int StarterEdition() { return 11; }
int HomeEdition() { return 3; }

// Global because the service slot is a plain function pointer: a lambda stored there cannot
// capture the fixture.
std::vector<std::string> g_publicNicStarts;

class SoftApPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the lines below overwrite it. TearDown puts it back after its own resets,
        // so they cannot undo the restore.
        m_savedOs = g_nOSVersion;
        ResetSharedStateToStart();
        ResetSoftApState();
        g_bIcsPageBusy = 0;
        g_nOSVersion = kOsWin7X64;
        EnsureCommonControls();
        SetWorkerIdleEvents();
        m_ini.WriteUiConfig("[UI Config]\n");
        m_ini.WriteStrings("");
        // The simulated tools get this path through the environment, and ToolLines reads the same
        // file. Each test has its own folder, so lines from another test cannot match.
        m_toolLog = m_files.file("SimTools.log");
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", m_toolLog.c_str());
        // The divisor outlives the fixture object, so TearDown sets it back to 1.
        kva::SetClockDivisor(100);
        m_savedBox = KvaSetMessageBoxHook(RecordMessageBox);
        RecordedBoxes().clear();
        RecordedBoxAnswer() = IDOK;
        g_publicNicStarts.clear();
        m_savedSlot = g_shellServices.startSetPublicNicThread;
        // Records the requested name where the real slot would start a thread, so a test can
        // compare the names right after a refresh.
        g_shellServices.startSetPublicNicThread = [](const char* name) { g_publicNicStarts.push_back(name); };
        SetProductTypeReader(HomeEdition);
        Load(kScenario);
    }
    void TearDown() override
    {
        // The windows go first, while the hooks, the service slot and the globals they may still
        // use are in place.
        Destroy();
        // Ends a DHCP tool that a start test may have left running. It has to come before
        // SIMAIR_TOOL_LOG is removed, so that this run still logs to the test's own file.
        RunDhcpTool("-q");
        SetProductTypeReader(nullptr);
        g_shellServices.startSetPublicNicThread = m_savedSlot;
        KvaSetMessageBoxHook(m_savedBox);
        kva::SetClockDivisor(1);
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        ResetSoftApState();
        ResetSharedStateToStart();
        g_nOSVersion = m_savedOs;
        PumpMessages();
    }
    // Replaces the whole simulated machine, then selects and initializes adapter 0 again. SetUp
    // calls it for the common scenario, and a test may call it again for its own, but before
    // HostedNetwork, whose settings belong to the loaded adapter. A failed ASSERT leaves only this
    // helper: the test is marked failed, yet its next line still runs.
    void Load(const std::string& scenario)
    {
        m_files.write("Scenario.ini", scenario);
        ASSERT_TRUE(SimAir_LoadScenario(m_files.file("Scenario.ini").c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        bProtocolDriverInitialized = 1;
        strcpy(g_szAdapterName, "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}");
        g_strSelectedAdapterText = "KVA-4410 Wireless LAN USB Adapter";
        SimAir_ClearJournal();
    }
    // The hosted network usable, named and (when asked) running with its serving address.
    void HostedNetwork(bool running)
    {
        // The 16 is the length of "share-passphrase": 5 letters, a hyphen and 10 letters. Change
        // both together.
        ASSERT_TRUE(ZX_ACM_SoftAP_Enable(1));
        ASSERT_TRUE(ZX_ACM_SoftAP_Set_connection("KvaShare", "share-passphrase", 16, 0));
        if (running) {
            // Left out for a start test, because there the worker is expected to make this call
            // itself.
            ASSERT_TRUE(ZX_SetVWiFi_TcpIpAddress("192.168.100.1", "255.255.255.0"));
        }
        g_bShowVWiFi = 1;
        g_bSoftApEnabled = 1;
        g_bAdapterApMode = 0;
        SimAir_ClearJournal();
    }
    // What the worker is asked: start or stop, sharing only, the chosen connection.
    static void Request(bool start, bool sharingOnly, const char* shared, bool icsEnabled = true)
    {
        g_bSoftApStartRequested = start ? 1 : 0;
        g_bSharingOnly = sharingOnly ? 1 : 0;
        g_bVWiFiIcsEnabled = icsEnabled ? 1 : 0;
        // An empty name means that no connection is chosen. The copy has no length check, so the
        // name must fit g_szSharedConnection.
        strcpy(g_szSharedConnection, shared);
        // Stays 1 for an empty name too, so the stop tests with and without a chosen connection
        // differ in the name alone.
        g_nApIcsEntryCount = 1;
    }
    // Splits the log at CR LF. For "a\r\nb\r\n" the starts are 0, 3 and 6, and 6 is the size, so
    // the result is "a" and "b" with no empty line at the end. A last line without CR LF is still
    // returned. A log that was not written gives an empty list, which is how tests show that no
    // tool ran.
    std::vector<std::string> ToolLines() const
    {
        std::vector<std::string> lines;
        const std::string text = m_files.read("SimTools.log");
        if (text == "<missing>") return lines;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    // Compares whole lines, so a line with further switches does not match. The tool writes its
    // log in its own time, which is why the tests poll this through PumpUntil.
    bool ToolLogHas(const std::string& line) const
    {
        const std::vector<std::string> lines = ToolLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string DhcpLine(const char* sw)
    {
        return std::string("DODODOD ") + sw + " | \"" + static_cast<const char*>(GetAppDirectory()) + "DODODOD.exe\" " +
               sw;
    }

    // The caller passes m_general or m_sharing itself, so Destroy can find the page later. The
    // previous page and host are destroyed first, which makes an earlier returned reference
    // invalid. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    template <class Page> Page& Create(std::unique_ptr<Page>& page)
    {
        Destroy();
        m_host = std::make_unique<HostWindow>(620, 460);
        page = std::make_unique<Page>();
        EXPECT_TRUE(page->CreatePage(m_host.get()));
        page->ShowWindow(SW_SHOW);
        return *page;
    }
    // Destroys each window before its C++ object, and the page before the host that is its parent.
    // The null checks let it run with nothing created, as on the first Create of a test.
    void Destroy()
    {
        if (m_general && m_general->m_hWnd) m_general->DestroyWindow();
        m_general.reset();
        if (m_sharing && m_sharing->m_hWnd) m_sharing->DestroyWindow();
        m_sharing.reset();
        if (m_host && m_host->m_hWnd) m_host->DestroyWindow();
        m_host.reset();
    }
    static std::string Text(const CWnd& page, int id)
    {
        char text[256];
        // The fill keeps leftover stack bytes from passing as a text, and the zero written to the
        // last byte guarantees an end for the string.
        memset(text, 0xCC, sizeof text);
        ::GetDlgItemTextA(page.m_hWnd, id, text, sizeof text);
        text[sizeof text - 1] = 0;
        return text;
    }
    static bool Shown(const CWnd& page, int id) { return HasVisibleStyle(::GetDlgItem(page.m_hWnd, id)); }
    static bool Enabled(const CWnd& page, int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != 0; }
    // Returns the cells from the top row down, so comparing with a vector checks the sort order as
    // well as the contents.
    static std::vector<std::string> Column(CListCtrl& list, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(static_cast<const char*>(list.GetItemText(i, column)));
        return texts;
    }

    PrivateInstallFolder m_registry;
    TestIniFiles m_ini;
    TestFolder m_files;
    std::string m_toolLog;
    std::unique_ptr<HostWindow> m_host;
    // Create empties both pointers before it fills one, so at most one page exists at a time.
    std::unique_ptr<CWLanAPGeneralPage> m_general;
    std::unique_ptr<WLanSoft> m_sharing;
    KvaMessageBoxHook m_savedBox = nullptr;
    void (*m_savedSlot)(const char*) = nullptr;
    int m_savedOs = 0;
};

// --- The worker --------------------------------------------------------------------------

TEST_F(SoftApPages, StartWithAChosenConnectionServesSharesAndReaddresses)
{
    HostedNetwork(false);
    Request(true, false, kLan);
    // A direct call, so the journal and the flags are final on return. 1 reports success and 0 a
    // start that was given up.
    EXPECT_EQ(1u, SoftApWorkerThread(nullptr));
    const std::string guid = kHostedGuid;
    // The first argument of ZxlICS#2 is 1 to share and 0 to end sharing. The address is set twice
    // on purpose: once to serve, and again on the adapter by its GUID after the sharing has been
    // switched on.
    EXPECT_TRUE(JournalCallsInOrder({"ZX_SetVWiFi_TcpIpAddress(\"192.168.100.1\", \"255.255.255.0\")",
                                     "GetIpInformation(", "ZxlICS#3(",
                                     "ZxlICS#2(1, \"" + guid + "\", \"Local Area Connection\")",
                                     "ZX_SetNicTcpipAddr(\"" + guid +
                                         "\", 0, \"192.168.100.1\", \"255.255.255.0\", \"\", \"\")"},
                                    ""));
    // The address shows only in the second (hosted network's) record: the tool starts all the same.
    EXPECT_TRUE(PumpUntil([&] { return ToolLogHas(DhcpLine("-v")); })) << m_files.read("SimTools.log");
    EXPECT_STREQ(kHostedGuid, g_szSoftApGuid);
    // These three flags must end the same way after a failed start. A busy flag left at 1 would
    // make StartSoftApWorker refuse the next run.
    EXPECT_EQ(0, g_bSoftApBusy);
    EXPECT_EQ(0, g_bSharingOnly);
    EXPECT_EQ(1, g_bRefillSharedList);
}

TEST_F(SoftApPages, StopEndsTheSharingGivesTheAddressBackAndStops)
{
    HostedNetwork(true);
    // Sharing is switched on directly so that the worker has something to end. Clearing the
    // journal then keeps this call out of the checks.
    ASSERT_TRUE(ZxlIcs_SetSharing(1, kHostedGuid, kLan));
    SimAir_ClearJournal();
    Request(false, false, kLan);
    EXPECT_EQ(1u, SoftApWorkerThread(nullptr));
    EXPECT_TRUE(JournalCallsInOrder({"ZxlICS#3(", std::string("ZxlICS#2(0, \"") + kHostedGuid + "\", \"" + kLan + "\")",
                                     std::string("ZX_SetNicTcpipAddr(\"") + kHostedGuid +
                                         "\", 0, \"192.168.173.1\", \"255.255.255.0\", \"\", \"\")",
                                     "ZX_ACM_SoftAP_Stop("},
                                    ""));
    EXPECT_TRUE(PumpUntil([&] { return ToolLogHas(DhcpLine("-q")); })) << m_files.read("SimTools.log");
    EXPECT_EQ(ZxSoftApStatus::Stopped, ZX_ACM_SoftAP_GetStatus());
}

TEST_F(SoftApPages, StopWithoutAChosenConnectionTouchesNoSharing)
{
    HostedNetwork(true);
    Request(false, false, "");
    EXPECT_EQ(1u, SoftApWorkerThread(nullptr));
    // The prefix stops before the number, so it counts a ZxlICS call of whatever number, the
    // queries included.
    EXPECT_EQ(0, CountJournalCalls("ZxlICS#", ""));
    EXPECT_EQ(0, CountJournalCalls("ZX_SetNicTcpipAddr(", ""));
    EXPECT_EQ(1, CountJournalCalls("ZX_ACM_SoftAP_Stop(", ""));
    EXPECT_TRUE(PumpUntil([&] { return ToolLogHas(DhcpLine("-q")); })) << m_files.read("SimTools.log");
}

TEST_F(SoftApPages, SharingOnlyRunsChangeOnlyTheSharing)
{
    HostedNetwork(true);
    ASSERT_TRUE(ZxlIcs_SetSharing(1, kHostedGuid, kLan));
    // Both runs carry a start request with sharing-only set, so the box alone decides. Sharing is
    // already on each time, which is why a checked box leads to no second switch-on.
    const struct {
        const char* what;
        bool icsEnabled;
        int endCalls;
    } cases[] = {
        {"box unchecked while running: the sharing ends", false, 1},
        {"box checked while sharing is on: nothing changes", true, 0},
    };
    for (const auto& c : cases) {
        // Cleared on each pass, so the SetSharing at the end of the previous pass cannot be
        // counted as the worker's.
        SimAir_ClearJournal();
        Request(true, true, kLan, c.icsEnabled);
        EXPECT_EQ(1u, SoftApWorkerThread(nullptr)) << c.what;
        EXPECT_EQ(c.endCalls, CountJournalCalls("ZxlICS#2(0, ", "")) << c.what;
        EXPECT_EQ(0, CountJournalCalls("ZxlICS#2(1, ", "")) << c.what;
        EXPECT_EQ(0, CountJournalCalls("ZX_SetVWiFi_TcpIpAddress(", "")) << c.what;
        EXPECT_EQ(0, CountJournalCalls("ZX_SetNicTcpipAddr(", "")) << c.what;
        EXPECT_EQ(0, CountJournalCalls("ZX_ACM_SoftAP_Stop(", "")) << c.what;
        EXPECT_EQ(ZxSoftApStatus::Running, ZX_ACM_SoftAP_GetStatus()) << c.what;
        // The first case has just ended the sharing. The second needs it on again, or it would
        // test a switch-on instead of "nothing changes".
        ASSERT_TRUE(ZxlIcs_SetSharing(1, kHostedGuid, kLan));
    }
    EXPECT_TRUE(ToolLines().empty()) << m_files.read("SimTools.log");
}

TEST_F(SoftApPages, AnAddressThatNeverComesStopsTheHostedNetworkAfter301Polls)
{
    // A delay of -1 makes the simulated address stay away for good, so the worker polls until it
    // gives up. Loading replaces SetUp's scenario, so the adapter is selected and initialized
    // again.
    m_files.write("Never.ini", "[Adapter]\nHostedAddressDelayMs = -1\n"
                               "[Connection:Lan]\nName = Local Area Connection\nDevice = Gigabit Ethernet Controller\n");
    ASSERT_TRUE(SimAir_LoadScenario(m_files.file("Never.ini").c_str()));
    ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
    ASSERT_TRUE(ZX_Initialize(0));
    HostedNetwork(false);
    // Ten times the usual divisor, because this test sits through the worker's full wait.
    kva::SetClockDivisor(1000);
    Request(true, false, kLan);
    EXPECT_EQ(0u, SoftApWorkerThread(nullptr));
    // An exact count that pins the limit: a change to the worker's number of polls must change it
    // here too.
    EXPECT_EQ(301, CountJournalCalls("GetIpInformation(", ""));
    // A connection was chosen, yet without an address the worker goes straight to stopping the
    // network and tries no sharing.
    EXPECT_EQ(0, CountJournalCalls("ZxlICS#2(", ""));
    EXPECT_EQ(1, CountJournalCalls("ZX_ACM_SoftAP_Stop(", ""));
    EXPECT_EQ(ZxSoftApStatus::Stopped, ZX_ACM_SoftAP_GetStatus());
    EXPECT_EQ(0, g_bSoftApBusy);
    EXPECT_EQ(0, g_bSharingOnly);
    EXPECT_EQ(1, g_bRefillSharedList);
    EXPECT_TRUE(ToolLines().empty()) << m_files.read("SimTools.log");
}

TEST_F(SoftApPages, OneRunAtATime)
{
    g_bSoftApBusy = 1;
    EXPECT_FALSE(StartSoftApWorker(nullptr));
    // The refused call must leave the flag alone, since it belongs to the run already under way.
    EXPECT_EQ(1, g_bSoftApBusy);
    SimAir_ClearJournal();
    PumpMessages();
    EXPECT_EQ(0, CountJournalCalls("ZX_ACM_SoftAP_GetGUID(", ""));
}

// --- The general page ------------------------------------------------------------------------

TEST_F(SoftApPages, TheStarterEditionNeverShowsTheSharingControls)
{
    HostedNetwork(true);
    // Sharing is switched on in the registry for both passes, so hidden controls can come from the
    // edition alone.
    m_registry.Set("VWiFi_ICS_Enable", "1");
    for (auto edition : {HomeEdition, StarterEdition}) {
        ResetSoftApState();
        SetProductTypeReader(edition);
        CWLanAPGeneralPage& page = Create(m_general);
        page.RefreshStatus(TRUE);
        // Compares the function pointers, not the numbers they return.
        const bool starter = edition == StarterEdition;
        EXPECT_EQ("Started", Text(page, IDC_SOFTAP_STATUS));
        EXPECT_EQ(!starter, Shown(page, IDC_SOFTAP_ICS)) << starter;
        EXPECT_EQ(!starter, Shown(page, IDC_SOFTAP_SHARED_NETWORK)) << starter;
        EXPECT_EQ(!starter, Shown(page, IDC_SOFTAP_AUTO_SELECT)) << starter;
        EXPECT_EQ(!starter, Shown(page, IDC_SOFTAP_APPLY_SHARED)) << starter;
        KeepWindowPicture(m_host->m_hWnd, starter ? "SoftApStarter" : "SoftApSharing");
    }
}

TEST_F(SoftApPages, AStoppedSoftApShowsNoClientsAndNoConfig)
{
    HostedNetwork(false);
    CWLanAPGeneralPage& page = Create(m_general);
    // A planted row: an empty table afterwards proves that the refresh cleared it, not that it was
    // empty from the start.
    page.m_Clients.InsertItem(0, "#sentinel#", 0);
    page.RefreshStatus(TRUE);
    EXPECT_EQ("Stopped", Text(page, IDC_SOFTAP_STATUS));
    EXPECT_EQ(0, page.m_Clients.GetItemCount());
    EXPECT_FALSE(Enabled(page, IDC_SOFTAP_CONFIG));
    EXPECT_TRUE(Shown(page, IDC_SOFTAP_START));
    EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_SOFTAP_START));
}

TEST_F(SoftApPages, TheAdaptersOwnAccessPointShowsItsSsidWithTheAmpersandVisible)
{
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    ASSERT_TRUE(ZX_SetSSID("A&B"));
    SimAir_Settle();
    // Turns the page from the hosted network to the adapter's own access point, so the hosted
    // network's start and sharing controls must be hidden.
    g_bAdapterApMode = 1;
    CWLanAPGeneralPage& page = Create(m_general);
    page.RefreshStatus(TRUE);
    EXPECT_EQ("A&&B", Text(page, IDC_SOFTAP_SSID)) << "a static shows A&B for A&&B";
    EXPECT_EQ("00:1D:7A:44:10:01", Text(page, IDC_SOFTAP_BSSID));
    EXPECT_FALSE(Shown(page, IDC_SOFTAP_START));
    EXPECT_FALSE(Shown(page, IDC_SOFTAP_ICS));
    KeepWindowPicture(m_host->m_hWnd, "AdapterAccessPoint");
}

TEST_F(SoftApPages, ClientTableByAidWithLifeTimesAndTheDriversOrder)
{
    Load("[Adapter]\nApLiveTime = 86461\n"
         "[SoftApClient:Three]\nMac = 02:00:00:00:00:03\nAid = 3\nIdleMs = 61000\n"
         "[SoftApClient:One]\nMac = 02:00:00:00:00:01\nAid = 1\nIdleMs = 60000\n");
    HostedNetwork(true);
    CWLanAPGeneralPage& page = Create(m_general);
    page.m_AssociatedMacs.push_back("#sentinel#");
    page.RefreshStatus(TRUE);
    // Sorted by AID although the scenario names client 3 first. The MAC list below keeps 3 before
    // 1, so a table row must not be used as an index into m_AssociatedMacs.
    EXPECT_EQ((std::vector<std::string>{"1", "3"}), Column(page.m_Clients, 0));
    EXPECT_EQ((std::vector<std::string>{"02:00:00:00:00:01", "02:00:00:00:00:03"}), Column(page.m_Clients, 1));
    // The idle time is taken off the live time of 86461 seconds. Client 1: 86461 - 60 = 86401, one
    // second over a day, shown as hours, minutes and seconds. Client 3: 86461 - 61 = 86400,
    // exactly a day, still shown as 1440 minutes and 00 seconds. The two values stand on either
    // side of that change of format.
    EXPECT_EQ((std::vector<std::string>{"24:00:01", "1440:00"}), Column(page.m_Clients, 2));
    ASSERT_EQ(2u, page.m_AssociatedMacs.size());
    EXPECT_STREQ("02:00:00:00:00:03", page.m_AssociatedMacs[0]);
    EXPECT_STREQ("02:00:00:00:00:01", page.m_AssociatedMacs[1]);

    // A station list that cannot be read shows no station, never the last reading's.
    ASSERT_TRUE(SimAir_FireEvent("unplug"));
    g_bShowVWiFi = 0;
    page.RefreshStatus(TRUE);
    EXPECT_EQ(0, page.m_Clients.GetItemCount());
    EXPECT_TRUE(page.m_AssociatedMacs.empty());
    KeepWindowPicture(m_host->m_hWnd, "SoftApClients");
}

TEST_F(SoftApPages, AMissingAutoSelectValueTurnsAutomaticSelectionOn)
{
    HostedNetwork(true);
    m_registry.Set("VWiFi_ICS_Enable", "1");
    // The empty string stands for a value missing from the registry, and "0" is the one case here
    // that turns the selection off.
    for (const char* value : {"", "1", "0"}) {
        if (value[0])
            m_registry.Set("VWiFi_AUTO_SEL_ICS", value);
        else
            m_registry.Remove("VWiFi_AUTO_SEL_ICS");
        CWLanAPGeneralPage& page = Create(m_general);
        // Neither 0 nor 1, so the check below passes only if the refresh really wrote the member.
        page.m_bAutoSelect = 0xCC;
        page.RefreshStatus(TRUE);
        const bool on = std::string(value) != "0";
        EXPECT_EQ(on ? 1 : 0, page.m_bAutoSelect) << "'" << value << "'";
        EXPECT_EQ(on ? BST_CHECKED : BST_UNCHECKED, page.IsDlgButtonChecked(IDC_SOFTAP_AUTO_SELECT)) << value;
        // With automatic selection on, the user has no network to pick, so the list of shared
        // networks is disabled.
        EXPECT_EQ(!on, Enabled(page, IDC_SOFTAP_SHARED_NETWORK)) << value;
        EXPECT_EQ(0, g_bSoftApBusy) << "the fastest adapter is the shared one: no re-share";
    }
}

// --- The sharing page -------------------------------------------------------------------------

TEST_F(SoftApPages, SharingPageListsAndCountsByItsRules)
{
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    WLanSoft& page = Create(m_sharing);
    // Refresh reads the connections again when this flag is set, so it is set once the page
    // exists.
    g_bIcsListStale = 1;
    page.Refresh(TRUE);
    EXPECT_EQ((std::vector<std::string>{kLan, "1394 Connection", "Dial-up"}), Column(page.m_List, 0))
        << "neither the hosted network's adapter nor the utility's own";
    // Four scenario connections and the utility's own adapter make 5. Leaving out the hosted and
    // the own adapter gives the 3 rows above. The usable count below is also 3 but covers another
    // set: it drops 1394 and keeps the own adapter.
    EXPECT_EQ(5, page.m_nEntryCount);
    // Usable: the wired connection, the modem and the utility's adapter; not 1394, not virtual.
    EXPECT_EQ(3, page.m_nUsableCount);
    EXPECT_EQ(-1, page.m_nSelected) << "the default public connection is not shared yet";
    EXPECT_EQ(1, g_bIcsSetupPending);
    EXPECT_FALSE(Enabled(page, IDC_ICS_PUBLIC));
    KeepWindowPicture(m_host->m_hWnd, "SharingPage");
}

TEST_F(SoftApPages, UiTypeOneNeverReadsTheListAndStartsTheSharingWithNoName)
{
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    // Set before the page is created, so creation and the refreshes see the same UI type.
    g_nUIType = kUiTypeHiddenCompanion;
    WLanSoft& page = Create(m_sharing);
    for (int i = 0; i < 3; ++i) {
        // The list is stale on the first pass only, which shows that the later starts do not
        // depend on that flag.
        g_bIcsListStale = i == 0 ? 1 : 0;
        page.Refresh(TRUE);
    }
    page.Refresh(FALSE);
    EXPECT_EQ(0, CountJournalCalls("ZxlICS#1(", ""));
    // Four refreshes, three starts: the number matches the Refresh(TRUE) calls, and the
    // Refresh(FALSE) adds none.
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), g_publicNicStarts);
}

TEST_F(SoftApPages, ChoosingAConnectionThatIsNotConnectedAsksFirst)
{
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    WLanSoft& page = Create(m_sharing);
    g_bIcsListStale = 1;
    page.Refresh(TRUE);
    const std::vector<std::string> names = Column(page.m_List, 0);
    // The row is looked up by name, so the test does not rely on the list order. A missing name
    // gives an index equal to the size, which the next ASSERT catches.
    const int modemRow = static_cast<int>(std::find(names.begin(), names.end(), "Dial-up") - names.begin());
    ASSERT_LT(modemRow, static_cast<int>(names.size()));
    ListView_SetItemState(page.m_List.m_hWnd, modemRow, LVIS_SELECTED, LVIS_SELECTED);
    // Cancel comes first, while nothing is chosen yet. After an OK, a selection of -1 could no
    // longer show that Cancel chose nothing.
    for (int answer : {IDCANCEL, IDOK}) {
        RecordedBoxes().clear();
        RecordedBoxAnswer() = answer;
        // Both answers must replace this text: Cancel empties the field, and OK writes the
        // connection's name followed by its device.
        page.SetDlgItemText(IDC_ICS_PUBLIC, "#sentinel#");
        page.OnSelect();
        ASSERT_EQ(1u, RecordedBoxes().size()) << answer;
        EXPECT_EQ("Check \" Standard Modem \" connection status! \n", RecordedBoxes()[0].text);
        EXPECT_EQ("Connection", RecordedBoxes()[0].caption);
        if (answer == IDCANCEL) {
            EXPECT_EQ(-1, page.m_nSelected);
            EXPECT_EQ("", Text(page, IDC_ICS_PUBLIC));
            EXPECT_FALSE(Enabled(page, IDC_ICS_PUBLIC));
        } else {
            EXPECT_EQ("Dial-up Standard Modem", Text(page, IDC_ICS_PUBLIC));
            EXPECT_TRUE(Enabled(page, IDC_ICS_PUBLIC));
        }
    }
}

} // namespace
