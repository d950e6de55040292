// The XP edition's access-point pages on their templates over the simulated adapter: the
// general page with its mesh ID and its Config, the sharing page's refresh with the DHCP
// tool's check, the bridge tool's unbind when the tool is missing, and the MAC filter's Apply.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <cstring>
#include <string>

#include "base/AppConfig.h"
#include "base/ProcessCount.h"
#include "base/ShellServices.h"
#include "base/WorkerGlobals.h"
#include "classlib/CDialog.h"
#include "classlib/CRegKey.h"
#include "shell/tests/ApPageTestSupport.h"
#include "sim/include/ZxlICS.h"
#include "skinkit/LanguageTable.h"
#include "skinui/KavloPageApConfigDlg.h"
#include "skinui/SkinLibrary.h"
#include "station/NetworkProperty.h"
#include "station/NetworkPropertyIds.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"
#include "station/tests/LinkThreadWaits.h"
#include "wpsap/BridgeTool.h"
#include "wpsap/DhcpToolCheck.h"
#include "wpsap/SoftApState.h"
#include "wpsap/SoftApViewPages.h"
#include "wpsap/SoftApWorker.h"
#include "wpsap/WLanAPGeneralPage.h"
#include "wpsap/WLanMeshFilter.h"
#include "wpsap/WLanSoft.h"
#include "xp/XpLinkEngine.h"

namespace {

constexpr int kOsWindowsXp = 104;

// The DHCP tools this test program started: other test programs run their own beside it, and
// the check must not see them.
int CountOwnTools(const char* namePrefix)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // With no snapshot the answer is zero, the same as when no tool runs.
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    const DWORD self = ::GetCurrentProcessId();
    const size_t prefixLength = std::strlen(namePrefix);
    int count = 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    // A process counts when this one created it and its file name begins with the prefix, in
    // either letter case: "dododod.exe" matches DODODOD.exe. A tool started by a child of this
    // process has another parent and is left out.
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == self && _strnicmp(entry.szExeFile, namePrefix, prefixLength) == 0) ++count;
    ::CloseHandle(snapshot);
    return count;
}

int OwnTools() { return CountOwnTools("dododod.exe"); }

template <typename Page>
class XpApPage : public aptest::ApPageTest<Page> {
protected:
    // The base set-up comes first, so the OS version assigned after it is the one the test runs
    // with. The counter and the log path must be in place before a page can start a tool: a child
    // process gets its copy of the environment when it is created.
    void SetUp() override
    {
        aptest::ApPageTest<Page>::SetUp();
        g_nOSVersion = kOsWindowsXp;
        m_previousCounter = SetDhcpToolCounter(CountOwnTools);
        m_toolLog = m_tools.file("SimTools.log");
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", m_toolLog.c_str());
    }
    // Stops the tools while the private counter is still installed, because OwnTools and the tool
    // check should agree on what runs. The base fixture goes last.
    void TearDown() override
    {
        // A DHCP server stand-in that a test started ends with it.
        if (OwnTools() > 0) {
            RunDhcpTool("-q");
            EXPECT_TRUE(PumpUntil([] { return OwnTools() == 0; }, 20000)) << "a stand-in tool still runs";
        }
        SetDhcpToolCounter(m_previousCounter);
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        aptest::ApPageTest<Page>::TearDown();
    }
    std::string ToolLog() const { return m_tools.exists("SimTools.log") ? m_tools.read("SimTools.log") : ""; }
    // Counts the log lines of one command. The " | " after the short form keeps the quoted command
    // line in the same entry from matching: the entry for "DODODOD -v" goes on with a path ending
    // in DODODOD.exe" -v, and still counts once.
    int ToolLines(const std::string& shortForm) const
    {
        const std::string log = ToolLog();
        const std::string line = shortForm + " | ";
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    // Waits for the stand-ins started so far: "DODODOD -q" starts after them and logs after them.
    void SettleTools()
    {
        // Earlier stops remain in the log, so the wait is for one more than there were, not for a
        // first one.
        const int stops = ToolLines("DODODOD -q");
        RunDhcpTool("-q");
        EXPECT_TRUE(PumpUntil([&] { return ToolLines("DODODOD -q") > stops; }, 20000)) << ToolLog();
        // The log line shows that the stop ran, not that the processes are gone; this second wait
        // covers their exit.
        EXPECT_TRUE(PumpUntil([] { return OwnTools() == 0; }, 20000)) << "a stand-in tool still runs";
    }

    TestFolder m_tools;
    std::string m_toolLog;
    // The counter that was installed before SetUp, handed back in TearDown.
    DhcpToolCounter m_previousCounter = nullptr;
};

// ---- The access-point general page ----

int g_meshSwitches = 0;

// Stands in for a user who presses OK in the profile editor. The answer is IDOK just for the
// IDD_NETWORK_PROPERTY template at the BeforeCreate stage; another dialog or another stage gets
// IDCANCEL.
INT_PTR AcceptEditor(CDialog& dialog, KvaModalStage stage)
{
    if (stage == KvaModalStage::BeforeCreate && dialog.GetTemplateId() == IDD_NETWORK_PROPERTY) return IDOK;
    return IDCANCEL;
}

INT_PTR CancelEditor(CDialog&, KvaModalStage) { return IDCANCEL; }

class XpApGeneralPage : public XpApPage<CWLanAPGeneralPage> {
protected:
    void SetUp() override
    {
        XpApPage<CWLanAPGeneralPage>::SetUp();
        g_meshSwitches = 0;
        m_savedServices = g_shellServices;
        g_shellServices.startMeshSwitch = [] {
            ++g_meshSwitches;
            return TRUE;
        };
        m_previousModalHook = KvaSetModalDialogHook(AcceptEditor);
    }
    void TearDown() override
    {
        KvaSetModalDialogHook(m_previousModalHook);
        g_shellServices = m_savedServices;
        XpApPage<CWLanAPGeneralPage>::TearDown();
    }

