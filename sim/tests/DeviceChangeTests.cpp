// Adapter list in the tree control, device records and plug/unplug.

#include "AdapterTree.h"
#include <dbt.h>

#include <cstring>

namespace {
// Follows the simulated adapter through the tree control, the device-change query, the link state
// and the driver-event window. Tests fire named actions with SimAir_FireEvent, then compare what
// the libraries report. Window messages arrive separately, so the tests that wait for them pump a
// queue while the window procedures store what they receive in globals. Those globals are reset
// before use, since they outlive a single test.
const char* const kGuid = kSimGuid;

// WM_DEVICECHANGE messages that reached the window, and what the device library made of
// each, as the program's frame asks it.
struct DeviceMessages {
    int arrivals = 0;
    int removals = 0;
    std::string lastName;
    // This value and the two 0xCC bytes below mean that the library has not been asked yet. Each
    // later message overwrites them, so they describe the latest one.
    int answer = -1;
    unsigned char changed = 0xCC;
    unsigned char unplug = 0xCC;
};
// Global because the window procedure is handed no pointer to the test.
DeviceMessages g_messages;

// Counts arrivals and removals, keeps the device name and passes each device change on to
// EnumDevicesChange. The query is made inside the handler because the broadcast record behind
// lParam need not outlive the message.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE) {
        if (wParam == DBT_DEVICEARRIVAL) ++g_messages.arrivals;
        if (wParam == DBT_DEVICEREMOVECOMPLETE) ++g_messages.removals;
        const DEV_BROADCAST_HDR* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
        // The type is checked before the cast, since other kinds of broadcast have no dbcc_name,
        // and lParam may be null.
        if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
            g_messages.lastName = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A*>(header)->dbcc_name;
        g_messages.answer = DEVLIST(EnumDevicesChange)(kGuid, wParam, lParam, &g_messages.changed, &g_messages.unplug);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Handles sent and posted messages until the count reaches want (the library sends device
// changes from a thread of its own), giving up after a generous while.
void PumpUntil(const int& count, int want)
{
    // The count is a reference because FrameProc raises it while this loop runs. With 1000 waits
    // of at most 20 ms the limit is about 20 seconds; running out is not reported here, so callers
    // check the count themselves.
    for (int i = 0; i < 1000 && count < want; ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
}
} // namespace

TEST_F(SimTest, ShowDeviceListsTheAdapterUnderTheRoot)
{
    AdapterTree tree;
    ASSERT_NE(tree.Handle(), nullptr);
    EXPECT_EQ(tree.Show(), 1);
    const std::vector<TreeItem> items = tree.Children();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "KVA-4410 Wireless LAN USB Adapter");
    EXPECT_EQ(items[0].overlay, 0u);

    // The item's lParam is the key to the adapter's record. The root was inserted with -1, which
    // must give no record.
    const DeviceInfoRecord* record = DEVLIST(GetDeviceInfo)(items[0].key);
    ASSERT_NE(record, nullptr);
    const char* bytes = reinterpret_cast<const char*>(record);
    // Read through a byte pointer, so the check pins the offset itself and fails if the record's
    // layout shifts.
    EXPECT_STREQ(bytes + 2184, kGuid) << "the adapter name at byte 2184";
    EXPECT_EQ(DEVLIST(GetDeviceInfo)(-1), nullptr) << "the root is no adapter";
}

TEST_F(SimTest, DisabledAdapterCarriesOverlayTwo)
{
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_NicChangeState)(kGuid, 0));
    AdapterTree tree;
    EXPECT_EQ(tree.Show(), 1);
    const std::vector<TreeItem> items = tree.Children();
    ASSERT_EQ(items.size(), 1u);
    // A tree item keeps its overlay index in bits 8 to 11 of the state, so overlay 2 reads as 2 <<
    // 8 = 0x200.
    EXPECT_EQ(items[0].overlay, 0x200u);
    AdapterListRecord list;
    ZXL(ZX_GetAdapterList)(&list, 0);
    EXPECT_NE(list.unusable[0], 0);
    EXPECT_FALSE(ZXL(ZX_Initialize)(0)) << "a disabled adapter does not start";
    ASSERT_TRUE(ZXL(ZX_NicChangeState)(kGuid, 1));
    EXPECT_TRUE(ZXL(ZX_Initialize)(0));
}

