// The mode-switch, sharing, radio and adapter-disable workers on the simulated adapter, started
// through the frame's starters and dialog-bar boxes; x64drv runs as a real child process.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ModeTestSupport.h"
#include "base/FeatureSwitches.h"
#include "base/TraceLog.h"
#include "shell/ModeSwitchThreads.h"
#include "shell/ProgressDlg.h"
#include "shell/SharingSteps.h"
#include "shell/SharingWorker.h"
#include "shell/WorkerStop.h"
#include "sim/include/ZxlICS.h"
#include "station/LinkStop.h"

namespace {

using namespace modetest;

// Reads the file as raw bytes. One that does not exist reads as empty, and the tests below take an
// empty tool log as the sign that no tool ran.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds a log for the child-process tools and the trace log to the frame fixture. A typical test
// opens the frame, starts a worker through the frame, waits on that worker's idle event while
// pumping messages, and then compares the simulator's journal and the shared flags.
class ModeWorkers : public ModeFrameTest {
protected:
    void SetUp() override
    {
        ModeFrameTest::SetUp();
        // The stand-in tools of this test program write to a log of their own.
        m_toolLog = m_files.file("SimTools.log");
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", m_toolLog.c_str());
    }
    void TearDown() override
    {
        // The base waits until the adapter-disable worker has ended. Only then is the variable
        // removed, as a child process takes its environment from this one when it starts.
        ModeFrameTest::TearDown();
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        DbgLogReset();
    }
    // The last ZX_SetRadioOff call of the journal.
    static std::string LastRadioCall()
    {
        // Journal lines are kept in call order, so the last match is the state the radio was left
        // in. Without such a call the result is empty.
        std::string last;
        for (const std::string& line : JournalLines("ZX_SetRadioOff")) last = line;
        return last;
    }
    void StartTrace() { ASSERT_EQ(1, DbgLogOpenIn(m_files.path().c_str())); }
    std::string Trace() const { return ReadFile(m_files.file("ZxWlan.LOG")); }

    TestFolder m_files;
    std::string m_toolLog;
};

TEST_F(ModeWorkers, StationSwitchEndsSharingReturnsToDhcpAndLeavesApMode)
{
    ASSERT_NE(nullptr, Open());
    // Cleared so that the 1 checked at the end must come from this worker.
    g_bStationSwitchDone = 0;
    m_frame->ShowView(CMainFrame::kStationView);
    ASSERT_TRUE(m_frame->StartStationSwitch());
    // The view changes at the start of the switch, while the worker may still be running.
    EXPECT_TRUE(HasVisibleStyle(m_frame->GetView(CMainFrame::kNoAdapterView)));
    ASSERT_TRUE(WaitIdle(SWtoStationIdleEvent));

    // The order matters here: the sharing is taken off and the address returned to DHCP before the
    // adapter leaves access-point mode. An address call with 1 and empty strings is the DHCP
    // request; a fixed address is set with 0.
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_Delete_AllProfiles()", "ZX_Set_HW_PBCStatus()", "ZxlICS#3(", "ZxlICS#2(0, ",
                              std::string("ZX_SetNicTcpipAddr(\"") + kGuid + "\", 1, \"\", \"\", \"\", \"\")",
                              "ZX_AP_SwitchToStationMode()"}));
    // Off the soft-AP address already: one DHCP request and one wait.
    EXPECT_EQ(1, CountCalls("ZX_SetNicTcpipAddr("));
    EXPECT_EQ(1, CountCalls("GetIpInformation("));
    EXPECT_EQ(1, g_bStationSwitchDone);
    EXPECT_EQ(1, g_bReloadUIConfig);
    EXPECT_EQ(0, g_bUIBusy);
    EXPECT_EQ(0, g_nIcsEnabled);
}

TEST_F(ModeWorkers, ASecondStationStartWhileOneRunsChangesNothing)
{
    ASSERT_NE(nullptr, Open());
    kva::SetClockDivisor(4); // the worker's 2 s DHCP wait outlasts the second call
    ASSERT_TRUE(m_frame->StartStationSwitch());
    // The station view is put in front so that a second start that did act would show itself by
    // bringing up the no-adapter view.
    m_frame->ShowView(CMainFrame::kStationView);
    EXPECT_FALSE(m_frame->StartStationSwitch());
    EXPECT_TRUE(HasVisibleStyle(m_frame->GetView(CMainFrame::kStationView)));
    ASSERT_TRUE(WaitIdle(SWtoStationIdleEvent));
    // Counts of one show that the refused call did not start a second worker behind the first.
    EXPECT_EQ(1, CountCalls("ZX_ACM_Delete_AllProfiles("));
    EXPECT_EQ(1, CountCalls("ZX_Set_HW_PBCStatus("));
}

