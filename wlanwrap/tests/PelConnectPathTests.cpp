// The connect path of a PelProfile in-process: the driver's private settings through the device
// seam (the simulated adapter's device object behind it) and the profile, user data and connect
// requests to the simulated Native Wi-Fi service.

#include "classlib/Clock.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "wlanwrap/PelConnectPath.h"
#include "wlanwrap/PelDevice.h"
#include "wlanwrap/PelOidAccess.h"
#include "wlanwrap/PelOidRetryQueue.h"
#include "wlanwrap/Pellum.h"
#include "wlanwrap/tests/SimTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same GUID as kAdapterGuid in text form. The device seam takes the name and the service takes
// the binary value, so both must change together.
const char kAdapterName[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";
const GUID kAdapterGuid = {0x6B3D2A10, 0x4410, 0x4C1E, {0x9A, 0x7B, 0x0D, 0x1E, 0x2F, 0x30, 0x44, 0x10}};
// Cafe has no security and Home needs the passphrase. The SSIDs, the BSSID and the passphrase are
// repeated in the tests below, so a change here must be made there too.
const char kScenario[] = "[Adapter]\nConnectDelayMs = 50\n"
                         "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\n"
                         "[Network:Home]\nSSID = KvaHome\nBSSID = 00:24:01:AA:10:01\nSecurity = wpa2-psk\n"
                         "Passphrase = correct horse battery\n";

using pel_test::kSimDevice;

std::string WriteScenario(const std::string& text) { return pel_test::WriteScenario("pel_connect", text); }

// The journal's private requests, one per line, without the set marker's difference.
std::vector<std::string> DeviceRequests()
{
    std::vector<std::string> lines;
    const std::string text = SimAirJournalText("Device_");
    for (size_t at = 0; at < text.size();) {
        // A last line without a line break runs to the end of the text.
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // 11 and 13 are the lengths of the two prefixes. The parenthesis is part of each, so a
        // longer call name with the same beginning does not match.
        if (line.compare(0, 11, "Device_Set(") == 0 || line.compare(0, 13, "Device_Query(") == 0) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The module handle is a static of each instantiation, so the library is loaded once per function
// type and stays loaded.
template <typename F>
F ZxExport(const char* name)
{
    static HMODULE module = LoadLibraryA("ZxlLib.dll");
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
// Type and export name come from the same identifier, so they cannot disagree.
#define ZX(name) ZxExport<decltype(&name)>(#name)

// Gives each test a freshly loaded scenario, an open service handle, a message-only window for
// notices, and a zeroed infrastructure profile. Tests fill in the profile, connect, and then read
// the journal to see which requests reached the driver and the service.
class PelConnectPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SimAir_LoadScenario(WriteScenario(kScenario).c_str()));
        AdapterListRecord list;
        ASSERT_TRUE(ZX(ZX_GetAdapterList)(&list, 0));
        ASSERT_TRUE(ZX(ZX_SetDefaultAdapterIndex)(0));
        ASSERT_TRUE(ZX(ZX_Initialize)(0));
        PelSetDeviceCalls(&kSimDevice);
        PelDeviceName(kAdapterName, "second");
        DWORD version = 0;
        ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), WlanOpenHandle(2, nullptr, &version, &m_client));
        m_interface.InterfaceGuid = kAdapterGuid;
        m_window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // Built only now, because the store and the connector take the handle, the interface and
        // the window that the lines above fill in.
        m_store.reset(new PelProfileStore(m_client, m_interface));
        m_connector.reset(new PelConnector(m_window, m_client, m_interface, m_store.get()));
        std::memset(&m_profile, 0, sizeof m_profile);
        m_profile.infrastructureMode = kPelInfrastructure;
        // Comes last, so the journal a test reads holds none of the setup's own calls.
        SimAir_ClearJournal();
    }
    void TearDown() override
    {
        WlanCloseHandle(m_client, nullptr);
        DestroyWindow(m_window);
        // Queued sets have to drain while the simulated device calls are still in place; the next
        // line takes them away.
        ASSERT_TRUE(PumpUntil([] { return PelQueuedSetCount() == 0; }));
        PelSetDeviceCalls(nullptr);
    }
    // Writes only the network's own fields, so other settings in the profile survive the call. The
    // `- 1` drops the terminators, giving lengths of 7 for the SSID and 21 for the key.
    void Home()
    {
        const char ssid[] = "KvaHome";
        const char key[] = "correct horse battery";
        m_profile.ssidLength = sizeof ssid - 1;
        std::memcpy(m_profile.ssid, ssid, sizeof ssid - 1);
        m_profile.authMode = kPelAuthWpa2Psk;
        m_profile.encryptionStatus = kPelAesEnabled;
        std::memcpy(m_profile.wpaKey, key, sizeof key - 1);
        m_profile.wpaKeyLength = sizeof key - 1;
    }
    DWORD Connect(int mode = 0, const char* name = "Home")
    {
        return ConnectWithProfile(*m_connector, mode, m_profile, 0, PelConnectContext{name, nullptr, 0});
    }
    // The filter takes just this one message and leaves others queued. A found message is removed,
    // so a second call reports only a newer one.
    bool ConnectErrorPosted(WPARAM* wParam = nullptr)
    {
        MSG msg;
        if (!PeekMessageA(&msg, m_window, WM_PEL_CONNECT_ERROR, WM_PEL_CONNECT_ERROR, PM_REMOVE)) return false;
        if (wParam) *wParam = msg.wParam;
        return true;
    }

    HANDLE m_client = nullptr;
    WLAN_INTERFACE_INFO m_interface = {};
    HWND m_window = nullptr;
    std::unique_ptr<PelProfileStore> m_store;
    // Holds a raw pointer to the store. It is declared after the store and so is destroyed before
    // it.
    std::unique_ptr<PelConnector> m_connector;
    PelProfile m_profile;
};

