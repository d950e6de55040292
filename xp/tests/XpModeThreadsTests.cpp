// The XP edition's mode, sharing and radio workers and the frame's parts around them, on the
// simulated adapter; DODODOD runs as a real child process and logs how it was named.
#include <windows.h>

#include <dbt.h>

#include <cstring>
#include <functional>

#include "XpFrameTestSupport.h"
#include "base/AppConfig.h"
#include "base/TraceLog.h"
#include "classlib/MessageBox.h"
#include "shell/ModeSwitchThreads.h"
#include "shell/SharingSteps.h"
#include "shell/SharingWorker.h"
#include "skinui/KavloPageMainUIDlg.h"
#include "sim/include/ZxlICS.h"
#include "station/LinkStop.h"
#include "station/tests/LinkThreadWaits.h"
#include "wpsap/SoftApWorker.h"

namespace {

using namespace xptest;
using modetest::CallsInOrder;
using modetest::CountCalls;
using modetest::WaitIdle;

// Journal text of the request that returns the adapter kGuid to DHCP: second argument 1 and four
// empty strings. A static address is requested with 0 in that place, so the two kinds of call
// cannot be confused in an expected list.
std::string Dhcp() { return std::string("ZX_SetNicTcpipAddr(\"") + modetest::kGuid + "\", 1, \"\", \"\", \"\", \"\")"; }

// Runs the frame's worker threads against the simulated adapter. A test opens the frame, puts the
// globals and the adapter into a starting state, starts one action, waits for its idle event, and
// then reads the call journal, the tool's log, the registry values and the trace.
class XpModeThreads : public XpFrameTest {
protected:
    // The tool is stopped before the base fixture takes the rest down. The trace log is reset
    // last, so a test that called StartTrace does not leave its log to the next one.
    void TearDown() override
    {
        // A DHCP server stand-in a test started ends with it.
        RunDhcpTool("-q");
        XpFrameTest::TearDown();
        DbgLogReset();
    }
    // Opens the trace in the test's own folder. Call it before the action under test, because
    // Trace() can return only what was logged after this point.
    void StartTrace() { ASSERT_EQ(1, DbgLogOpenIn(m_files.path().c_str())); }
    // A log that does not exist reads as empty text, so a search in it gives npos and the
    // expectation fails with its message.
    std::string Trace() const { return m_files.exists("ZxWlan.LOG") ? m_files.read("ZxWlan.LOG") : ""; }
    // The stand-in's log line for DODODOD started from the program folder with `switchText`.
    static std::string ToolFromProgramFolder(const char* switchText)
    {
        return std::string("DODODOD ") + switchText + " | \"" + GetAppDirectory().GetString() + "DODODOD.exe\" " +
               switchText;
    }
    // Sends the quit request; the frame destroys itself when the orderly path runs to its end.
    void Quit()
    {
        // The handle is copied first, because the frame object may be gone when SendMessage
        // returns and m_frame must not be read then.
        const HWND frame = m_frame->m_hWnd;
        ::SendMessageA(frame, WM_MY_CLOSE, 0, 0);
        // A window that no longer exists means the frame closed itself. The pointer is cleared so
        // that neither the test nor the later Close() uses it. If the frame refused to quit,
        // m_frame stays set and is closed the usual way.
        if (!::IsWindow(frame)) {
            m_frame = nullptr;
            m_template.reset();
        }
    }
    // False means either that the worker was not started or that its idle event did not come in
    // time. Callers assert on it before reading results, since the worker writes them from its own
    // thread.
    bool RunStationSwitch()
    {
        if (!m_frame->StartStationSwitch()) return false;
        return WaitIdle(SWtoStationIdleEvent);
    }
};

TEST_F(XpModeThreads, StationSwitchStopsTheToolEndsSharingAndRenewsTheAddress)
{
    ASSERT_NE(nullptr, OpenXp());
    StartTrace();
    // Start values opposite to the expected ones: DoICS must go from 1 to 0 and the done flag from
    // 0 to 1, so leftovers cannot satisfy the checks below.
    m_registry.Set("DoICS", "1");
    g_bStationSwitchDone = 0;
    ASSERT_TRUE(RunStationSwitch());

    // Sharing is taken down before the adapter is disassociated and changes mode. DHCP is
    // requested twice with the address poll in between, and the renewal comes last. Other calls
    // may lie between the listed ones, such as repeated polls.
    EXPECT_TRUE(CallsInOrder({"ZX_Set_HW_PBCStatus()", "ZxlICS#3(", "ZxlICS#2(0, ", "ZxlICS#5(\"\")",
                              "ZX_Disassociate()", "ZX_AP_SwitchToStationMode()", Dhcp(), "GetIpInformation(", Dhcp(),
                              "ZX_ReNewIPAddress()"}));
    EXPECT_EQ(0, CountCalls("ZX_ACM_Delete_AllProfiles(")) << "the XP edition has no service profiles";
    EXPECT_EQ(ToolFromProgramFolder("-q") + "\r\n", ToolLogWith(1));
    EXPECT_EQ("0", m_registry.Get("DoICS"));
    // The ARP cache is flushed with the system folder's tool, by its full path.
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, sizeof system);
    EXPECT_NE(std::string::npos, Trace().find(std::string("\"") + system + "\\arp.exe\" -d *")) << Trace();
    EXPECT_EQ(1, g_bStationSwitchDone);
    EXPECT_EQ(1, g_bReloadUIConfig);
    EXPECT_EQ(0, g_bUIBusy);
    EXPECT_EQ(0, g_bMeshActive);
}