TEST_F(ModeWorkers, WithTheHostedNetworkRunningTheAdapterKeepsItsMode)
{
    ASSERT_NE(nullptr, Open());
    g_bShowVWiFi = 1;
    ASSERT_TRUE(ZX_ACM_SoftAP_Enable(1));
    ASSERT_TRUE(ZX_ACM_SoftAP_Start());
    SimAir_Settle();
    // Bringing up the hosted network made calls of its own; they are dropped so that only the
    // switch is judged.
    SimAir_ClearJournal();
    ASSERT_TRUE(m_frame->StartStationSwitch());
    ASSERT_TRUE(WaitIdle(SWtoStationIdleEvent));
    EXPECT_EQ(1, g_bSoftApRunning);
    EXPECT_EQ(2, g_nSoftApStatus);
    EXPECT_TRUE(CallsInOrder({"ZxlICS#2(0, ", "ZX_SetNicTcpipAddr("}));
    // Sharing and address are still reset, but the mode call is left out, and the hosted network
    // goes on running.
    EXPECT_EQ(0, CountCalls("ZX_AP_SwitchToStationMode("));
}

TEST_F(ModeWorkers, AccessPointSwitchInStationModeOnlyTurnsTheHostedNetworkOff)
{
    ASSERT_NE(nullptr, Open());
    g_nOpMode = kOpModeStation;
    g_bApSwitchDone = 0;
    ASSERT_TRUE(m_frame->StartApSwitch());
    ASSERT_TRUE(WaitIdle(SWtoAPIdleEvent));
    // Reads of the driver's state are filtered out. Comparing the whole remaining list, and not
    // searching it, proves that nothing else was changed.
    std::vector<std::string> changes;
    for (const std::string& line : JournalLines("ZX_"))
        if (!StartsWith(line, "ZX_Get")) changes.push_back(line);
    EXPECT_EQ(std::vector<std::string>{"ZX_ACM_SoftAP_Enable(0)"}, changes);
    EXPECT_EQ(1, g_bApSwitchDone);
}

// Checks the wait in scaled time: with a divisor of 100 the eight seconds become 8000 / 100 = 80
// ms of real time.
TEST_F(ModeWorkers, MeshRoleIsAppliedNoEarlierThanEightSecondsAfterTheStart)
{
    ASSERT_NE(nullptr, Open());
    const unsigned divisor = 100;
    kva::SetClockDivisor(divisor);
    for (int role : {1, 2}) {
        SimAir_ClearJournal();
        g_nMeshType = role;
        const std::string applied = "ZX_SetMeshMode(" + std::to_string(role) + ")";
        // Taken before the start, so the measured span can only be longer than the worker's own
        // wait, never shorter.
        const DWORD start = ::GetTickCount();
        ASSERT_TRUE(m_frame->StartMeshSwitch());
        DWORD seen = 0;
        ASSERT_TRUE(PumpUntil([&] {
            // Keeps the first moment at which the call is seen. It is polled, so it lies at or
            // after the call itself, which suits a check for a minimum only.
            if (!seen && CountCalls(applied)) seen = ::GetTickCount();
            return seen != 0 && IsIdle(SWtoMeshIdleEvent);
        }));
        EXPECT_GE(seen - start, 8000 / divisor) << role;
        std::vector<std::string> order = {
            "ZX_ACM_Delete_AllProfiles()", "ZX_Disassociate()", "ZX_AP_SwitchToStationMode()",
            "ZX_SetMeshMode(0)",           "ZxlICS#2(0, ",      "ZX_SetNicTcpipAddr("};
        // Role 2 also puts the adapter into access-point mode, after the return to station mode
        // and before the role itself is applied.
        if (role == 2) order.push_back("ZX_AP_SwitchToAPMode()");
        order.push_back(applied);
        EXPECT_TRUE(CallsInOrder(order)) << role;
        EXPECT_EQ(1, g_bMeshActive);
        EXPECT_EQ(1, g_bMeshSwitchDone);
    }
}