    // A copy of the whole service table, so TearDown restores it whichever entries a test
    // replaced.
    ShellServices m_savedServices;
    KvaModalDialogHook m_previousModalHook = nullptr;
};

} // namespace

TEST_F(XpApGeneralPage, MeshIdShowsOnlyInAMeshRoleWithItsAmpersandsDoubled)
{
    ASSERT_TRUE(ZX_SetMeshID("Kva&Mesh"));
    struct Case {
        BYTE meshActive;
        int meshType;
        bool shown;
    } const cases[] = {{0, 0, false}, {1, 2, true}};
    // Role 0 with the mesh inactive hides both the label and the ID; type 2 with the mesh active
    // shows them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meshType);
        g_bMeshActive = c.meshActive;
        g_nMeshType = c.meshType;
        CWLanAPGeneralPage& page = Create();
        EXPECT_EQ(c.shown, Shown(IDC_AP_MESH_ID_LABEL));
        EXPECT_EQ(c.shown, Shown(IDC_AP_MESH_ID));
        // The view's timer refreshes the page; the page itself does not on activation.
        EXPECT_EQ("", Text(IDC_SOFTAP_SSID));
        // Activation must leave the SSID field empty; the RefreshStatus call below is what fills
        // the page.
        page.OnSetActive();
        EXPECT_EQ("", Text(IDC_SOFTAP_SSID));
        page.RefreshStatus(TRUE);
        EXPECT_NE("", Text(IDC_SOFTAP_BSSID));
        if (c.shown) {
            EXPECT_EQ("Mesh ID:", Text(IDC_AP_MESH_ID_LABEL));
            // A static control takes a single ampersand as the mark of an underlined letter.
            // "Kva&Mesh" is therefore set as "Kva&&Mesh", which the control draws with one
            // ampersand.
            EXPECT_EQ("Kva&&Mesh", Text(IDC_AP_MESH_ID));
            Screenshot("xp_ap_general_mesh");
        }
    }
}

