// Pellum.dll loaded by its path on the simulated Native Wi-Fi service: enumeration, selection,
// subscriptions and the messages that the service's notifications become.

#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "wlanwrap/PelMessages.h"
#include "wlanwrap/Pellum.h"
#include "wlanwrap/tests/SimTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using RegisterFn = int (*)(HWND, UINT);
using IsAutoConfigFn = int (*)();

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

struct Pellum {
    // Members are initialised in declaration order, and the pointers below are looked up through
    // this handle, so it must stay the first member.
    HMODULE module = LoadLibraryExA((ProgramFolder() + "Pellum.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    template <typename F>
    F Get(const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
    PelEnumInterfaceFn enumerate = Get<PelEnumInterfaceFn>("PelEnumInterface");
    PelSelectInterfaceFn select = Get<PelSelectInterfaceFn>("PelSelectInterface");
    RegisterFn subscribe = Get<RegisterFn>("PelRegisterMessage");
    RegisterFn unsubscribe = Get<RegisterFn>("PelUnRegisterMessage");
    IsAutoConfigFn autoConfig = Get<IsAutoConfigFn>("PelIsAutoConfigRunning");
};

Pellum& Library()
{
    // Built on first use and shared by the tests in this process. The struct has no destructor, so
    // the DLL isn't unloaded between tests.
    static Pellum library;
    return library;
}

struct Sim {
    HMODULE simAir = LoadLibraryA("SimAir.dll");
    HMODULE zxl = LoadLibraryA("ZxlLib.dll");
};

Sim& Simulation()
{
    static Sim sim;
    return sim;
}

template <typename F>
F SimExport(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

#define SIM(name) SimExport<decltype(&name)>(Simulation().simAir, #name)
#define ZX(name) SimExport<decltype(&name)>(Simulation().zxl, #name)

std::string WriteScenario(const std::string& text) { return pel_test::WriteScenario("pellum_test", text); }

const GUID kAdapterGuid = {0x6B3D2A10, 0x4410, 0x4C1E, {0x9A, 0x7B, 0x0D, 0x1E, 0x2F, 0x30, 0x44, 0x10}};
// This is the GUID of [OtherAdapter:A] in the scenario below. Section B differs from it only in
// the first digit, so the two interfaces with equal descriptions can still be told apart.
const GUID kOtherGuid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const char kAdapter[] = "KVA-4410 Wireless LAN USB Adapter";

// The section order counts: the simulated adapter stands second of three, hence index 1 in
// StartAdapter, and an "Other One" stands on each side of it. Home's passphrase is there for a
// profile with a different key to fail against.
const char kScenario[] = "[OtherAdapter:A]\nDescription = Other One\nGuid = {11111111-2222-3333-4444-555555555555}\n"
                         "NativeWifi = 1\n"
                         "[Adapter]\n"
                         "[OtherAdapter:B]\nDescription = Other One\nGuid = {31111111-2222-3333-4444-555555555555}\n"
                         "NativeWifi = 1\n"
                         "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\n"
                         "[Network:Home]\nSSID = KvaHome\nBSSID = 00:24:01:AA:10:01\nSecurity = wpa2-psk\n"
                         "Passphrase = correct horse battery\n";

// A message-only window that collects WM_PEL_* messages.
class QueueWindow {
public:
    // STATIC is a predefined window class, so nothing has to be registered. Posted messages go to
    // the queue of the thread that creates the window, so the same thread must read them and
    // destroy it.
    QueueWindow() { m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }
    ~QueueWindow() { DestroyWindow(m_window); }
    HWND Get() const { return m_window; }
    // Messages up to and including `until` (waits for it, bounded).
    std::vector<MSG> TakeUntil(UINT until)
    {
        std::vector<MSG> messages;
        // Up to 200 waits of 50 ms bound an idle wait to about 10 seconds. If the wanted message
        // never comes, the messages gathered so far are returned, and the caller's comparison
        // fails instead of hanging.
        for (int round = 0; round < 200; ++round) {
            MSG msg;
            // The filter takes only numbers from WM_USER to WM_USER + 100, so other window
            // messages can't get into the result.
            while (PeekMessageA(&msg, m_window, WM_USER, WM_USER + 100, PM_REMOVE)) {
                messages.push_back(msg);
                // Returning at once leaves later messages in the queue, so the next call carries
                // on where this one stopped.
                if (msg.message == until) return messages;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        return messages;
    }

private:
    HWND m_window;
};

std::vector<UINT> Numbers(const std::vector<MSG>& messages)
{
    std::vector<UINT> numbers;
    // Comparing whole lists of numbers checks order and count together, so an extra or repeated
    // message fails a test just as a missing one does.
    for (const MSG& m : messages) numbers.push_back(m.message);
    return numbers;
}

class PellumSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, Library().module) << "Pellum.dll not found";
        ASSERT_NE(nullptr, Simulation().simAir) << "SimAir.dll not found";
        // The scenario is loaded anew for each test, so a test may replace it or unplug the
        // adapter without affecting the next one's starting point.
        ASSERT_TRUE(SIM(SimAir_LoadScenario)(WriteScenario(kScenario).c_str()));
        DWORD version = 0;
        ASSERT_EQ(ERROR_SUCCESS, WlanOpenHandle(2, nullptr, &version, &m_client));
    }
    void TearDown() override { WlanCloseHandle(m_client, nullptr); }
    void StartAdapter()
    {
        AdapterListRecord list;
        ASSERT_TRUE(ZX(ZX_GetAdapterList)(&list, 0));
        // The index is zero-based and must match the position of [Adapter] in the scenario.
        ASSERT_TRUE(ZX(ZX_SetDefaultAdapterIndex)(1));
        ASSERT_TRUE(ZX(ZX_Initialize)(0));
    }
    // Enumerates and selects the simulated adapter for the window.
    void Select(HWND window)
    {
        char buffer[kPelInterfaceListSize];
        // All three interfaces are expected, and the selection that follows goes by description,
        // not by position.
        ASSERT_EQ(3, Library().enumerate(buffer));
        ASSERT_EQ(0, Library().select(kAdapter, window));
    }
    // WlanScan returns before the scan is done. Its completion arrives as a notification, so tests
    // wait for the message with TakeUntil.
    void Scan(const GUID& guid) { ASSERT_EQ(ERROR_SUCCESS, WlanScan(m_client, &guid, nullptr, nullptr, nullptr)); }
    HANDLE m_client = nullptr;
    // m_view is passed to the selection and m_subscriber to the subscription calls, so the two
    // delivery paths can be checked separately. Both are new for each test and start with empty
    // queues.
    QueueWindow m_view, m_subscriber;
};

TEST_F(PellumSessionTest, EnumerationWritesEveryDescriptionOrNothing)
{
    char buffer[kPelInterfaceListSize];
    std::memset(buffer, 0xCC, sizeof buffer);
    ASSERT_EQ(3, Library().enumerate(buffer));
    // Descriptions follow one another, each with its own terminator, and equal ones are repeated.
    // sizeof counts the final terminator too: 10 + 34 + 10 = 54 bytes, so buffer[54] is the first
    // byte that must still be 0xCC.
    const char expected[] = "Other One\0KVA-4410 Wireless LAN USB Adapter\0Other One";
    EXPECT_EQ(0, std::memcmp(buffer, expected, sizeof expected));
    EXPECT_EQ(static_cast<char>(0xCC), buffer[sizeof expected]);

    ASSERT_TRUE(SIM(SimAir_LoadScenario)(WriteScenario("[Adapter]\n").c_str()));
    // Unplugging the only adapter leaves nothing to list. The answer is then -1, not 0, and the
    // buffer stays as it was.
    ASSERT_TRUE(SIM(SimAir_FireEvent)("unplug"));
    std::memset(buffer, 0xCC, sizeof buffer);
    EXPECT_EQ(-1, Library().enumerate(buffer));
    for (char c : buffer) ASSERT_EQ(static_cast<char>(0xCC), c);
}

TEST_F(PellumSessionTest, SubscriptionsNeedASelectionAndFollowTheirRules)
{
    char buffer[kPelInterfaceListSize];
    ASSERT_EQ(3, Library().enumerate(buffer));
    HWND w = m_subscriber.Get();
    // Enumerating alone isn't enough: until an interface is selected, subscribing and
    // unsubscribing both answer -1.
    EXPECT_EQ(-1, Library().subscribe(w, WM_PEL_SCAN_COMPLETE));
    EXPECT_EQ(-1, Library().unsubscribe(w, kPelAllMessages));
    EXPECT_EQ(0, Library().autoConfig());

    ASSERT_EQ(0, Library().select(kAdapter, m_view.Get()));
    EXPECT_EQ(1, Library().autoConfig());
    EXPECT_EQ(0, Library().subscribe(w, WM_PEL_SCAN_COMPLETE));
    EXPECT_EQ(0, Library().subscribe(w, kPelAllMessages));
    // After the subscription to all messages, w has no separate entry for a single message, so
    // removing one by its number fails.
    EXPECT_EQ(-1, Library().unsubscribe(w, WM_PEL_DISCONNECTED));
    Scan(kAdapterGuid);
    // This window never subscribed. It gets the message because it was passed to the selection.
    EXPECT_EQ(std::vector<UINT>{WM_PEL_SCAN_COMPLETE}, Numbers(m_view.TakeUntil(WM_PEL_SCAN_COMPLETE)));
    // The one (w, -1) slot: the scan reaches w once.
    EXPECT_EQ(std::vector<UINT>{WM_PEL_SCAN_COMPLETE}, Numbers(m_subscriber.TakeUntil(WM_PEL_SCAN_COMPLETE)));
    MSG extra;
    // PeekMessage doesn't wait, so this looks only at what is already queued. A second entry for w
    // would have posted a second copy.
    EXPECT_FALSE(PeekMessageA(&extra, w, WM_USER, WM_USER + 100, PM_REMOVE));
    EXPECT_EQ(0, Library().unsubscribe(w, kPelAllMessages));
}

TEST_F(PellumSessionTest, TheFirstOfTwoEqualDescriptionsIsSelected)
{
    char buffer[kPelInterfaceListSize];
    ASSERT_EQ(3, Library().enumerate(buffer));
    ASSERT_EQ(0, Library().select("Other One", m_view.Get()));
    // A scan of the first "Other One" is reported, then one of ours is not.
    Scan(kAdapterGuid);
    Scan(kOtherGuid);
    // Had the second "Other One" been selected, neither scan would be reported, and the wait would
    // end with an empty list.
    EXPECT_EQ(std::vector<UINT>{WM_PEL_SCAN_COMPLETE}, Numbers(m_view.TakeUntil(WM_PEL_SCAN_COMPLETE)));
}

TEST_F(PellumSessionTest, ServiceEventsReachTheNotificationWindow)
{
    // The adapter is started before it is selected, because this test goes on to connect and to
    // switch the radio.
    StartAdapter();
    Select(m_view.Get());
    ASSERT_EQ(0, Library().subscribe(m_subscriber.Get(), kPelAllMessages));

    // A scan of the other interface posts nothing: the next message is our own scan's.
    Scan(kOtherGuid);
    Scan(kAdapterGuid);
    EXPECT_EQ(std::vector<UINT>{WM_PEL_SCAN_COMPLETE}, Numbers(m_view.TakeUntil(WM_PEL_SCAN_COMPLETE)));

    // Discovery connect: 1025 with wParam 0, to the window and the subscriber.
    DOT11_SSID ssid = {7, "KvaCafe"};
    WLAN_CONNECTION_PARAMETERS p = {};
    p.wlanConnectionMode = wlan_connection_mode_discovery_unsecure;
    p.pDot11Ssid = &ssid;
    p.dot11BssType = dot11_BSS_type_infrastructure;
    ASSERT_EQ(ERROR_SUCCESS, WlanConnect(m_client, &kAdapterGuid, &p, nullptr));
    SIM(SimAir_Settle)();
    std::vector<MSG> got = m_view.TakeUntil(WM_PEL_CONNECTED);
    ASSERT_EQ(std::vector<UINT>{WM_PEL_CONNECTED}, Numbers(got));
    EXPECT_EQ(0u, got[0].wParam);
    got = m_subscriber.TakeUntil(WM_PEL_CONNECTED);
    // The subscriber's queue hasn't been read since it subscribed, so it still holds the earlier
    // scan message, which the view's queue has already given up.
    EXPECT_EQ((std::vector<UINT>{WM_PEL_SCAN_COMPLETE, WM_PEL_CONNECTED}), Numbers(got));

    // A failed infrastructure connect by profile: connecting, disconnected, attempt failed, no 1025 or 1034.
    std::wstring xml = L"<WLANProfile><name>Home</name><SSIDConfig><SSID><name>KvaHome</name></SSID></SSIDConfig>"
                       L"<connectionType>ESS</connectionType><MSM><security><authEncryption><authentication>"
                       L"WPA2PSK</authentication><encryption>AES</encryption></authEncryption><sharedKey>"
                       L"<keyMaterial>not the passphrase</keyMaterial></sharedKey></security></MSM></WLANProfile>";
    DWORD reason = 0;
    ASSERT_EQ(ERROR_SUCCESS,
              WlanSetProfile(m_client, &kAdapterGuid, 0, xml.c_str(), nullptr, TRUE, nullptr, &reason));
    WLAN_CONNECTION_PARAMETERS byProfile = {};
    byProfile.wlanConnectionMode = wlan_connection_mode_profile;
    byProfile.strProfile = L"Home";
    byProfile.dot11BssType = dot11_BSS_type_infrastructure;
    ASSERT_EQ(ERROR_SUCCESS, WlanConnect(m_client, &kAdapterGuid, &byProfile, nullptr));
    SIM(SimAir_Settle)();
    // This scan serves as an end mark. The connect has settled by now, so what it posted is queued
    // ahead of the scan message, and the exact list proves that no connected message was among it.
    Scan(kAdapterGuid);
    // Disconnected comes first because the link to KvaCafe is still up when the new connect
    // begins.
    EXPECT_EQ((std::vector<UINT>{WM_PEL_DISCONNECTED, WM_PEL_CONNECTING, WM_PEL_CONNECT_ATTEMPT_FAILED,
                                 WM_PEL_SCAN_COMPLETE}),
              Numbers(m_view.TakeUntil(WM_PEL_SCAN_COMPLETE)));

    // Radio switched off by the driver library, then unplug and replug.
    ASSERT_TRUE(ZX(ZX_SetRadioOff)(1));
    EXPECT_EQ(std::vector<UINT>{WM_PEL_RADIO_OFF}, Numbers(m_view.TakeUntil(WM_PEL_RADIO_OFF)));
    ASSERT_TRUE(SIM(SimAir_FireEvent)("unplug"));
    ASSERT_TRUE(SIM(SimAir_FireEvent)("replug"));
    // The queue was last read before the unplug, so a list holding only the arrival shows that the
    // unplug itself posted nothing in the filtered range.
    EXPECT_EQ(std::vector<UINT>{WM_PEL_INTERFACE_ARRIVED}, Numbers(m_view.TakeUntil(WM_PEL_INTERFACE_ARRIVED)));
}

} // namespace