TEST_F(XpModeThreads, StationSwitchPollsTenTimesWhileTheSharedAddressStays)
{
    struct Case {
        const char* address;
        int polls;
    };
    // The adapter keeps its static address after the DHCP request until the next one.
    m_files.write("KeepStatic.ini", "[Adapter]\nDhcpReturnDelayMs = -1\n");
    for (const Case& c : {Case{"192.168.100.1", 10}, Case{"192.168.0.1", 10}, Case{"10.1.2.3", 1}}) {
        SCOPED_TRACE(c.address);
        ASSERT_TRUE(SimAir_LoadScenario(m_files.file("KeepStatic.ini").c_str()));
        ASSERT_NE(nullptr, OpenXp());
        // Only the low byte of the result tells success, hence the mask.
        ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, c.address, "255.255.255.0", "", "") & 0xFF);
        // Drops the static address request just made, which would otherwise raise the count of
        // ZX_SetNicTcpipAddr calls from 2 to 3.
        SimAir_ClearJournal();
        ASSERT_TRUE(RunStationSwitch());
        EXPECT_EQ(c.polls, CountCalls("GetIpInformation("));
        EXPECT_TRUE(CallsInOrder({Dhcp(), "GetIpInformation(", Dhcp(), "ZX_ReNewIPAddress()"}));
        // The number of polls has no influence on the number of DHCP requests: one before the wait
        // and one after it, also when the wait runs out.
        EXPECT_EQ(2, CountCalls("ZX_SetNicTcpipAddr("));
        Close();
    }
}

TEST_F(XpModeThreads, OnWindows2000TheStationSwitchOnlyReturnsToDhcp)
{
    ASSERT_NE(nullptr, OpenXp());
    // Set after OpenXp and before the switch starts, so the frame opens normally and the switch
    // alone sees the older system.
    g_nOSVersion = 103;
    g_bXPOrLater = 0;
    ASSERT_TRUE(RunStationSwitch());
    EXPECT_EQ("", ToolLogText());
    EXPECT_EQ(0, CountCalls("ZxlICS#"));
    EXPECT_EQ(0, CountCalls("ZX_Disassociate("));
    // The tool, the sharing calls and the disassociation drop out, but the double DHCP request and
    // the renewal remain as on XP.
    EXPECT_TRUE(CallsInOrder({"ZX_AP_SwitchToStationMode()", Dhcp(), Dhcp(), "ZX_ReNewIPAddress()"}));
}

