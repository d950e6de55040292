// The bridge-tool client against the simulation's Spanbind.exe in the program folder: the
// parameter strings it sends, the answers it reports and that its client threads end; and the
// partner adapter list over a table of devices.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/TraceLog.h"
#include "base/tests/TestFolder.h"
#include "classlib/MessageBox.h"
#include "classlib/tests/TestSupport.h"
#include "wpsap/BridgeTool.h"
#include "wpsap/NetAdapterList.h"

namespace {

const char kBusy[] = "ICS servers is busy now,\n Please wait two minutes and try it again!";
const char kNotStarted[] = "Can not Call The Spanbind.exe, You will be limited";

// Runs each case against the tool as a separate process, steered by a scenario file and watched
// through its log. Environment variables carry both paths, message boxes go to a recording hook,
// and TearDown waits until client threads and tool are gone, since the cases share one mapping
// name.
class BridgeTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", m_folder.file("tools.log").c_str());
        UseScenario("[Bridge]\n");
        RecordedBoxes().clear();
        m_previousHook = KvaSetMessageBoxHook(RecordMessageBox);
        SetBridgeOwnerValue(4660);
        // A start that fails says why only in the trace; a failing case prints it.
        DbgLogReset();
        ASSERT_EQ(1, DbgLogOpenIn(m_folder.path().c_str()));
    }
    void TearDown() override
    {
        // The client threads end first, while the hook is still in place, so that a late box is
        // still recorded.
        EXPECT_TRUE(ClientsEnded());
        WaitForToolToLetGo();
        KvaSetMessageBoxHook(m_previousHook);
        ::SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        ::SetEnvironmentVariableA("SIMAIR_SCENARIO", nullptr);
        SetBridgeOwnerValue(0);
        DbgLogReset();
    }
    // Must run before the tool is started, because a process gets its environment at its start.
    void UseScenario(const std::string& text)
    {
        m_folder.write("Scenario.ini", text);
        ::SetEnvironmentVariableA("SIMAIR_SCENARIO", m_folder.file("Scenario.ini").c_str());
    }
    std::string ToolLog() const
    {
        const std::string log = m_folder.read("tools.log");
        // A log that does not exist yet reads as empty, so callers can search it or test it for
        // emptiness.
        return log == "<missing>" ? std::string() : log;
    }
    // A tool-log line is the short form, then " | " and the command line as the tool received it.
    bool ToolLogHolds(const std::string& shortForm)
    {
        // The separator makes the match end where the short form ends, so a longer parameter
        // string that begins alike is not found.
        return PumpUntil([&] { return ToolLog().find(shortForm + " | ") != std::string::npos; }, 20000);
    }
    static bool ClientsEnded()
    {
        return PumpUntil([] { return BridgeClientThreadsRunning() == 0; }, 20000);
    }
    // The tool keeps its mapping and event for a while; the next case starts when they are gone.
    static void WaitForToolToLetGo()
    {
        EXPECT_TRUE(PumpUntil(
            [] {
                // The name can be opened as long as someone holds the mapping. The probe's own
                // handle is closed on each try, or it would keep the mapping alive itself.
                HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, kBridgeMappingName);
                if (!mapping) return true;
                ::CloseHandle(mapping);
                return false;
            },
            20000))
            << "the bridge tool still holds its mapping";
    }
    std::string Trace() const { return m_folder.read("ZxWlan.LOG"); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const RecordedBox& box : RecordedBoxes()) texts.push_back(box.text);
        return texts;
    }

    TestFolder m_folder;
    KvaMessageBoxHook m_previousHook = nullptr;
};

TEST(BridgeParameters, BindStringIsBuiltWithinItsRoomAndWithoutStrayPlusSigns)
{
    struct Case {
        const char* description;
        const char* partner;
        DWORD owner;
        size_t size;
        bool built;
        const char* expected;
    };
    const std::string longName(600, 'x');
    const Case cases[] = {
        {"D", "P", 4660, kBridgeParameterSize, true, "BIND+D+P+4660+"},
        {"KVA-4410 Wireless LAN USB Adapter", "Local Area Connection", 4294967295u, kBridgeParameterSize, true,
         "BIND+KVA-4410 Wireless LAN USB Adapter+Local Area Connection+4294967295+"},
        // The tool splits at '+': such a name would shift every field.
        {"D", "P+Q", 1, kBridgeParameterSize, false, ""},
        {"D+", "P", 1, kBridgeParameterSize, false, ""},
        {"D", longName.c_str(), 1, kBridgeParameterSize, false, ""},
        // Exactly the room: "BIND+D+P+1+" and its terminator need 12 bytes.
        {"D", "P", 1, 12, true, "BIND+D+P+1+"},
        {"D", "P", 1, 11, false, ""},
    };
    for (const Case& c : cases) {
        char out[kBridgeParameterSize];
        // Filling the buffer shows that a refused call still writes an empty string: without a
        // terminator the comparison with "" would fail on the 0xCC bytes.
        std::memset(out, 0xCC, sizeof out);
        EXPECT_EQ(c.built, BuildBridgeBindParameters(c.description, c.partner, c.owner, out, c.size)) << c.expected;
        EXPECT_STREQ(c.expected, out);
    }
}