TEST_F(SimTest, UnplugGivesLinkStateMinusOneAndIsReported)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SimTestFrame";
    RegisterClassA(&wc);
    HWND frame = CreateWindowExA(0, "SimTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_NE(frame, nullptr);
    // Cleared before the first event, so the counts below start from zero.
    g_messages = DeviceMessages();

    StartAdapter();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("Unplug"));

    int state = 0;
    // The status calls are checked without pumping: they show the removal at once, while the
    // window message may come later.
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::Gone);
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    EXPECT_TRUE(ZXL(ZX_IsUnplug)());

    // The library's answers are read only after this wait, because FrameProc fills them in when
    // the message arrives.
    PumpUntil(g_messages.removals, 1);
    EXPECT_EQ(g_messages.removals, 1) << "the frame hears of the removal";
    EXPECT_NE(g_messages.lastName.find(kGuid), std::string::npos) << g_messages.lastName;

    EXPECT_EQ(g_messages.answer, 1);
    EXPECT_EQ(g_messages.changed, 1) << "the selected adapter changed";
    EXPECT_EQ(g_messages.unplug, 1) << "and it is gone";

    AdapterTree tree;
    EXPECT_EQ(tree.Show(), 0) << "an unplugged adapter is not listed";
    EXPECT_FALSE(ZXL(ZX_Initialize)(0));

    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("Replug"));
    PumpUntil(g_messages.arrivals, 1);
    EXPECT_EQ(g_messages.arrivals, 1);
    EXPECT_EQ(g_messages.changed, 1);
    EXPECT_EQ(g_messages.unplug, 0);
    unsigned char changed = 0xCC, unplug = 0xCC;
    // FrameProc already passed this arrival to the library, so asking again without a record
    // reports no change.
    ASSERT_TRUE(DEVLIST(EnumDevicesChange)(kGuid, DBT_DEVICEARRIVAL, 0, &changed, &unplug));
    EXPECT_EQ(changed, 0) << "without a broadcast record only a presence change not yet reported counts";
    EXPECT_EQ(unplug, 0);
    ZXL(ZX_SetDefaultAdapterIndex)(0);
    EXPECT_TRUE(ZXL(ZX_Initialize)(0)) << "the replugged adapter starts again without ZX_Stop";
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::NotAssociated);
    DestroyWindow(frame);
}

TEST_F(SimTest, EnumDevicesChangeIgnoresOtherMessagesAndAdapters)
{
    StartAdapter();
    unsigned char changed = 0xCC, unplug = 0xCC;
    // This message is neither an arrival nor a removal, so the call returns false and the 0xCC
    // bytes must survive.
    EXPECT_FALSE(DEVLIST(EnumDevicesChange)(kGuid, DBT_DEVNODES_CHANGED, 0, &changed, &unplug));
    EXPECT_EQ(changed, 0xCC) << "outputs untouched";
    EXPECT_EQ(unplug, 0xCC) << "outputs untouched";
}