// Each group of three dots becomes the role in brackets and two dots, so role 1 turns "Mesh..."
// into "Mesh(MP)..". Roles outside 1 to 4 leave the text as it is, as 0 and 5 show.
TEST(MeshSwitchTextRule, NamesTheRoleInPlaceOfEachEllipsis)
{
    const struct {
        int role;
        const char* expected;
    } cases[] = {{1, "Mesh(MP).. now(MP).."},     {2, "Mesh(MAP).. now(MAP).."}, {3, "Mesh(MPP).. now(MPP).."},
                 {4, "Mesh(MSTA).. now(MSTA).."}, {0, "Mesh... now..."},         {5, "Mesh... now..."}};
    for (const auto& c : cases) EXPECT_STREQ(c.expected, MeshSwitchText("Mesh... now...", c.role)) << c.role;
}

// A profile for a network that is not expected to answer. The link thread started for it is still
// busy when the test needs it running. The record is zeroed first, so unset fields hold no stray
// values.
ProfileRecord NowhereRecord()
{
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.szProfileName, "Nowhere");
    std::strcpy(record.szSsid, "NoSuchNetwork");
    record.dwFlags = ProfileFlags::Infrastructure;
    record.wChannel = kProfileChannelAuto;
    return record;
}

TEST_F(ModeWorkers, RadioOffEndsTheLinkThreadByRequestAndSwitchesTheRadioOff)
{
    ASSERT_NE(nullptr, Open());
    const ProfileRecord record = NowhereRecord();
    ASSERT_NE(nullptr, StartLinkProfile(&record, 1, "Nowhere"));
    ASSERT_TRUE(IsLinkThreadRunning());

    ClickBox(IDC_RADIO_OFF, true);
    // The box is closed as soon as the click has been handled, while the worker is still to
    // finish.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_frame->m_wndDlgBar.m_hWnd, IDC_RADIO_OFF)));
    ASSERT_TRUE(WaitIdle(RfOffIdleEvent));
    EXPECT_FALSE(IsLinkThreadRunning());
    // The link thread has to be fully gone: its idle event, its busy flag and the stop request are
    // all back, so a later link can start.
    EXPECT_TRUE(IsIdle(LinkIdleEvent));
    EXPECT_EQ(0, g_bLinkThreadBusy);
    EXPECT_EQ(0, StopLinkRequest);
    EXPECT_EQ("1", m_registry.Get("RadioOff"));
    EXPECT_EQ("ZX_SetRadioOff(1)", LastRadioCall());
    EXPECT_EQ(1, g_bRadioOff);
}

// Clicks that arrive while the radio worker is running must not be lost. ClickBox() sends the
// command straight to the frame, so it gets through even while the box is disabled.
TEST_F(ModeWorkers, QuickClicksEndWithTheRadioAsTheBoxShows)
{
    ASSERT_NE(nullptr, Open());
    // A slower clock than the fixture's keeps the worker running long enough for the next clicks
    // to overlap it.
    kva::SetClockDivisor(10);
    const std::vector<std::vector<bool>> runs = {{true, false}, {true, false, true}};
    for (const std::vector<bool>& clicks : runs) {
        SimAir_ClearJournal();
        for (bool checked : clicks) ClickBox(IDC_RADIO_OFF, checked);
        ASSERT_TRUE(WaitIdle(RfOffIdleEvent));
        // Only the last click counts: true, false, true must end with "1" in the registry and
        // ZX_SetRadioOff(1) as the last radio call.
        const bool off = clicks.back();
        EXPECT_EQ(off ? "1" : "0", m_registry.Get("RadioOff")) << clicks.size();
        EXPECT_EQ(off ? "ZX_SetRadioOff(1)" : "ZX_SetRadioOff(0)", LastRadioCall()) << clicks.size();
        EXPECT_EQ(off ? 1 : 0, g_bRadioOff);
        EXPECT_EQ(off ? 1 : 0, ZX_GetIsRadioOff() & 0xFF);
    }
}

TEST_F(ModeWorkers, RadioOnWithAMeshRoleAppliesTheRoleAgain)
{
    ASSERT_NE(nullptr, Open());
    g_bMeshActive = 1;
    g_nMeshType = 3;
    // Cleared so that the wait below ends only with the mesh switch that this click sets off.
    g_bMeshSwitchDone = 0;
    ClickBox(IDC_RADIO_OFF, false);
    ASSERT_TRUE(WaitIdle(RfOffIdleEvent));
    // The radio worker being idle is not enough, since the mesh switch runs on a worker of its own
    // with its own idle event.
    ASSERT_TRUE(PumpUntil([] { return g_bMeshSwitchDone != 0 && IsIdle(SWtoMeshIdleEvent); }));
    EXPECT_TRUE(CallsInOrder({"ZX_SetRadioOff(0)", "ZX_Disassociate()", "ZX_SetMeshMode(0)", "ZX_SetMeshMode(3)"}));
}