TEST_F(PelConnectPath, InfrastructureSetsThreeOidsThenStoresForAllUsersAndConnectsByName)
{
    Home();
    m_profile.powerSaveLevel = 3;
    // A stale value, to show that infrastructure mode replaces it: 2 goes to the driver and is
    // written back into the profile.
    m_profile.driverNetworkValue = 0xCC;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), Connect());
    EXPECT_EQ((std::vector<std::string>{"Device_Set(0xFF8C0030, {00 00 00 00}, 4)",
                                        "Device_Set(0xFFF10101, {02 00 00 00}, 4)",
                                        "Device_Set(0xFF8C0007, {32 00 00 00}, 4)"}),
              DeviceRequests());
    EXPECT_EQ(2u, m_profile.driverNetworkValue);

    const std::string wlan = SimAirJournalText("Wlan");
    const size_t set = wlan.find("WlanSetProfile(");
    // Only `set` is asserted. If this call were missing, the search below that starts at npos
    // would find nothing and fail; the same holds for `connect`.
    const size_t position = wlan.find("WlanSetProfilePosition(");
    const size_t connect = wlan.find("WlanConnect(");
    ASSERT_NE(std::string::npos, set) << wlan;
    // Flags of zero store the profile for all users.
    EXPECT_NE(std::string::npos, wlan.find("0x00000000, {name=\"Home\" ssid=\"KvaHome\" auth=\"WPA2PSK\"", set))
        << wlan;
    // The journal gives just the key's length, 21. The 1 after NULL lets the call overwrite a
    // profile of the same name.
    EXPECT_NE(std::string::npos, wlan.find("key=(hidden 21)}, NULL, 1,", set)) << wlan;
    EXPECT_EQ(std::string::npos, wlan.find("WlanSetProfileEapXmlUserData")) << wlan;
    // Position 0 puts the profile at the top of the preference list.
    EXPECT_NE(std::string::npos, wlan.find("\"Home\", 0, NULL)", position)) << wlan;
    // A connect by profile carries no SSID, because the stored profile names the network.
    EXPECT_NE(std::string::npos, wlan.find("{mode=0 profile=\"Home\" ssid=\"\" bssType=1 flags=0}", connect)) << wlan;
    EXPECT_LT(set, position);
    EXPECT_LT(position, connect);
    EXPECT_EQ(std::string::npos, SimAirJournalText("").find("correct horse"));
    // WlanConnect returns before the link is up, so the simulated connect has to finish before the
    // link line is looked for.
    SimAir_Settle();
    EXPECT_NE(std::string::npos, SimAirJournalText("#").find("link to 'KvaHome' up")) << SimAirJournalText("#");
    EXPECT_FALSE(ConnectErrorPosted());
}