TEST_F(SimTest, EnumDevicesChangeSpeaksOnlyOfTheNamedAdapter)
{
    // The device broadcast the frame receives when the adapter arrives or leaves.
    struct Broadcast {
        // The header declares dbcc_name with room for one character, and the name runs on into
        // rest. The name built below takes 65 bytes with its terminator.
        DEV_BROADCAST_DEVICEINTERFACE_A header;
        char rest[128];
    } broadcast = {};
    broadcast.header.dbcc_size = sizeof broadcast;
    broadcast.header.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    std::strcpy(broadcast.header.dbcc_name, (std::string("\\\\?\\USB#VID_2F44&PID_4410#") + kGuid).c_str());
    // The same broadcast, which names the simulated adapter, serves all the cases; what varies is
    // the selected name, the message and the adapter's presence.
    const LPARAM record = reinterpret_cast<LPARAM>(&broadcast);

    struct Case {
        const char* what;
        const char* name; // the program's selected adapter; empty: none selected yet
        bool plugged; // the simulated adapter is present
        WPARAM message;
        unsigned char changed, unplug;
    };
    // A removed adapter listed before the simulated one and a working one after it: the program
    // may have selected either while the simulated adapter was away.
    ASSERT_TRUE(Load(WriteScenario("three", kThreeAdapters))) << ScenarioError();
    // In these rows changed is 1 only when the selected name is the adapter in the broadcast.
    // unplug is 1 when a name is given but no working adapter has it: the unknown and the removed
    // one both give 0 and 1, although the simulated adapter is present. An empty or null name
    // gives 0 for both.
    const Case cases[] = {
        {"the selected adapter arrives", kGuid, true, DBT_DEVICEARRIVAL, 1, 0},
        {"the selected adapter leaves", kGuid, false, DBT_DEVICEREMOVECOMPLETE, 1, 1},
        {"an unknown adapter's name while ours is here", "{00000000-0000-0000-0000-000000000000}", true,
         DBT_DEVICEARRIVAL, 0, 1},
        {"a listed working adapter selected, ours arrives", kSpareGuid, true, DBT_DEVICEARRIVAL, 0, 0},
        {"a listed working adapter selected, ours leaves", kSpareGuid, false, DBT_DEVICEREMOVECOMPLETE, 0, 0},
        {"a listed working adapter without its braces", "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE", true, DBT_DEVICEARRIVAL,
         0, 0},
        {"a listed removed adapter selected, ours arrives", kRemovedGuid, true, DBT_DEVICEARRIVAL, 0, 1},
        {"none selected yet, an adapter arrives", "", true, DBT_DEVICEARRIVAL, 0, 0},
        {"none selected yet, an adapter leaves", "", false, DBT_DEVICEREMOVECOMPLETE, 0, 0},
        {"no name at all", nullptr, true, DBT_DEVICEARRIVAL, 0, 0},
    };
    for (const Case& c : cases) {
        // Presence is set before the query so that it agrees with the message. Replug must also
        // succeed when the adapter is already present, as it is in the first row.
        ASSERT_TRUE(SIMAIR(SimAir_FireEvent)(c.plugged ? "Replug" : "Unplug")) << c.what;
        unsigned char changed = 0xCC, unplug = 0xCC;
        EXPECT_TRUE(DEVLIST(EnumDevicesChange)(c.name, c.message, record, &changed, &unplug)) << c.what;
        EXPECT_EQ(c.changed, changed) << c.what;
        EXPECT_EQ(c.unplug, unplug) << c.what;
    }
}

TEST_F(SimTest, HardwareRadioSwitchTakesTheLinkDown)
{
    StartAdapter();
    ProfileRecord open;
    std::memset(&open, 0, sizeof open);
    std::strcpy(open.szProfileName, "KvaCafe");
    std::strcpy(open.szSsid, "KvaCafe");
    open.dwFlags = ProfileFlags::Infrastructure;
    ASSERT_TRUE(ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0));
    SIMAIR(SimAir_Settle)();
    ASSERT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
    // The link was confirmed just above, so its loss below can be put down to the switch.
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("RadioSwitchOff"));
    EXPECT_TRUE(ZXL(ZX_GetStatusHardwareRadioOff)());
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    int state = 0;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, ZxLinkState::RadioOff);
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("radio-on"));
    EXPECT_FALSE(ZXL(ZX_GetStatusHardwareRadioOff)());
}