TEST_F(XpModeThreads, InZeroConfigModeTheAdapterKeepsItsModeAndAddress)
{
    ASSERT_NE(nullptr, OpenXp());
    // With this flag set the switch still disassociates once, but it leaves the adapter's mode and
    // address settings to the Windows service.
    bWZCSVCRunning = 1;
    ASSERT_TRUE(RunStationSwitch());
    EXPECT_EQ(0, CountCalls("ZX_AP_SwitchToStationMode("));
    EXPECT_EQ(0, CountCalls("ZX_SetNicTcpipAddr("));
    EXPECT_EQ(0, CountCalls("ZX_ReNewIPAddress("));
    EXPECT_EQ(1, CountCalls("ZX_Disassociate("));
}

TEST_F(XpModeThreads, StationSwitchLeavesAMeshRoleFirst)
{
    ASSERT_NE(nullptr, OpenXp());
    ZX_SetMeshMode(3);
    // The role set up above is itself a ZX_SetMeshMode call, so it is removed from the journal
    // before the switch runs.
    SimAir_ClearJournal();
    ASSERT_TRUE(RunStationSwitch());
    // The link is dropped before the role, and the role before the mode change.
    EXPECT_TRUE(CallsInOrder({"ZX_Disassociate()", "ZX_SetMeshMode(0)", "ZX_AP_SwitchToStationMode()"}));
}

TEST_F(XpModeThreads, SharingInAccessPointStateTakesTheFixedAddressThenStartsTheTool)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, "10.1.2.3", "255.0.0.0", "", "") & 0xFF);
    SimAir_ClearJournal();
    g_nOpMode = kOpModeAccessPoint;
    m_registry.Set("DoICS", "0");
    EXPECT_TRUE(SetPublicNicSharing("Local Area Connection"));
    // Sharing is switched on between the adapter and the public connection first, and the fixed
    // address is requested after that. The tool starts once the adapter has the address; without
    // it the tool is not started.
    EXPECT_TRUE(CallsInOrder({"ZxlICS#3(", std::string("ZxlICS#2(1, \"") + modetest::kGuid + "\", \"Local Area Connection\")",
                              "ZxlICS#5(\"Local Area Connection\")",
                              std::string("ZX_SetNicTcpipAddr(\"") + modetest::kGuid +
                                  "\", 0, \"192.168.100.1\", \"255.255.255.0\", \"\", \"\")"}));
    EXPECT_EQ(ToolFromProgramFolder("-v") + "\r\n", ToolLogWith(1));
    EXPECT_EQ("1", m_registry.Get("DoICS"));
}

TEST_F(XpModeThreads, SharingAtTheFixedAddressAlreadyStartsTheToolAtOnce)
{
    ASSERT_NE(nullptr, OpenXp());
    // The adapter already holds the address the worker would ask for, so no address call may
    // follow and the tool starts directly.
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, kSoftApAddress, "255.255.255.0", "", "") & 0xFF);
    SimAir_ClearJournal();
    g_nOpMode = kOpModeAccessPoint;
    SetPublicNicSharing("Local Area Connection");
    EXPECT_EQ(0, CountCalls("ZX_SetNicTcpipAddr("));
    EXPECT_EQ(ToolFromProgramFolder("-v") + "\r\n", ToolLogWith(1));
    EXPECT_EQ("1", m_registry.Get("DoICS"));
}

TEST_F(XpModeThreads, SharingEndsWithoutTheToolWhenTheAccessPointGoes)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, "10.1.2.3", "255.0.0.0", "", "") & 0xFF);
    // The adapter still has another address, so the worker would have to wait for the fixed one.
    // The station state makes it end that wait without starting the tool.
    g_nOpMode = kOpModeStation;
    SetPublicNicSharing("Local Area Connection");
    EXPECT_EQ("", ToolLogText());
}