TEST_F(XpApGeneralPage, RefreshWaitsWhileTheDriverIsDownOrBusyAndEmptiesTheTableFirst)
{
    CWLanAPGeneralPage& page = Create();
    struct Case {
        BYTE driver, linkBusy, uiBusy;
        bool refreshed;
    } const cases[] = {{0, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, false}, {1, 0, 0, true}};
    // Each of the first three rows breaks one condition: driver down, link thread busy, UI busy.
    // The last row, 1-0-0, is the one that may refresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + std::to_string(c.linkBusy) + std::to_string(c.uiBusy));
        // The marker text and the stale row show whether a refresh ran: it overwrites the first
        // and removes the second, while a refused one leaves both.
        SetText(IDC_SOFTAP_BSSID, "sentinel");
        page.m_Clients.DeleteAllItems();
        page.m_Clients.InsertItem(0, "stale", 0);
        bProtocolDriverInitialized = c.driver;
        g_bLinkThreadBusy = c.linkBusy;
        g_bUIBusy = c.uiBusy;
        // Cleared right before the refresh, so that a station-list call in the journal can come
        // from this row alone.
        SimAir_ClearJournal();
        page.RefreshStatus(TRUE);
        EXPECT_EQ(c.refreshed, Text(IDC_SOFTAP_BSSID) != "sentinel");
        EXPECT_EQ(c.refreshed, Has(Journal(), "ZX_AP_GetStationList"));
        // The simulated access point has no clients yet: a refresh leaves no stale row.
        EXPECT_EQ(c.refreshed ? 0 : 1, page.m_Clients.GetItemCount());
    }
    // These flags are globals; they go back to the state in which a refresh is allowed.
    bProtocolDriverInitialized = 1;
    g_bLinkThreadBusy = 0;
    g_bUIBusy = 0;
}

TEST_F(XpApGeneralPage, ConfigInAMeshRoleSwitchesTheMeshAgainElseLinksTheRecordByItsName)
{
    struct Case {
        BYTE meshActive;
        int meshType;
    } const cases[] = {{1, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meshType);
        // No link thread may be left from before, since the mesh row asserts that none is running
        // after OnConfig.
        ASSERT_TRUE(linktest::LinkThreadStops());
        g_bMeshActive = c.meshActive;
        g_nMeshType = c.meshType;
        g_meshSwitches = 0;
        CWLanAPGeneralPage& page = Create();
        SimAir_ClearJournal();
        page.OnConfig();
        ProfileRecord saved;
        // A non-zero fill, so that a field GetDefaultApProfile leaves unwritten does not pass for
        // an empty one.
        std::memset(&saved, 0xCC, sizeof saved);
        // Read after OnConfig, because the SSID expected in the journal is the one in the record
        // that the accepted editor saved.
        GetDefaultApProfile(&saved);
        if (c.meshActive) {
            EXPECT_EQ(1, g_meshSwitches);
            EXPECT_FALSE(IsLinkThreadRunning());
        } else {
            EXPECT_EQ(0, g_meshSwitches);
            // The link runs on its own thread; the journal is complete only once that thread has
            // ended.
            ASSERT_TRUE(linktest::LinkThreadEnds());
            // The XP link engine names the network last, by the saved record's SSID.
            EXPECT_TRUE(Has(Journal(), std::string("ZX_SetSSID(\"") + saved.szSsid + "\")")) << Journal();
            EXPECT_FALSE(Has(Journal(), "ZX_ACM_LinkZxlProfileNew"));
        }
    }
}