TEST_F(ModeWorkers, DisableOn64BitWindowsRunsTheAdapterToolOffThenOn)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_EQ(kGuid, m_registry.Get("NicGuid"));
    // The worker waits for each tool run (program time): long enough for a process start.
    kva::SetClockDivisor(2);
    ClickBox(IDC_DISABLE_ADAPTER, true);
    EXPECT_EQ(1, g_bDisablePending);
    EXPECT_EQ("1", m_registry.Get("Disable"));
    // Both flags must fall: the pending mark and the running worker. Reading the tool log earlier
    // could miss the second run.
    ASSERT_TRUE(PumpUntil([] { return !g_bDisablePending && !g_bDisableAdapterRunning; }));
    // The tool runs twice, first with 0 and then with 1, each time with the adapter's GUID. The
    // exact list also rules out a third run.
    EXPECT_EQ((std::vector<std::string>{std::string("x64drv 0 ") + kGuid, std::string("x64drv 1 ") + kGuid}),
              ToolLogShortForms(ReadFile(m_toolLog)));
    EXPECT_EQ(0, CountCalls("ZX_NicChangeState("));
    EXPECT_EQ(0, CountCalls("ZX_Disassociate(")) << "no disassociation on Windows 7";
    EXPECT_EQ(1, g_bForceRelink);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_frame->m_wndDlgBar.m_hWnd, IDC_DISABLE_ADAPTER)));
}

// The stored name becomes an argument of the tool, so it must be a GUID with its braces and
// nothing else. The rows cover plain text, a GUID with text behind it and a GUID without braces.
TEST_F(ModeWorkers, AStoredAdapterNameThatIsNoGuidStartsNoTool)
{
    ASSERT_NE(nullptr, Open());
    StartTrace();
    for (const char* name :
         {"abc", "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410} & x", "6B3D2A10-4410-4C1E-9A7B-0D1E2F304410"}) {
        m_registry.Set("NicGuid", name);
        SimAir_ClearJournal();
        ClickBox(IDC_DISABLE_ADAPTER, true);
        ASSERT_TRUE(PumpUntil([] { return !g_bDisablePending && !g_bDisableAdapterRunning; })) << name;
        // An empty log covers all rows so far, as it is not cleared between them.
        EXPECT_EQ("", ReadFile(m_toolLog)) << name;
        EXPECT_EQ(0, CountCalls("ZX_NicChangeState(")) << name;
        EXPECT_EQ(0, g_bDisablePending) << name;
        // The name is still taken over as it was stored; only the tool run is refused.
        EXPECT_STREQ(name, g_szAdapterName);
    }
    EXPECT_NE(std::string::npos, Trace().find("x64drv not started, adapter name is not a GUID")) << Trace();
}

// The same click takes another path here: two calls into the driver library, off and then on, and
// no child process, which the empty tool log shows.
TEST_F(ModeWorkers, DisableBefore64BitWindowsUsesTheDriverLibrary)
{
    ASSERT_NE(nullptr, Open());
    g_nOSVersion = kOsWin7X86;
    ClickBox(IDC_DISABLE_ADAPTER, true);
    ASSERT_TRUE(PumpUntil([] { return !g_bDisablePending && !g_bDisableAdapterRunning; }));
    EXPECT_TRUE(CallsInOrder({std::string("ZX_NicChangeState(\"") + kGuid + "\", 0)",
                              std::string("ZX_NicChangeState(\"") + kGuid + "\", 1)"}));
    EXPECT_EQ("", ReadFile(m_toolLog));
}

TEST_F(ModeWorkers, SharingStartsNothingForAWdsAccessPoint)
{
    ASSERT_NE(nullptr, Open());
    g_nAPType = kApTypeWds;
    g_nOpMode = kOpModeAccessPointWds;
    StartSetPublicNicThread("Local Area Connection");
    EXPECT_TRUE(IsIdle(SetPublicNicIdleEvent));
    // Open() cleared the journal, so an empty one means that no driver call of any kind was made,
    // not even a read.
    EXPECT_EQ("", SimAirJournalText(""));
}

TEST_F(ModeWorkers, CompanionInterfaceInApModeOnlyGivesTheAdapterItsFixedAddress)
{
    ASSERT_NE(nullptr, Open());
    g_nUIType = kUiTypeHiddenCompanion;
    g_nOpMode = kOpModeAccessPoint;
    ASSERT_TRUE(ZX_AP_SwitchToAPMode());
    SimAir_ClearJournal();
    StartSetPublicNicThread("Local Area Connection");
    StartSetPublicNicThread("Local Area Connection"); // the address is right now
    // Two requests but one address call: the second finds the address already set. Comparing the
    // full list proves both the values and the single call.
    EXPECT_EQ(std::vector<std::string>{std::string("ZX_SetNicTcpipAddr(\"") + kGuid +
                                       "\", 0, \"169.254.123.1\", \"255.255.255.0\", \"\", \"\")"},
              JournalLines("ZX_SetNicTcpipAddr"));
    EXPECT_TRUE(JournalLines("ZxlICS").empty());
    EXPECT_EQ(0, g_bIcsListStale); // no worker ran
}