TEST_F(XpModeThreads, SharingGivesUpWhenTheSharingServiceNeverComes)
{
    // The scenario is loaded before the frame opens. With ServiceReady at 0 the wait for the
    // service runs out, which shows in the trace and in an empty tool log.
    m_files.write("NoSharing.ini", "[Sharing]\nServiceReady = 0\n");
    ASSERT_TRUE(SimAir_LoadScenario(m_files.file("NoSharing.ini").c_str()));
    ASSERT_NE(nullptr, OpenXp());
    StartTrace();
    g_nOpMode = kOpModeAccessPoint;
    SetPublicNicSharing("Local Area Connection");
    EXPECT_NE(std::string::npos, Trace().find("Sharing service not ready in time")) << Trace();
    EXPECT_EQ("", ToolLogText());
}

TEST_F(XpModeThreads, SharingGivesUpWhenTheAdapterNeverTakesTheFixedAddress)
{
    ASSERT_NE(nullptr, OpenXp());
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, "10.1.2.3", "255.0.0.0", "", "") & 0xFF);
    StartTrace();
    g_nOpMode = kOpModeAccessPoint;
    // The driver refuses the address for a name it does not know: the address never changes.
    std::strcpy(g_szAdapterName, "{00000000-0000-0000-0000-000000000000}");
    SetPublicNicSharing("Local Area Connection");
    EXPECT_NE(std::string::npos, Trace().find("did not take 192.168.100.1 in time")) << Trace();
    EXPECT_EQ("", ToolLogText());
}

TEST_F(XpModeThreads, ResetStopsTheToolEndsSharingAndReturnsToDhcp)
{
    ASSERT_NE(nullptr, OpenXp());
    // Builds the shared state by hand: fixed address, sharing on, DoICS at 1. The reset then has
    // something to undo in each of the three places, and the journal is cleared so that these
    // calls do not count.
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, kSoftApAddress, "255.255.255.0", "", "") & 0xFF);
    ASSERT_TRUE(ZxlIcs_SetSharing(1, modetest::kGuid, "Local Area Connection") & 0xFF);
    m_registry.Set("DoICS", "1");
    SimAir_ClearJournal();
    ResetPublicNicSharing();
    // Compared with the station switch there is one more sharing call, #7, between switching
    // sharing off and #5.
    EXPECT_TRUE(CallsInOrder({"ZxlICS#3(", "ZxlICS#2(0, ", "ZxlICS#7()", "ZxlICS#5(\"\")", Dhcp()}));
    EXPECT_EQ(ToolFromProgramFolder("-q") + "\r\n", ToolLogWith(1));
    EXPECT_EQ("0", m_registry.Get("DoICS"));
}

TEST_F(XpModeThreads, MeshSwitchStopsTheToolAndReturnsTheSelectedAdapterToDhcp)
{
    ASSERT_NE(nullptr, OpenXp());
    // The sharing pair names another connection: that one is the user's and stays as it is.
    ASSERT_TRUE(ZxlIcs_SetSharing(1, "Home Network", "Local Area Connection") & 0xFF);
    SimAir_ClearJournal();
    g_nMeshType = 2;
    g_bMeshSwitchDone = 0;
    ASSERT_TRUE(m_frame->StartMeshSwitch());
    ASSERT_TRUE(WaitIdle(SWtoMeshIdleEvent));
    EXPECT_TRUE(CallsInOrder({"ZxlICS#3(", "ZxlICS#2(0, ", Dhcp(), "ZX_SetMeshMode(2)"}));
    // A single address request, and Dhcp() above names the selected adapter in it. So the address
    // of Home Network was not touched although it is in the sharing pair.
    EXPECT_EQ(1, CountCalls("ZX_SetNicTcpipAddr("));
    EXPECT_EQ(ToolFromProgramFolder("-q") + "\r\n", ToolLogWith(1));
    EXPECT_EQ("0", m_registry.Get("DoICS"));
}