TEST_F(XpApGeneralPage, ConfigOkEndsThePortChecksOfAn8021xLinkAndCancelKeepsThem)
{
    // In a mesh role the saved profile goes to the mesh switch: no link runs that could
    // change the flag itself.
    g_bMeshActive = 1;
    g_nMeshType = 2;
    CWLanAPGeneralPage& page = Create();
    struct Case {
        KvaModalDialogHook answer;
        unsigned char after;
    } const cases[] = {{CancelEditor, 1}, {AcceptEditor, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        g_b8021xProfileLinked = 1;
        g_meshSwitches = 0;
        // Takes the place of the fixture's AcceptEditor for this row. TearDown still restores the
        // hook from before SetUp, which was saved there.
        KvaSetModalDialogHook(c.answer);
        page.OnConfig();
        EXPECT_EQ(c.after, g_b8021xProfileLinked);
        // The expected flag also gives the expected count: after Cancel the flag stays 1 and no
        // switch starts, after OK it is 0 and one switch has started.
        EXPECT_EQ(c.after ? 0 : 1, g_meshSwitches) << "only OK saves and switches";
    }
    KvaSetModalDialogHook(AcceptEditor);
    g_b8021xProfileLinked = 0;
}

// ---- The sharing page's refresh and the DHCP tool ----

namespace {

class XpSharingPage : public XpApPage<WLanSoft> {
protected:
    // Gives the simulated adapter the address that the tool check accepts as serving. A failed
    // ASSERT here returns from this helper, not from the test that called it.
    void ServeOnTheAccessPointAddress()
    {
        ASSERT_TRUE(ZX_SetNicTcpipAddr(g_szAdapterName, 0, "192.168.100.1", "255.255.255.0", "", ""));
    }
};

} // namespace

TEST(XpDhcpToolRule, StartsOnlyForAServingAccessPointWithoutATool)
{
    struct Case {
        const char* doIcs;
        int running;
        const char* address;
        bool driver;
        bool start;
    } const cases[] = {
        {"", 0, "192.168.100.1", true, true},   {"1", 0, "192.168.100.1", true, true},
        {"0", 0, "192.168.100.1", true, false}, {"2", 0, "192.168.100.1", true, false},
        {"", 1, "192.168.100.1", true, false},  {"", 0, "192.168.100.10", true, false},
        {"", 0, "192.168.173.1", true, false},  {"", 0, "", true, false},
        {"", 0, "192.168.100.1", false, false},
    };
    for (const Case& c : cases) {
        DhcpToolFacts facts;
        facts.doIcs = c.doIcs;
        facts.toolsRunning = c.running;
        facts.adapterAddress = c.address;
        facts.driverInitialized = c.driver;
        EXPECT_EQ(c.start, ShouldStartDhcpTool(facts))
            << c.doIcs << " " << c.running << " " << c.address << " " << c.driver;
    }
}

TEST(XpSharingRules, EveryConnectionIsListedAndOnlyConnectedOnesCount)
{
    // Both rules are asked about the same entries. Status 2 counts and 7 does not, yet the
    // FireWire row and the row with attributes 0x00300000 are unusable even with status 2. The
    // "Marked" row also carries the adapter name passed to the list rule, and is listed all the
    // same.
    struct Case {
        const char* name;
        const char* device;
        uint32_t attributes, status;
        bool usable;
    } const cases[] = {
        {"Ethernet", "Kva Gigabit Adapter", 1, 2, true},
        {"Ethernet", "Kva Gigabit Adapter", 1, 7, false},
        {"1394 Connection", "FireWire", 1, 2, false},
        {"Marked", "Kva Adapter", 0x00300000u, 2, false},
        {"Virtual", "Microsoft Virtual WiFi Miniport Adapter", 1, 2, true},
    };
    for (const Case& c : cases) {
        IcsConnectionEntry entry;
        // Zeroed so that the fields the row does not set have a known value.
        std::memset(&entry, 0, sizeof entry);
        std::strcpy(entry.connectionName, c.name);
        std::strcpy(entry.deviceName, c.device);
        entry.attributes = c.attributes;
        entry.status = c.status;
        EXPECT_EQ(c.usable, IsUsableIcsConnection(entry)) << c.name << " " << c.status;
        EXPECT_TRUE(IsListedIcsConnection(entry, "Kva Adapter")) << c.name;
    }
}

TEST_F(XpSharingPage, ForcedRefreshStartsTheMissingDhcpToolOnce)
{
    // With no DoICS value sharing counts as on, so the refresh is free to start the tool.
    m_registry.Remove("DoICS");
    ServeOnTheAccessPointAddress();
    WLanSoft& page = Create();
    page.Refresh(FALSE);
    EXPECT_EQ(0, OwnTools()) << "only a forced refresh checks";
    page.Refresh(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return ToolLines("DODODOD -v") == 1; }, 20000)) << ToolLog();
    // Started from the program folder by its quoted full path.
    EXPECT_NE(std::string::npos,
              ToolLog().find(std::string("DODODOD -v | \"") + GetAppDirectory().GetString() + "DODODOD.exe\" -v"))
        << ToolLog();
    // The second forced refresh must find the tool running; without this wait it could see none
    // and start another.
    ASSERT_TRUE(PumpUntil([] { return OwnTools() > 0; }, 20000));
    page.Refresh(TRUE);
    // Gives a wrongly started second tool the time to write its line, so that the count of one
    // below means something.
    SettleTools();
    EXPECT_EQ(1, ToolLines("DODODOD -v")) << ToolLog();
}