TEST_F(ModeWorkers, SharingIsMarkedAppliedOnlyWhenItWasSwitchedOn)
{
    ASSERT_NE(nullptr, Open());
    // Gives the adapter an address beforehand, so the worker's wait for one in access-point state
    // can end.
    ASSERT_TRUE(ZX_SetNicTcpipAddr(kGuid, 0, "192.168.77.5", "255.255.255.0", "", ""));
    const struct {
        const char* publicName;
        BYTE applied;
    } cases[] = {{"No Such Connection", 0}, {"Local Area Connection", 1}};
    // The failing name comes first and the good one last, so the sharing queried after the loop is
    // the one the second run switched on.
    for (const auto& c : cases) {
        g_nOpMode = kOpModeAccessPoint;
        // Neither 0 nor 1, so either expected value must have been written by the worker.
        g_bIcsApplied = 0xCC;
        g_bIcsListStale = 0;
        StartSetPublicNicThread(c.publicName);
        ASSERT_TRUE(WaitIdle(SetPublicNicIdleEvent));
        EXPECT_EQ(c.applied, g_bIcsApplied) << c.publicName;
        EXPECT_EQ(0, g_bIcsSetupPending);
        EXPECT_EQ(1, g_bIcsListStale);
        EXPECT_STREQ(c.publicName, g_szPublicNicName);
    }
    // Asks the sharing library itself, as the program's flags alone would not show that the right
    // pair of connections was joined.
    int on = 0;
    char privateName[50] = {}, publicName[128] = {};
    ASSERT_TRUE(ZxlIcs_QuerySharing(&on, privateName, publicName));
    EXPECT_EQ(1, on);
    EXPECT_STREQ(kGuid, privateName);
    EXPECT_STREQ("Local Area Connection", publicName);
}

// The sharing worker's waits: for an address in access-point state (the driver started), and
// for DHCP when it removes the sharing (driver or not).
TEST_F(ModeWorkers, StationStopsARunningSharingWorker)
{
    ASSERT_NE(nullptr, Open());
    kva::SetClockDivisor(1); // the worker's waits are seconds: the stop must cut them short
    // Without a link the adapter has no address, which keeps the worker in its wait when the stop
    // arrives.
    ZX_Disassociate();
    SimAir_Settle();
    IpInformationBlock block;
    ASSERT_TRUE(ReadAdapterAddressBlock(&block));
    ASSERT_STREQ("0.0.0.0", block.adapter[0].address) << "the access point waits for an address";
    for (bool driverStarted : {true, false}) {
        SimAir_ClearJournal();
        // The mode picks which wait is tested: access point waits for an address, station removes
        // the sharing and waits for DHCP.
        g_nOpMode = driverStarted ? kOpModeAccessPoint : kOpModeStation;
        bProtocolDriverInitialized = 1;
        g_bProgressFinishing = 0;
        StartSetPublicNicThread("Local Area Connection");
        ASSERT_FALSE(IsIdle(SetPublicNicIdleEvent));
        // Changed only after the worker has started, so the station command is what meets the
        // missing driver.
        bProtocolDriverInitialized = driverStarted ? 1 : 0;
        g_bUIBusy = 1; // no station switch afterwards: only the stop is looked at
        // The command is sent, not posted, so it has been handled in full when this returns. The
        // idle event can therefore be checked at once, without a wait.
        Command(ID_STATION_MODE);
        EXPECT_TRUE(IsIdle(SetPublicNicIdleEvent)) << driverStarted;
        EXPECT_EQ(kOpModeStation, g_nOpMode);
        EXPECT_EQ(1, g_bProgressFinishing);
        EXPECT_EQ(0, g_bSetPublicNicStop);
        EXPECT_EQ(0, g_bIcsApplied);
        // A stopped worker must not switch the sharing on after all; a first argument of 1 would
        // be that call.
        EXPECT_EQ(0, CountCalls("ZxlICS#2(1, ")) << driverStarted;
        g_bUIBusy = 0;
    }
    bProtocolDriverInitialized = 1;
}

} // namespace