// BridgeBind takes the partner first, the tool's string has the description first: ("P", "D")
// gives BIND+D+P.
TEST_F(BridgeTool, BindSendsDescriptionPartnerAndOwnerValue)
{
    EXPECT_EQ(0, BridgeBind("P", "D")) << Trace();
    EXPECT_TRUE(ToolLogHolds("Spanbind BIND+D+P+4660+")) << ToolLog();
    EXPECT_TRUE(ClientsEnded());
    EXPECT_TRUE(RecordedBoxes().empty());
}

// Of the four pairs only status 1 with flag 0 raises the busy box; the others, status 1 with flag
// 1 included, stay silent.
TEST_F(BridgeTool, OnlyTheBusyAnswerIsReported)
{
    struct Case {
        int status, flag;
        bool busy;
    };
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        RecordedBoxes().clear();
        UseScenario("[Bridge]\nStatus = " + std::to_string(c.status) + "\nFlag = " + std::to_string(c.flag) + "\n");
        ASSERT_EQ(0, BridgeBind("Local Area Connection", "KVA-4410 Wireless LAN USB Adapter")) << Trace();
        ASSERT_TRUE(ClientsEnded());
        EXPECT_EQ(c.busy ? std::vector<std::string>{kBusy} : std::vector<std::string>{}, BoxTexts())
            << c.status << "/" << c.flag;
        // TearDown waits only once per test, so the loop waits itself before the next pair starts
        // a tool under the same mapping name.
        WaitForToolToLetGo();
    }
}

// Answer = 0 makes the tool end without replying. The client has to finish all the same, and
// silence must not be reported as a busy answer.
TEST_F(BridgeTool, ClientEndsWhenTheToolEndsWithoutAnswering)
{
    UseScenario("[Bridge]\nAnswer = 0\n");
    EXPECT_EQ(0, BridgeBind("P", "D")) << Trace();
    EXPECT_TRUE(ToolLogHolds("Spanbind BIND+D+P+4660+"));
    EXPECT_TRUE(ClientsEnded());
    EXPECT_TRUE(RecordedBoxes().empty());
}

// The '+' in the partner name cannot be sent, so the call fails with -1 and leaves no client
// thread and no tool log. The warning box is on record as soon as the call returns, without a
// wait.
TEST_F(BridgeTool, AnUnsendableNameStartsNothingAndWarns)
{
    EXPECT_EQ(-1, BridgeBind("P+Q", "D"));
    EXPECT_EQ(std::vector<std::string>{kNotStarted}, BoxTexts());
    EXPECT_EQ(0, BridgeClientThreadsRunning());
    EXPECT_TRUE(ToolLog().empty()) << ToolLog();
}

TEST_F(BridgeTool, UnbindAllStartsTheToolWithoutAClient)
{
    EXPECT_EQ(0, BridgeUnbindAll()) << Trace();
    // Looked at before the wait for the log, as a client could come and go during that wait.
    EXPECT_EQ(0, BridgeClientThreadsRunning());
    EXPECT_TRUE(ToolLogHolds("Spanbind UNBINDALL+")) << ToolLog();
}

// A null block has no state to read and answers kBridgeNoState.
TEST(BridgeState, CheckWithoutABlockAnswers100)
{
    EXPECT_EQ(kBridgeNoState, CheckBridgeServerState(nullptr));
    EXPECT_TRUE(IsBridgeBusyAnswer({1, 0, 0}));
    EXPECT_FALSE(IsBridgeBusyAnswer({1, 1, 0}));
    EXPECT_FALSE(IsBridgeBusyAnswer({0, 0, 0}));
}

TEST(BridgeState, ModuleDirectoryEndsWithABackslash)
{
    const CString folder = GetModuleDirectory();
    ASSERT_GT(folder.GetLength(), 0);
    EXPECT_EQ('\\', folder[folder.GetLength() - 1]);
}

// --- Partner adapters -------------------------------------------------------------------

const BYTE kOwnMac[6] = {0x00, 0x1D, 0x7A, 0x44, 0x10, 0x01};
const char kOwnGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

DevCtrlDevice Device(const char* name, const char* guid, const char* matching, ULONG status = 0)
{
    DevCtrlDevice device;
    device.statusRead = true;
    device.status = status;
    device.name = name;
    device.driverKeyOpened = true;
    device.netCfgInstanceId = guid;
    device.matchingIdRead = true;
    device.matchingDeviceId = matching;
    return device;
}