TEST_F(XpSharingPage, NoStartWhenSharingIsOffTheToolRunsOrTheAddressIsAnother)
{
    // The rows fail one condition each: sharing off, a tool already running, and an address other
    // than the serving one.
    struct Case {
        const char* doIcs; // null: no value
        bool toolRunning;
        bool serving;
    } const cases[] = {{"0", false, true}, {nullptr, true, true}, {"1", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.doIcs ? c.doIcs : "missing") + (c.toolRunning ? " running" : "") +
                     (c.serving ? "" : " other address"));
        // Loaded anew for each row, so the address set by an earlier row does not carry over into
        // the one that must not serve.
        LoadScenario("[Adapter]\n");
        ::DeleteFileA(m_toolLog.c_str());
        if (c.doIcs)
            m_registry.Set("DoICS", c.doIcs);
        else
            m_registry.Remove("DoICS");
        if (c.serving) ServeOnTheAccessPointAddress();
        if (c.toolRunning) {
            // The test starts this tool itself, which is why the row expects one "-v" line and not
            // zero; a second line would be the page's.
            RunDhcpTool("-v");
            ASSERT_TRUE(PumpUntil([] { return OwnTools() > 0; }, 20000));
        }
        WLanSoft& page = Create();
        page.Refresh(TRUE);
        // Nothing is expected to start, so there is no event to wait for. The stop command and its
        // log line mark the point after which the count can be read.
        SettleTools();
        EXPECT_EQ(c.toolRunning ? 1 : 0, ToolLines("DODODOD -v")) << ToolLog();
    }
}

TEST_F(XpSharingPage, AFailedListReadIsNotRetriedAndLeavesTheFlagsAlone)
{
    // Sharing off keeps the tool check from starting a tool in this test.
    m_registry.Set("DoICS", "0");
    // The scenario reports the sharing service as not ready, which makes the list read fail.
    LoadScenario("[Adapter]\n[Sharing]\nServiceReady = 0\n");
    WLanSoft& page = Create();
    // Both flags start at 0, so a page that marked the list stale or a setup pending after the
    // failure would show it below.
    g_bIcsListStale = 0;
    g_bIcsSetupPending = 0;
    g_nIcsListCountdown = 1;
    SimAir_ClearJournal();
    page.Refresh(TRUE);
    // One journal line means one read; a retry would add a second.
    EXPECT_EQ(1u, linktest::JournalLines("ZxlICS#1(").size()) << Journal("ZxlICS");
    EXPECT_EQ(0, g_bIcsListStale);
    EXPECT_EQ(0, g_bIcsSetupPending);
}

// ---- The bridge tool ----