TEST_F(XpModeThreads, AccessPointSwitchLeavesAMeshRole)
{
    ASSERT_NE(nullptr, OpenXp());
    ZX_SetMeshMode(1);
    // The adapter's role and the program's flag are separate, so both are set here. The switch has
    // to clear both: the first shows in the journal, the second in g_bMeshActive.
    g_bMeshActive = 1;
    g_nOpMode = kOpModeAccessPoint;
    SimAir_ClearJournal();
    ASSERT_TRUE(m_frame->StartApSwitch());
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
    EXPECT_TRUE(CallsInOrder({"ZX_SetMeshMode(0)", "ZX_AP_SwitchToAPMode()"}));
    EXPECT_EQ(0, CountCalls("ZX_ACM_SoftAP_Enable("));
    EXPECT_EQ(0, g_bMeshActive);
    EXPECT_EQ(1, g_bApSwitchDone);
}

TEST_F(XpModeThreads, AdapterRemovalAndQuitStopTheToolAndRecordSharingOff)
{
    // Both ways out must stop the tool once and record sharing as off. The actions are stored as
    // callables so that one loop body can check them alike.
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"adapter removed", [this] { m_frame->OnAdapterRemoved(); }},
        {"quit", [this] { Quit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, OpenXp());
        ::DeleteFileA(m_toolLog.c_str());
        // The tool log was just deleted, so ToolLogWith(1) sees this case's line alone. DoICS goes
        // back to 1 because the case before left it at 0.
        m_registry.Set("DoICS", "1");
        c.act();
        EXPECT_EQ(ToolFromProgramFolder("-q") + "\r\n", ToolLogWith(1));
        EXPECT_EQ("0", m_registry.Get("DoICS"));
        // Also reached after Quit has already cleared m_frame.
        Close();
    }
}

TEST_F(XpModeThreads, QuitInAccessPointStateRunsTheStationSwitchFirst)
{
    ASSERT_NE(nullptr, OpenXp());
    CKavloPageMainUIDlg* skin = View()->m_pMainUIDlg;
    ASSERT_NE(nullptr, skin);
    StartTrace();
    ASSERT_TRUE(ZX_SetNicTcpipAddr(modetest::kGuid, 0, kSoftApAddress, "255.255.255.0", "", "") & 0xFF);
    // The adapter's mode and the skin's mode are set separately, so that the quit finds the access
    // point state in both.
    ZX_AP_SwitchToAPMode();
    skin->m_nMode = 1;
    m_registry.Set("DoICS", "1");
    SimAir_ClearJournal();
    Quit();
    EXPECT_EQ(nullptr, m_frame) << "the orderly path closed the frame";
    // The whole station switch has to finish before zero config is enabled and the driver is
    // stopped, since its calls still need the driver.
    EXPECT_TRUE(CallsInOrder({"ZX_Set_HW_PBCStatus()", "ZxlICS#3(", "ZxlICS#2(0, ", "ZxlICS#5(\"\")",
                              "ZX_Disassociate()", "ZX_AP_SwitchToStationMode()", Dhcp(), Dhcp(),
                              "ZX_ReNewIPAddress()", "ZX_EnableZeroConfig(1)", "ZX_Stop("}));
    EXPECT_EQ(0, CountCalls("ZX_ACM_SoftAP_Stop(")) << "the XP edition has no hosted network";
    EXPECT_NE(std::string::npos, Trace().find("arp.exe\" -d *")) << Trace();
    // The quit's own stop and the station switch's.
    const std::string stop = ToolFromProgramFolder("-q") + "\r\n";
    EXPECT_EQ(stop + stop, ToolLogWith(2));
    EXPECT_EQ("0", m_registry.Get("DoICS"));
}