// Replaces the system's device and address lists by fixed ones. EnumOtherAdaptersByMac gets only a
// MAC, so the own device can be recognised only in two steps: from the MAC to the adapter's GUID,
// and from there to the device's netCfgInstanceId.
class PartnerAdapters : public ::testing::Test {
protected:
    void SetUp() override
    {
        DevCtrlSource source;
        // Reads the members when called, not when set, so a case may fill m_devices after SetUp.
        source.listClassDevices = [this](const char* className, std::vector<DevCtrlDevice>& devices) {
            m_classNames.push_back(className);
            devices = m_devices;
            return m_classListed;
        };
        // Another adapter stands first, so that taking the first entry without comparing the MAC
        // would let the own device through.
        source.listAdapterAddresses = [](std::vector<DevCtrlAdapterAddress>& adapters) {
            DevCtrlAdapterAddress other;
            other.adapterName = "{00000000-0000-0000-0000-00000000E001}";
            std::memcpy(other.address, "\x00\x11\x22\x33\x44\x55", 6);
            DevCtrlAdapterAddress own;
            own.adapterName = kOwnGuid;
            std::memcpy(own.address, kOwnMac, 6);
            adapters = {other, own};
            return true;
        };
        m_previous = SetDevCtrlSource(source);
    }
    // The device lambda holds this fixture's pointer, so the source must not outlive the case.
    void TearDown() override { SetDevCtrlSource(m_previous); }

    std::vector<std::string> List()
    {
        // The sentinel shows that the call empties the list and does not append.
        std::vector<CString> names = {CString("#sentinel#")};
        const int count = EnumOtherAdaptersByMac(names, kOwnMac);
        std::vector<std::string> texts;
        for (const CString& name : names) texts.push_back(static_cast<const char*>(name));
        EXPECT_EQ(static_cast<int>(texts.size()), count);
        return texts;
    }

    std::vector<DevCtrlDevice> m_devices;
    bool m_classListed = true;
    std::vector<std::string> m_classNames;
    DevCtrlSource m_previous;
};

// Only the first and last devices are expected. The seven between them each carry a reason to be
// left out: the own GUID, a Bluetooth name in capitals, an id outside PCI and USB, two status
// bits, a closed key, an unread id. The lower-case pci and usb ids show that case does not matter.
TEST_F(PartnerAdapters, EverySkipRuleKeepsItsDeviceOff)
{
    DevCtrlDevice keyClosed = Device("Closed key adapter", "{C}", "PCI\\VEN_1");
    keyClosed.driverKeyOpened = false;
    DevCtrlDevice noMatching = Device("No matching id", "{M}", "");
    noMatching.matchingIdRead = false;
    m_devices = {
        Device("Ethernet Controller", "{E}", "pci\\ven_8086&dev_100e"),
        Device("KVA-4410 Wireless LAN USB Adapter", kOwnGuid, "USB\\VID_4410"),
        Device("Generic BLUETOOTH Network Device", "{B}", "USB\\VID_0A12"),
        Device("Virtual Miniport", "{V}", "ms_virtual"),
        Device("Hidden USB Adapter", "{H}", "USB\\VID_1", kDevNodeNoShowInDm),
        Device("Broken PCI Adapter", "{P}", "PCI\\VEN_2", kDevNodeHasProblem),
        keyClosed,
        noMatching,
        Device("Second USB Adapter", "{U}", "usb\\vid_2"),
    };
    EXPECT_EQ((std::vector<std::string>{"Ethernet Controller", "Second USB Adapter"}), List());
    EXPECT_EQ(std::vector<std::string>{"NET"}, m_classNames);
}

// The device after the unread one would pass the rules, so its absence shows that the walk ends
// there and does not skip on.
TEST_F(PartnerAdapters, TheWalkStopsAtADeviceWhoseStatusCannotBeRead)
{
    DevCtrlDevice unread = Device("Unread", "{R}", "PCI\\VEN_3");
    unread.statusRead = false;
    m_devices = {Device("First", "{1}", "PCI\\VEN_1"), unread, Device("After", "{2}", "PCI\\VEN_2")};
    EXPECT_EQ(std::vector<std::string>{"First"}, List());
}

TEST_F(PartnerAdapters, OwnNameIsHandedOutAndNoClassListsNothing)
{
    m_devices = {Device("Own adapter", kOwnGuid, "USB\\VID_4410"), Device("Other", "{O}", "PCI\\VEN_1")};
    std::vector<CString> names;
    CString ownName = "#sentinel#";
    EnumOtherNetAdapters(names, kOwnGuid, &ownName);
    EXPECT_STREQ("Own adapter", ownName);
    ASSERT_EQ(1u, names.size());
    EXPECT_STREQ("Other", names[0]);

    // The source still fills the devices but reports failure, and the result must be empty all the
    // same.
    m_classListed = false;
    EXPECT_TRUE(List().empty());
}

// Runs on the machine's real lists, without the fixture's source. Their contents differ between
// machines, so no particular names are expected.
TEST(PartnerAdaptersOfTheSystem, TheSystemListsRunWithoutFailing)
{
    std::vector<DevCtrlDevice> devices;
    DevCtrlListClassDevices("NET", devices);
    std::vector<DevCtrlAdapterAddress> adapters;
    DevCtrlListAdapterAddresses(adapters);
    EXPECT_NE(nullptr, ::GetModuleHandleA("iphlpapi.dll")) << "the IP helper library, loaded when first asked";
    std::vector<CString> names = {CString("#sentinel#")};
    const int count = EnumOtherAdaptersByMac(names, kOwnMac);
    EXPECT_EQ(static_cast<int>(names.size()), count);
    for (const CString& name : names) EXPECT_STRNE("#sentinel#", name);
}

} // namespace