namespace {

// The tool taken out of the program folder for one test, and put back.
class ToolAway {
public:
    // Renames the tool by adding ".away" to its name. The replace flag lets the move succeed even
    // if a file of that name is left from an interrupted run. Callers check moved() first, since a
    // failed move leaves the tool in place.
    explicit ToolAway(const char* name)
        : m_path(std::string(GetAppDirectory().GetString()) + name), m_away(m_path + ".away")
    {
        m_moved = ::MoveFileExA(m_path.c_str(), m_away.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    }
    // Puts the tool back only if the constructor took it away.
    ~ToolAway()
    {
        if (m_moved) ::MoveFileExA(m_away.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    bool moved() const { return m_moved; }

private:
    // The order matters: members are initialised as declared, and m_away is built from m_path.
    std::string m_path, m_away;
    bool m_moved = false;
};

} // namespace

TEST(XpBridgeTool, UnbindAllSaysSoWhenTheToolCannotStart)
{
    RecordedBoxes().clear();
    // Records the box instead of showing it, so the test does not wait for somebody to close it.
    const KvaMessageBoxHook previous = KvaSetMessageBoxHook(RecordMessageBox);
    {
        // The inner block ends the tool's absence before the results are looked at.
        ToolAway away("Spanbind.exe");
        ASSERT_TRUE(away.moved());
        EXPECT_EQ(-1, BridgeUnbindAll());
    }
    KvaSetMessageBoxHook(previous);
    // Fatal on purpose: the next line reads the first element.
    ASSERT_EQ(1u, RecordedBoxes().size());
    EXPECT_EQ("Can not Call The Spanbind.exe, You will be limited", RecordedBoxes()[0].text);
}

// ---- The MAC filter page ----

namespace {

class XpMacFilterPage : public XpApPage<CWLanMeshFilter> {};

} // namespace

TEST_F(XpMacFilterPage, ApplyRelinksThroughTheXpLinkEngine)
{
    // The record's two names differ, "Cafe" and "KvaCafe", so the journal shows that the SSID is
    // what reaches the adapter.
    WriteLinkBuffer(linktest::Record("Cafe", "KvaCafe", true, 11));
    CWLanMeshFilter& page = Create();
    // Leaves out what creating the page did; what follows belongs to Apply and the link it starts.
    SimAir_ClearJournal();
    page.OnApply();
    ASSERT_TRUE(linktest::LinkThreadEnds());
    EXPECT_TRUE(Has(Journal(), "ZX_SetSSID(\"KvaCafe\")")) << Journal();
    EXPECT_FALSE(Has(Journal(), "ZX_ACM_LinkZxlProfileNew"));
}

// ---- The skin's access-point settings page: Hide SSID ----

namespace {

// The skin page over the access-point view's profile editor (this fixture's page).
class XpSkinApSettings : public XpApPage<CNetworkProperty> {
protected:
    // Links three parties: the editor page behind g_pApEditorPage, the skin's settings page that a
    // test opens later, and the service that leads from the first to the second's record. The skin
    // library is loaded by the first test that needs it and stays loaded for the later ones.
    void SetUp() override
    {
        XpApPage<CNetworkProperty>::SetUp();
        g_bIsAdministrator = 1;
        g_LangTable.IDS_VAL_DISABLE = "Disable";
        if (!g_hKavloIMG) g_hKavloIMG = LoadSkinLibraryFrom(SkinLibraryFolder());
        ASSERT_NE(nullptr, g_hKavloIMG);
        g_pApEditorPage = &Create();
        // The editor hands a saved record to the main window's settings page: this one.
        m_savedServices = g_shellServices;
        g_state = this;
        // Looks up the settings page at each call, so it follows a page made anew by OpenSettings
        // and gives null while none is open.
        g_shellServices.apConfigPageProfile = []() -> ProfileRecord* {
            return g_state && g_state->m_settings ? &g_state->m_settings->m_Profile : nullptr;
        };
    }
    // The settings page is closed first, while the services, the editor page and the base fixture
    // it was opened with are still there.
    void TearDown() override
    {
        CloseSettings();
        g_shellServices = m_savedServices;
        g_state = nullptr;
        g_pApEditorPage = nullptr;
        XpApPage<CNetworkProperty>::TearDown();
    }
    // The page as the main window shows it (a restart makes it anew).
    CKavloPageApConfigDlg& OpenSettings()
    {
        CloseSettings();
        m_settings = std::make_unique<CKavloPageApConfigDlg>();
        {
            // The dialog's template is in the skin library, so the resource handle points there
            // while the window is created and goes back at the end of the block.
            ScopedResourceHandle skin(g_hKavloIMG);
            EXPECT_TRUE(m_settings->Create(CKavloPageApConfigDlg::IDD, m_host.get()));
        }
        m_settings->ShowWindow(SW_SHOW);
        EXPECT_TRUE(m_settings->m_bLoaded);
        return *m_settings;
    }
    void CloseSettings()
    {
        // The window is destroyed while the object is still whole, so messages sent during the
        // destruction reach a live page. A page whose creation failed has no window and is just
        // released.
        if (m_settings && m_settings->m_hWnd) m_settings->DestroyWindow();
        m_settings.reset();
    }
    void ClickSettings(int id)
    {
        // Sends the notification a real click would send. SendMessage returns after the handler
        // has run, so the result can be checked at once.
        m_settings->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                reinterpret_cast<LPARAM>(::GetDlgItem(m_settings->m_hWnd, id)));
    }
    bool HideSsidChecked() const { return ::IsDlgButtonChecked(m_settings->m_hWnd, 1001) == BST_CHECKED; }
    void SetHideSsid(bool on) { ::CheckDlgButton(m_settings->m_hWnd, 1001, on ? BST_CHECKED : BST_UNCHECKED); }
    std::string StoredValue() const
    {
        // A start text that is neither "0" nor "1": a read that stores nothing cannot be taken for
        // either choice.
        char text[16] = "<none>";
        DWORD size = sizeof text;
        ReadAppRegString(kAppRegKey, "Hidden_SSID", text, &size);
        return text;
    }

    std::unique_ptr<CKavloPageApConfigDlg> m_settings;
    ShellServices m_savedServices;
    // Lets the captureless service lambda reach the fixture; it is set from SetUp to TearDown and
    // null otherwise.
    static inline XpSkinApSettings* g_state = nullptr;
};

} // namespace

TEST_F(XpSkinApSettings, HideSsidShowsTheStoredChoiceKeepsItOverCancelAndARestartAndTheAccessPointTakesIt)
{
    // Stored before the page opens, because the page fills its check box when it is created.
    m_registry.Set("Hidden_SSID", "1");
    OpenSettings();
    EXPECT_TRUE(HideSsidChecked()) << "filled from the registry";
    SetHideSsid(false);
    ClickSettings(1014); // Cancel
    EXPECT_TRUE(HideSsidChecked()) << "Cancel shows the stored choice again";

    // The stored value is "1" at this point, so saving false first changes it, and saving true
    // changes it back. Neither pass can succeed on a value left from before.
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        SetHideSsid(hidden);
        ::SetDlgItemTextA(m_settings->m_hWnd, 1000, "KvaSoft");
        SimAir_ClearJournal();
        ClickSettings(1013); // SAVE
        // A message box here would mean that the page refused the save. Its text is read only when
        // the check fails, and then there is a first box.
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
        EXPECT_EQ(hidden ? "1" : "0", StoredValue());
        ASSERT_TRUE(linktest::LinkThreadEnds());
        EXPECT_TRUE(Has(Journal(), hidden ? "ZX_SetIsHidden_SSID(1)" : "ZX_SetIsHidden_SSID(0)")) << Journal();
        OpenSettings(); // a restart
        EXPECT_EQ(hidden, HideSsidChecked());
        // Sets the opposite of the saved choice, so Cancel has something to undo: after saving "0"
        // the box is checked here and must come back unchecked.
        SetHideSsid(!hidden);
        ClickSettings(1014);
        EXPECT_EQ(hidden, HideSsidChecked()) << "after Cancel";
    }
}

// A WEP key typed as digits whose bytes are printable reopens as those digits after a restart;
// a key stored before the form was kept shows by its bytes, as characters.
TEST_F(XpSkinApSettings, AWepKeyTypedAsDigitsReopensAsDigitsAfterARestart)
{
    // CB_SETCURSEL does not notify the parent, so the helper sends CBN_SELCHANGE itself; without
    // it the page would not learn of the choice.
    const auto select = [&](int id, int index) {
        ::SendDlgItemMessageA(m_settings->m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        m_settings->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(::GetDlgItem(m_settings->m_hWnd, id)));
    };
    const auto shownKey = [&] {
        char text[64] = {};
        ::GetDlgItemTextA(m_settings->m_hWnd, 1012, text, sizeof text);
        return std::string(text);
    };
    // Ten digits make 5 key bytes and 26 make 13. All of them are printable: 41 42 43 44 45 is
    // "ABCDE". From the bytes alone the page could not tell typed digits from typed characters.
    for (const char* typed : {"4142434445", "4B61766C6F2061742074656121"}) {
        SCOPED_TRACE(typed);
        OpenSettings();
        ::SetDlgItemTextA(m_settings->m_hWnd, 1000, "KvaSoft");
        select(1006, 1); // WEP
        // The entry follows the key's length: index 0 for the 10-digit key, index 1 for the
        // 26-digit one.
        select(1030, std::strlen(typed) == 10 ? 0 : 1);
        ::SetDlgItemTextA(m_settings->m_hWnd, 1012, typed);
        ClickSettings(1013); // SAVE
        ASSERT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
        ASSERT_TRUE(linktest::LinkThreadEnds());
        OpenSettings(); // a restart
        EXPECT_EQ(typed, shownKey());
        Screenshot(std::strlen(typed) == 10 ? "XpApConfigWepDigitsAfterARestart" : "XpApConfigWep128AfterARestart");
    }
    // Settings stored without the form keep the rule of their bytes.
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_LOCAL_MACHINE, GetProfileStoreKey(), KEY_READ | KEY_WRITE));
    // Removes the form stored beside the default profile's value and leaves the profile itself,
    // which still holds the loop's last key.
    key.DeleteValue((std::string(DefaultApProfileValueName()) + "KeyForm").c_str());
    OpenSettings();
    // The 13 bytes of 4B61766C6F2061742074656121 read as characters.
    EXPECT_EQ("Kavlo at tea!", shownKey());
}

TEST(XpSoftApWorker, IsNeverStarted)
{
    g_bSoftApBusy = 0;
    // The request is set and the run is free, so the refusal cannot come from a missing request or
    // a busy worker.
    g_bSoftApStartRequested = 1;
    EXPECT_FALSE(StartSoftApWorker(nullptr));
    EXPECT_EQ(0, g_bSoftApBusy) << "nothing claims the soft-AP run";
    // Withdraws the request, a global that later tests would otherwise find set.
    g_bSoftApStartRequested = 0;
}