TEST_F(SimTest, LinkLossKeepsTheNetworkAwayForAWhile)
{
    StartAdapter();
    ProfileRecord open;
    std::memset(&open, 0, sizeof open);
    std::strcpy(open.szProfileName, "KvaCafe");
    std::strcpy(open.szSsid, "KvaCafe");
    open.dwFlags = ProfileFlags::Infrastructure;
    ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0);
    SIMAIR(SimAir_Settle)();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("LinkLoss"));
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)());
    // A new attempt with the clock not yet advanced must fail, because the lost network is still
    // away.
    ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0);
    SIMAIR(SimAir_Settle)();
    EXPECT_FALSE(ZXL(ZX_GetStatusMediaStatus)()) << "still out of range";
    // Moves the simulated clock past the absence, after which the same request links again.
    SIMAIR(SimAir_AdvanceClock)(3000);
    ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaCafe", "KvaCafe", 1, 0);
    SIMAIR(SimAir_Settle)();
    EXPECT_TRUE(ZXL(ZX_GetStatusMediaStatus)());
}

namespace {
// Driver-event codes that reached the registered window, in order.
std::vector<int> g_driverEvents;

LRESULT CALLBACK DriverEventProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kZxDriverEventMessage) {
        // A nonzero lParam is recorded as -1, which makes the comparison with the expected codes
        // fail.
        g_driverEvents.push_back(lParam == 0 ? static_cast<int>(wParam) : -1);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A message-only window for the driver events: it records the codes posted to it.
class DriverEventWindow {
public:
    DriverEventWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DriverEventProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "SimDriverEventWindow";
        RegisterClassA(&windowClass); // a second registration fails harmlessly
        m_window = CreateWindowA("SimDriverEventWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        g_driverEvents = {-99}; // sentinel
        // Drops the codes an earlier window left behind, so each test counts from an empty list.
        g_driverEvents.clear();
    }
    ~DriverEventWindow()
    {
        // Unregistered before the window is destroyed, so that the library does not keep the
        // handle of a dead window.
        ZXL(ZX_RegisterMessageHandler)(nullptr);
        DestroyWindow(m_window);
    }
    HWND Handle() const { return m_window; }
    // Dispatches the window's messages until `count` codes came, for at most `rounds` waits of
    // 20 ms; the codes seen.
    const std::vector<int>& WaitFor(size_t count, int rounds) const
    {
        // Messages already queued are dispatched before the first wait, so codes that are there
        // cost no delay. If the rounds run out, the shorter list is returned and the caller's
        // comparison fails.
        for (int i = 0; i < rounds && g_driverEvents.size() < count; ++i) {
            MSG msg;
            while (PeekMessageA(&msg, m_window, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (g_driverEvents.size() < count) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return g_driverEvents;
    }

private:
    HWND m_window = nullptr;
};
} // namespace

TEST_F(SimTest, DriverEventActionPostsItsCodeToTheRegisteredWindow)
{
    DriverEventWindow window;
    ASSERT_NE(window.Handle(), nullptr);

    // Nobody registered yet: the event goes nowhere.
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("driver-event 7"));
    ASSERT_TRUE(ZXL(ZX_RegisterMessageHandler)(window.Handle()));
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("driver-event 8"));
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("driver-event 11"));
    // An action without a number, or with a word in its place, is refused and must post nothing.
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("driver-event"));
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("driver-event x"));
    // Code 7 is missing because it was fired before the window was registered.
    EXPECT_EQ((std::vector<int>{8, 11}), window.WaitFor(2, 100));
}

// Nobody calls the libraries while the events come due: the simulation's own thread fires them,
// a later one after an earlier, each once.
TEST_F(SimTest, TimedEventsFireBetweenCallsEachOnce)
{
    DriverEventWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // Registered before the scenario is loaded, so the events find a receiver however soon they
    // fire; the registration has to survive the load.
    ASSERT_TRUE(ZXL(ZX_RegisterMessageHandler)(window.Handle()));
    ASSERT_TRUE(Load(WriteScenario("beat", "[Event:First]\nAt = 300\nAction = driver-event 21\n"
                                           "[Event:Second]\nAt = 1700\nAction = driver-event 22\n")))
        << ScenarioError();
    // WaitFor only handles window messages and makes no library call. Its 500 rounds allow up to
    // about 10 seconds, and the exact list also checks the order.
    EXPECT_EQ((std::vector<int>{21, 22}), window.WaitFor(2, 500));
}