TEST_F(PelConnectPath, PowerSaveLevelsBecomeTheDriversValues)
{
    // The data is a little-endian DWORD: level 1 gives 0x64 = 100, level 3 gives 0x32 = 50 and
    // level 6 gives 6. Level 0 and the values outside the range, 7, 9 and -2, give 0xFFFFFFFF.
    const struct {
        int level;
        const char* data;
    } cases[] = {{0, "FF FF FF FF"}, {1, "64 00 00 00"}, {3, "32 00 00 00"}, {6, "06 00 00 00"},
                 {7, "FF FF FF FF"}, {9, "FF FF FF FF"}, {-2, "FF FF FF FF"}};
    for (const auto& c : cases) {
        Home();
        m_profile.powerSaveLevel = c.level;
        SimAir_ClearJournal();
        Connect();
        const auto requests = DeviceRequests();
        ASSERT_FALSE(requests.empty());
        // The power value is the last of the driver requests in this mode, so back() picks it.
        EXPECT_EQ(std::string("Device_Set(0xFF8C0007, {") + c.data + "}, 4)", requests.back()) << c.level;
    }
}

TEST_F(PelConnectPath, AdhocQueriesAndSetsTheDriverBlockAndKeepsItsNetworkValue)
{
    m_profile.infrastructureMode = kPelAdhoc;
    m_profile.driverNetworkValue = 7;
    m_profile.driverConfigValue = 0x11223344;
    const char ssid[] = "KvaCell";
    m_profile.ssidLength = 7;
    std::memcpy(m_profile.ssid, ssid, 7);
    m_profile.encryptionStatus = kPelEncryptionDisabled;
    Connect();
    const auto requests = DeviceRequests();
    // Two more than in infrastructure mode: the 32-byte driver block is queried first and then
    // set.
    ASSERT_EQ(5u, requests.size());
    // Ad hoc keeps the profile's 7, where infrastructure mode would send 2.
    EXPECT_EQ("Device_Set(0xFFF10101, {07 00 00 00}, 4)", requests[1]);
    EXPECT_EQ("Device_Query(0xFF0C003B, 32)", requests[2]);
    // The config value 0x11223344 lands little-endian at bytes 12 to 15 of the block; the other 28
    // bytes are zero here.
    EXPECT_EQ("Device_Set(0xFF8C003B, {00 00 00 00 00 00 00 00 00 00 00 00 44 33 22 11 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00}, 32)",
              requests[3]);
    EXPECT_NE(std::string::npos, SimAirJournalText("WlanConnect").find("bssType=2")) << SimAirJournalText("Wlan");
}