TEST_F(XpModeThreads, AnotherAdaptersArrivalAsksTheTimerForOneStartAttempt)
{
    // An arriving adapter asks for a start attempt while the driver is not initialised. Once it
    // runs, the arrival of another adapter changes nothing.
    struct Case {
        BOOL initialised;
        int attempts;
    };
    for (const Case& c : {Case{FALSE, 1}, Case{TRUE, 0}}) {
        SCOPED_TRACE(c.initialised);
        ASSERT_NE(nullptr, OpenXp());
        ::DeleteFileA(m_files.file("ZxWlan.LOG").c_str());
        StartTrace();
        bProtocolDriverInitialized = c.initialised;
        g_nStartAttempts = 0;
        SimAir_ClearJournal();
        // A device-interface broadcast for an adapter of another name (room after the record
        // for the name).
        struct {
            // The Windows record declares dbcc_name with a single character, so the name written
            // below runs on into nameRoom. The size field covers both parts.
            DEV_BROADCAST_DEVICEINTERFACE_A header;
            char nameRoom[96];
        } record = {};
        record.header.dbcc_size = sizeof record;
        record.header.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        std::strcpy(record.header.dbcc_name, "\\\\?\\PCI#VEN_0000#{00000000-0000-0000-0000-000000000001}");
        m_frame->SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(c.attempts, g_nStartAttempts);
        // The timer makes the attempt: nothing starts here.
        EXPECT_EQ(0, CountCalls("ZX_Initialize("));
        EXPECT_EQ(0, g_bDeviceChanged);
        const std::string trace = Trace();
        const size_t first = trace.find("(DeviceChange) ");
        EXPECT_NE(std::string::npos, first) << trace;
        EXPECT_LT(first, trace.find("(not Selected Adapter Change) ")) << trace;
        // Put back before Close, so that the frame is closed with the driver marked as
        // initialised, as it was opened. The log is reset so that the next pass can delete it and
        // begin a new one.
        bProtocolDriverInitialized = TRUE;
        DbgLogReset();
        Close();
    }
}

TEST_F(XpModeThreads, RadioOnWithAMeshRoleAppliesTheRoleAgain)
{
    ASSERT_NE(nullptr, OpenXp());
    g_bMeshActive = 1;
    g_nMeshType = 3;
    g_bMeshSwitchDone = 0;
    ClickBox(IDC_RADIO_OFF, false);
    ASSERT_TRUE(WaitIdle(RfOffIdleEvent));
    // The mesh switch follows the radio worker as a second job. Its idle event alone proves
    // nothing, because it may be seen before the job starts, so the done flag, cleared above, must
    // be set as well.
    ASSERT_TRUE(PumpUntil([] { return g_bMeshSwitchDone != 0 && IsIdle(SWtoMeshIdleEvent); }));
    // The role is left with 0 before 3 is set again.
    EXPECT_TRUE(CallsInOrder({"ZX_SetRadioOff(0)", "ZX_Disassociate()", "ZX_SetMeshMode(0)", "ZX_SetMeshMode(3)"}));
    EXPECT_EQ("0", m_registry.Get("RadioOff"));
}

TEST_F(XpModeThreads, RadioOnWithoutAMeshRoleLinksTheCurrentProfileAgain)
{
    ASSERT_NE(nullptr, OpenXp());
    g_bMeshActive = 0;
    ProfileRecord current = {};
    std::strcpy(current.szProfileName, "Current");
    // A network name meant not to be found, because the first step of the link thread is enough
    // here and no link has to come up.
    std::strcpy(current.szSsid, "KvaNoSuchNetwork");
    current.dwFlags = ProfileFlags::Infrastructure;
    std::memcpy(&LinkProfileBuffer, &current, sizeof current);
    ClickBox(IDC_RADIO_OFF, false);
    ASSERT_TRUE(WaitIdle(RfOffIdleEvent));
    // The link thread starts over from its first step.
    EXPECT_TRUE(PumpUntil([] { return CountCalls("ZX_SetNetworkType(1)") > 0; }));
    EXPECT_TRUE(CallsInOrder({"ZX_SetRadioOff(0)", "ZX_Disassociate()", "ZX_SetNetworkType(1)"}));
    EXPECT_EQ(0, CountCalls("ZX_SetMeshMode("));
    // The link thread would go on trying in the background and add calls to the next test's
    // journal.
    linktest::LinkThreadStops();
}

TEST_F(XpModeThreads, RadioOffLeavesTheMeshRoleAndSwitchesTheRadioOff)
{
    ASSERT_NE(nullptr, OpenXp());
    g_bMeshActive = 1;
    ClickBox(IDC_RADIO_OFF, true);
    ASSERT_TRUE(WaitIdle(RfOffIdleEvent));
    // The mesh role is given up while the radio is still on.
    EXPECT_TRUE(CallsInOrder({"ZX_SetMeshMode(0)", "ZX_SetRadioOff(1)"}));
    EXPECT_EQ("1", m_registry.Get("RadioOff"));
    EXPECT_EQ(1, g_bRadioOff);
}