TEST_F(PelConnectPath, OtherSelectorsConnectByDiscoveryWithoutStoringAProfile)
{
    Home();
    m_profile.connectSelector = 1;
    const BYTE bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x10, 0x01};
    std::memcpy(m_profile.bssid, bssid, 6);
    Connect(1);
    std::string wlan = SimAirJournalText("Wlan");
    // Searched without the parenthesis, so the position and EAP user data calls are ruled out as
    // well.
    EXPECT_EQ(std::string::npos, wlan.find("WlanSetProfile")) << wlan;
    EXPECT_NE(std::string::npos,
              wlan.find("{mode=2 profile=\"\" ssid=\"KvaHome\" bssType=1 flags=0 bssids={type=0x80 revision=1 "
                        "size=20 entries=1/1 00:24:01:AA:10:01}}"))
        << wlan;
    // Mode 1 also sets the driver block.
    EXPECT_NE(std::string::npos, SimAirJournalText("Device_").find("Device_Query(0xFF0C003B, 32)"));

    // An open network, selector 2: discovery unsecure, no list.
    std::memset(&m_profile, 0, sizeof m_profile);
    // The memset also cleared Home's key and BSSID, so everything the open network needs is set
    // again.
    m_profile.infrastructureMode = kPelInfrastructure;
    m_profile.connectSelector = 2;
    m_profile.encryptionStatus = kPelEncryptionDisabled;
    m_profile.ssidLength = 7;
    std::memcpy(m_profile.ssid, "KvaCafe", 7);
    SimAir_ClearJournal();
    Connect();
    wlan = SimAirJournalText("Wlan");
    EXPECT_EQ(std::string::npos, wlan.find("WlanSetProfile")) << wlan;
    EXPECT_NE(std::string::npos, wlan.find("{mode=3 profile=\"\" ssid=\"KvaCafe\" bssType=1 flags=0}")) << wlan;
    SimAir_Settle();
    EXPECT_NE(std::string::npos, SimAirJournalText("#").find("link to 'KvaCafe' up"));
}

TEST_F(PelConnectPath, ConnectFlagsAndTheErrorMessage)
{
    // Hidden wins when both options are set (flags 1), and join-only alone gives 2. Secure
    // discovery does not pass the hidden flag on, and the unknown mode 9 is sent as mode 2.
    const struct {
        DWORD mode;
        bool hidden, adhocJoinOnly;
        const char* expected;
    } cases[] = {
        {kPelModeDiscoveryUnsecure, true, true, "{mode=3 profile=\"\" ssid=\"KvaCafe\" bssType=1 flags=1}"},
        {kPelModeDiscoveryUnsecure, false, true, "{mode=3 profile=\"\" ssid=\"KvaCafe\" bssType=1 flags=2}"},
        {kPelModeDiscoverySecure, true, false, "{mode=2 profile=\"\" ssid=\"KvaCafe\" bssType=1 flags=0}"},
        {9, false, false, "{mode=2 profile=\"\" ssid=\"KvaCafe\" bssType=1 flags=0}"},
    };
    for (const auto& c : cases) {
        // A new request each time, so no option carries over from the previous case. Without a
        // profile name it connects by SSID.
        PelConnectRequest request;
        request.ssid.uSSIDLength = 7;
        std::memcpy(request.ssid.ucSSID, "KvaCafe", 7);
        request.mode = c.mode;
        request.hidden = c.hidden;
        request.adhocJoinOnly = c.adhocJoinOnly;
        SimAir_ClearJournal();
        EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), ExecWlanConnect(*m_connector, request));
        EXPECT_NE(std::string::npos, SimAirJournalText("WlanConnect").find(c.expected))
            << SimAirJournalText("WlanConnect");
        EXPECT_FALSE(ConnectErrorPosted());
    }
    // A profile the service does not hold: its error, and the notice to the window.
    PelConnectRequest request;
    request.profileName = L"Nowhere";
    // Starts nonzero, so the zero below must have come from the posted message.
    WPARAM wParam = 0xCC;
    EXPECT_NE(static_cast<DWORD>(ERROR_SUCCESS), ExecWlanConnect(*m_connector, request));
    EXPECT_TRUE(ConnectErrorPosted(&wParam));
    EXPECT_EQ(0u, wParam);
}

} // namespace