TEST_F(XpModeThreads, ZeroConfigOnHandsTheAdapterOverWithOneBox)
{
    // Windows Zero Config is there to take the adapter.
    m_files.write("ZeroConfig.ini", "[Adapter]\nZeroConfigService = 1\n");
    ASSERT_TRUE(SimAir_LoadScenario(m_files.file("ZeroConfig.ini").c_str()));
    ASSERT_NE(nullptr, OpenXp());
    // The hook is a plain function pointer, so the lambda cannot capture and its results go into
    // statics. The counter is set to 0 again because statics keep their value when the test is
    // repeated.
    static int boxes = 0;
    static std::string lastText;
    boxes = 0;
    KvaMessageBoxHook previous = KvaSetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        ++boxes;
        lastText = text;
        return IDOK;
    });
    ClickBox(IDC_ZERO_CONFIG, true);
    EXPECT_EQ(1, CountCalls("ZX_EnableZeroConfig(1)"));
    EXPECT_EQ("1", m_registry.Get("WZC"));
    EXPECT_EQ(1, boxes);
    EXPECT_EQ("You are in Windows Zero Config mode !!", lastText);
    // Windows gets the adapter first, and then the program drops its own link.
    EXPECT_TRUE(CallsInOrder({"ZX_EnableZeroConfig(1)", "ZX_Disassociate()"}));

    SimAir_ClearJournal();
    ClickBox(IDC_ZERO_CONFIG, false);
    EXPECT_EQ(1, CountCalls("ZX_EnableZeroConfig(0)"));
    EXPECT_EQ("0", m_registry.Get("WZC"));
    EXPECT_EQ(1, boxes) << "no box when it goes off";
    // Off: the default link runs again (its link thread's own pre-link disconnect may come
    // first, in its own time).
    EXPECT_TRUE(linktest::WaitUntil([] { return CountCalls("ZX_SetSSID(") > 0; })) << linktest::JournalText();
    KvaSetMessageBoxHook(previous);
    linktest::LinkThreadStops();
}

TEST_F(XpModeThreads, AMeshRoleOfTheAdapterIsCheckedInTheMenu)
{
    ASSERT_NE(nullptr, OpenXp());
    struct Case {
        int role;
        UINT checked;
    };
    for (const Case& c : {Case{2, ID_MESH_MAP}, Case{1, ID_MESH_MP}, Case{3, ID_MESH_MPP}}) {
        SCOPED_TRACE(c.role);
        // The program's state is set back to station on each pass, so the mesh marks can come only
        // from the role that LoadUIConfig reads from the adapter.
        g_bMeshActive = 0;
        g_nOpMode = kOpModeStation;
        ZX_SetMeshMode(c.role);
        m_frame->LoadUIConfig();
        // Checks the five mode items together: the one for the role must be marked and the other
        // four must not.
        for (UINT id : {ID_MESH_MP, ID_MESH_MAP, ID_MESH_MPP, ID_STATION_MODE, ID_AP_MODE})
            EXPECT_EQ(id == c.checked ? MF_CHECKED : 0u, ::GetMenuState(Menu(), id, MF_BYCOMMAND) & MF_CHECKED) << id;
        EXPECT_EQ(kOpModeMesh, g_nOpMode);
        EXPECT_EQ(1, g_bMeshActive);
    }
    // Without a role the station marks come back.
    ZX_SetMeshMode(0);
    // The flag and the mode are put back along with the role, so that the reload finds station
    // state in all three.
    g_bMeshActive = 0;
    g_nOpMode = kOpModeStation;
    m_frame->LoadUIConfig();
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), ::GetMenuState(Menu(), ID_STATION_MODE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, ::GetMenuState(Menu(), ID_MESH_MAP, MF_BYCOMMAND) & MF_CHECKED);
}

} // namespace
