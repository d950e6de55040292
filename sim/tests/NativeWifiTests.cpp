// The simulated Native Wi-Fi service alone: interfaces, profiles and the connect verdict on the
// shared radio, information elements, and notifications on the service's own thread.

#include "SimLibraries.h"

#include <wlanapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test calls the Native Wi-Fi API as a client program would and compares the answers with the
// scenario, or with the same adapter seen through the ZXL calls. Notifications travel from the
// service's thread through Collect into the fixture's Collector, where the test thread picks them
// up with WaitFor. The two threads share the list of Seen records, guarded by the collector's
// lock. The fixture opens the client handle before each test and closes it afterwards, and a test
// registers before it triggers the events it wants to see.
struct Seen {
    DWORD source;
    DWORD code;
    GUID guid;
    DWORD reason; // connection notifications
    DWORD mode;
    DWORD softwareRadio; // radio state changes
    // Id of the thread that ran the callback, kept so a test can tell it from its own thread.
    DWORD thread;
};

// Collects notifications; the test waits for a given count.
struct Collector {
    // Guards seen, which the service's thread appends to while the test thread copies it.
    CRITICAL_SECTION lock;
    // Auto-reset and initially unsignaled. Several notifications before one wait collapse into a
    // single signal, which is harmless because WaitFor goes by the size of the list and not by the
    // number of signals.
    HANDLE arrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::vector<Seen> seen;
    Collector() { InitializeCriticalSection(&lock); }
    ~Collector()
    {
        CloseHandle(arrived);
        DeleteCriticalSection(&lock);
    }
    // Takes a snapshot under the lock and sleeps on the event until the list is long enough. It
    // gives up after 100 rounds of at most 100 ms, about ten seconds, and then returns what has
    // arrived. The result can be shorter or longer than count, so callers check its size or
    // contents themselves.
    std::vector<Seen> WaitFor(size_t count)
    {
        for (int i = 0; i < 100; ++i) {
            EnterCriticalSection(&lock);
            std::vector<Seen> copy = seen;
            LeaveCriticalSection(&lock);
            if (copy.size() >= count) return copy;
            WaitForSingleObject(arrived, 100);
        }
        // One more snapshot after the last wait, or a notification that arrived during that wait
        // would be missed.
        EnterCriticalSection(&lock);
        std::vector<Seen> copy = seen;
        LeaveCriticalSection(&lock);
        return copy;
    }
};

// Runs on the service's thread. The notification data is only valid during the callback, so the
// values are copied into a Seen here. The lock is held just for the append, and the event is set
// after leaving it so that the woken test thread does not run straight into a held lock.
void WINAPI Collect(PWLAN_NOTIFICATION_DATA data, PVOID context)
{
    Collector* c = static_cast<Collector*>(context);
    // Fields that neither branch below fills stay 0, so a reason of 0 means success only on a
    // connection notification.
    Seen s = {};
    s.source = data->NotificationSource;
    s.code = data->NotificationCode;
    s.guid = data->InterfaceGuid;
    s.thread = GetCurrentThreadId();
    // ACM notifications carry different payloads or none at all. The size check keeps the cast
    // from reading past a smaller one, whose reason and mode then stay 0.
    if (data->NotificationSource == WLAN_NOTIFICATION_SOURCE_ACM &&
        data->dwDataSize >= sizeof(WLAN_CONNECTION_NOTIFICATION_DATA)) {
        auto* d = static_cast<PWLAN_CONNECTION_NOTIFICATION_DATA>(data->pData);
        s.reason = d->wlanReasonCode;
        s.mode = d->wlanConnectionMode;
    }
    // The source has to be tested along with the code, because each source numbers its codes
    // separately: 7 is the radio state change for MSM but scan complete for ACM.
    if (data->NotificationSource == WLAN_NOTIFICATION_SOURCE_MSM && data->NotificationCode == 7)
        s.softwareRadio = static_cast<PWLAN_PHY_RADIO_STATE>(data->pData)->dot11SoftwareRadioState;
    EnterCriticalSection(&c->lock);
    c->seen.push_back(s);
    LeaveCriticalSection(&c->lock);
    SetEvent(c->arrived);
}

// The interface the calls below address, {6B3D2A10-4410-4C1E-9A7B-0D1E2F304410} in text form.
// Notifications have to carry the same value.
const GUID kAdapterGuid = {0x6B3D2A10, 0x4410, 0x4C1E, {0x9A, 0x7B, 0x0D, 0x1E, 0x2F, 0x30, 0x44, 0x10}};

// Builds a WPA2-PSK profile with AES and the passphrase in plain text (protected is false). The
// arguments go into the XML unescaped, so they must not contain characters such as & or <.
std::wstring PskProfile(const wchar_t* name, const wchar_t* ssid, const wchar_t* key)
{
    return std::wstring(L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/"
                        L"profile/v1\"><name>") +
           name + L"</name><SSIDConfig><SSID><name>" + ssid +
           L"</name></SSID></SSIDConfig><connectionType>ESS</connectionType><connectionMode>manual</connectionMode>"
           L"<MSM><security><authEncryption><authentication>WPA2PSK</authentication><encryption>AES</encryption>"
           L"<useOneX>false</useOneX></authEncryption><sharedKey><keyType>passPhrase</keyType><protected>false"
           L"</protected><keyMaterial>" +
           key + L"</keyMaterial></sharedKey></security></MSM></WLANProfile>";
}

// Fixture that holds one client handle and one collector for each test. The helpers address the
// simulated adapter by kAdapterGuid.
class NativeWifiTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        DWORD version = 0;
        // Client version 2 asks for the Vista and later interface. If the open fails, the test
        // body is skipped but TearDown still runs, which is why the handle is checked there.
        ASSERT_EQ(ERROR_SUCCESS, WlanOpenHandle(2, nullptr, &version, &m_client));
    }
    void TearDown() override
    {
        if (m_client) WlanCloseHandle(m_client, nullptr);
    }
    // Copies the descriptions into strings before the list goes back to the service, since the
    // pointers die with it. A failed call is recorded as a test failure and gives an empty vector.
    std::vector<std::wstring> Descriptions()
    {
        PWLAN_INTERFACE_INFO_LIST list = nullptr;
        std::vector<std::wstring> result;
        EXPECT_EQ(ERROR_SUCCESS, WlanEnumInterfaces(m_client, nullptr, &list));
        if (!list) return result;
        for (DWORD i = 0; i < list->dwNumberOfItems; ++i) result.push_back(list->InterfaceInfo[i].strInterfaceDescription);
        WlanFreeMemory(list);
        return result;
    }
    // Overwrite is TRUE, so a second profile of the same name replaces the first. The passphrase
    // test relies on this to change the key of "Home". The reason code is dropped and only the
    // return value counts.
    DWORD SetProfile(const std::wstring& xml)
    {
        DWORD reason = 0xCCCCCCCC;
        return WlanSetProfile(m_client, &kAdapterGuid, 0, xml.c_str(), nullptr, TRUE, nullptr, &reason);
    }
    // Success means only that the attempt was accepted. Whether the link came up is told by the
    // later notifications and the link state.
    DWORD ConnectProfile(const wchar_t* name)
    {
        WLAN_CONNECTION_PARAMETERS p = {};
        p.wlanConnectionMode = wlan_connection_mode_profile;
        p.strProfile = name;
        p.dot11BssType = dot11_BSS_type_infrastructure;
        return WlanConnect(m_client, &kAdapterGuid, &p, nullptr);
    }
    // Duplicates are suppressed by the TRUE argument. The service keeps the address of the
    // collector as context, so the collector has to live until the client handle is closed.
    void Register(Collector& c)
    {
        ASSERT_EQ(ERROR_SUCCESS, WlanRegisterNotification(m_client, WLAN_NOTIFICATION_SOURCE_ACM |
                                                                        WLAN_NOTIFICATION_SOURCE_MSM,
                                                          TRUE, Collect, &c, nullptr, nullptr));
    }
    // Null means there is no handle for TearDown to close. A test that closes the handle itself
    // must reset this.
    HANDLE m_client = nullptr;
    Collector c; // outlives the client handle, which TearDown closes
};

TEST_F(NativeWifiTest, ListsThePluggedAdapterAndTheNativeWifiAdapters)
{
    EXPECT_EQ(std::vector<std::wstring>{L"KVA-4410 Wireless LAN USB Adapter"}, Descriptions());
    SIMAIR(SimAir_FireEvent)("unplug");
    EXPECT_TRUE(Descriptions().empty());

    // NativeWifi = 1 puts a further adapter into this list, so "Wired", which lacks it, stays out.
    // The empty [Adapter] section marks the place of the simulated adapter between A and B, and
    // loading the scenario brings it back after the unplug.
    ASSERT_TRUE(Load(WriteScenario("nwifi", "[OtherAdapter:A]\nDescription = Other One\n"
                                            "Guid = {11111111-2222-3333-4444-555555555555}\nNativeWifi = 1\n"
                                            "[OtherAdapter:Wired]\nGuid = {21111111-2222-3333-4444-555555555555}\n"
                                            "[Adapter]\n"
                                            "[OtherAdapter:B]\nDescription = Other Two\n"
                                            "Guid = {31111111-2222-3333-4444-555555555555}\nNativeWifi = 1\n")))
        << ScenarioError();
    EXPECT_EQ((std::vector<std::wstring>{L"Other One", L"KVA-4410 Wireless LAN USB Adapter", L"Other Two"}),
              Descriptions());
}

TEST_F(NativeWifiTest, ProfileConnectIsTheAdaptersLinkAndTheRightPassphraseDecides)
{
    StartAdapter();
    Register(c);
    struct Case {
        const wchar_t* key;
        // The right key has to come first: its link is what the second connect drops, which
        // accounts for the extra disconnected notification.
        bool linked;
    } cases[] = {{L"correct horse battery", true}, {L"wrong horse battery", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.linked ? "right" : "wrong") + " passphrase");
        ASSERT_EQ(ERROR_SUCCESS, SetProfile(PskProfile(L"Home", L"KvaHome", k.key)));
        // Drops the notifications of the round before, so that WaitFor counts from zero.
        c.seen.clear();
        ASSERT_EQ(ERROR_SUCCESS, ConnectProfile(L"Home"));
        SIMAIR(SimAir_Settle)();
        int state = -9;
        // Room for the longest SSID, 32 bytes, and its terminator. The start text would show up in
        // the comparison if the call wrote nothing.
        char ssid[33] = "sentinel";
        ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, ssid, nullptr);
        EXPECT_EQ(k.linked ? ZxLinkState::Associated : ZxLinkState::NotAssociated, state);
        if (k.linked) {
            EXPECT_STREQ("KvaHome", ssid);
        }

        // The second connect first drops the link of the first.
        std::vector<Seen> seen = c.WaitFor(k.linked ? 2 : 4);
        // The right key gives start, complete. The wrong key gives disconnected, start,
        // attempt_fail, complete, hence the counts 2 and 4.
        std::vector<DWORD> codes;
        for (const Seen& s : seen) codes.push_back(s.code);
        std::vector<DWORD> expected;
        if (!k.linked) expected.push_back(wlan_notification_acm_disconnected);
        expected.push_back(wlan_notification_acm_connection_start);
        if (!k.linked) expected.push_back(wlan_notification_acm_connection_attempt_fail);
        expected.push_back(wlan_notification_acm_connection_complete);
        EXPECT_EQ(expected, codes);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(static_cast<DWORD>(wlan_connection_mode_profile), seen.back().mode);
        // The complete notification comes for a failed attempt too, so only its reason tells the
        // two apart: 0 for success, anything else for failure.
        EXPECT_EQ(k.linked, seen.back().reason == 0) << seen.back().reason;
        for (const Seen& s : seen) {
            EXPECT_NE(GetCurrentThreadId(), s.thread);
            EXPECT_TRUE(IsEqualGUID(kAdapterGuid, s.guid));
        }
    }
    // The passphrase never reaches the journal.
    std::string journal = Journal("Wlan");
    // Both passphrases contain "horse", so one search covers the two rounds.
    EXPECT_EQ(std::string::npos, journal.find("horse")) << journal;
    // "correct horse battery" has 21 characters. The journal gives the length in place of the key.
    EXPECT_NE(std::string::npos, journal.find("key=(hidden 21)")) << journal;
}

TEST_F(NativeWifiTest, DiscoveryConnectsAnOpenNetworkAndRadioAndRoamingAreReported)
{
    // Two access points with the same SSID and different BSSIDs, so that there is something to
    // roam to. Neither sets a Security, and the connect below treats the network as open.
    ASSERT_TRUE(Load(WriteScenario("roam", "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\n"
                                           "[Network:Cafe2]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:04\nSignal = 20\n")))
        << ScenarioError();
    StartAdapter();
    Register(c);
    // The SSID is counted and not terminated, so the 7 must match the length of "KvaCafe".
    DOT11_SSID ssid = {7, "KvaCafe"};
    WLAN_CONNECTION_PARAMETERS p = {};
    // This mode needs no stored profile; the SSID alone names the network.
    p.wlanConnectionMode = wlan_connection_mode_discovery_unsecure;
    p.pDot11Ssid = &ssid;
    p.dot11BssType = dot11_BSS_type_infrastructure;
    ASSERT_EQ(ERROR_SUCCESS, WlanConnect(m_client, &kAdapterGuid, &p, nullptr));
    SIMAIR(SimAir_Settle)();
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("roam Cafe2"));
    // The radio is switched off through the adapter's own library, and the Native Wi-Fi client has
    // to hear of it all the same.
    ASSERT_TRUE(ZXL(ZX_SetRadioOff)(1));
    // Connection start, connection complete, roaming end, radio state change and disconnected, in
    // that order.
    std::vector<Seen> seen = c.WaitFor(5);
    ASSERT_EQ(5u, seen.size());
    EXPECT_EQ(static_cast<DWORD>(wlan_notification_acm_connection_complete), seen[1].code);
    EXPECT_EQ(0u, seen[1].reason);
    EXPECT_EQ(static_cast<DWORD>(wlan_connection_mode_discovery_unsecure), seen[1].mode);
    EXPECT_EQ(static_cast<DWORD>(WLAN_NOTIFICATION_SOURCE_MSM), seen[2].source);
    EXPECT_EQ(6u, seen[2].code); // roaming end
    EXPECT_EQ(7u, seen[3].code); // radio state change
    EXPECT_EQ(static_cast<DWORD>(dot11_radio_state_off), seen[3].softwareRadio);
    EXPECT_EQ(static_cast<DWORD>(wlan_notification_acm_disconnected), seen[4].code);
}

TEST_F(NativeWifiTest, BssEntriesCarryRssiAndTheSecurityElements)
{
    // Home sets its Rssi outright while Cafe gives only a Signal, which covers both ways an entry
    // gets its RSSI.
    ASSERT_TRUE(Load(WriteScenario("bss", "[Network:Home]\nSSID = KvaHome\nBSSID = 00:24:01:AA:10:01\nSignal = 80\n"
                                          "Rssi = -47\nChannel = 11\nPhy = n\nSecurity = wpa2-psk\nPassphrase = abcdefgh\n"
                                          "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\nSignal = 60\n")))
        << ScenarioError();
    StartAdapter();
    PWLAN_BSS_LIST list = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanGetNetworkBssList(m_client, &kAdapterGuid, nullptr, dot11_BSS_type_any, FALSE,
                                                   nullptr, &list));
    ASSERT_EQ(2u, list->dwNumberOfItems);
    const WLAN_BSS_ENTRY& home = list->wlanBssEntries[0];
    EXPECT_EQ(-47, home.lRssi);
    EXPECT_EQ(80u, home.uLinkQuality);
    // Channel 11 lies at 2407 + 5 * 11 = 2462 MHz, and the field is in kHz.
    EXPECT_EQ(2462000u, home.ulChCenterFrequency);
    EXPECT_EQ(dot11_phy_type_ht, home.dot11BssPhyType);
    // The ESS bit (0x0001) and the privacy bit (0x0010), the latter because the network is
    // encrypted.
    EXPECT_EQ(0x0011, home.usCapabilityInformation);
    // The offset counts from the start of this entry, not from the start of the list.
    const unsigned char* ies = reinterpret_cast<const unsigned char*>(&home) + home.ulIeOffset;
    std::vector<int> ids;
    // An element is an id byte, a length byte and that many bytes of data. The SSID element of
    // "KvaHome" takes 2 + 7 = 9 bytes, so the next id is read at 9. The bound keeps both header
    // bytes inside the block.
    for (ULONG at = 0; at + 2 <= home.ulIeSize; at += 2u + ies[at + 1]) ids.push_back(ies[at]);
    // SSID, supported rates, channel, RSN (from wpa2-psk) and HT capabilities (from Phy = n), in
    // the order they are sent.
    EXPECT_EQ((std::vector<int>{0, 1, 3, 48, 45}), ids);
    EXPECT_EQ(0, std::memcmp(ies + 2, "KvaHome", 7));
    // A quality of 0 to 100 spans -100 to -50 dBm, so 60 gives 60 / 2 - 100 = -70. Home would be
    // -60 by that rule, but its own Rssi of -47 wins.
    EXPECT_EQ(-70, list->wlanBssEntries[1].lRssi); // from the signal
    WlanFreeMemory(list);

    PWLAN_AVAILABLE_NETWORK_LIST networks = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanGetAvailableNetworkList(m_client, &kAdapterGuid, 0, nullptr, &networks));
    ASSERT_EQ(2u, networks->dwNumberOfItems);
    EXPECT_EQ(DOT11_AUTH_ALGO_RSNA_PSK, networks->Network[0].dot11DefaultAuthAlgorithm);
    EXPECT_EQ(DOT11_AUTH_ALGO_80211_OPEN, networks->Network[1].dot11DefaultAuthAlgorithm);
    WlanFreeMemory(networks);
}

// Flags shared between the test and the service's thread. The object sits on the test's stack, so
// a callback still running after the test returned would write into a dead frame.
struct SlowCallback {
    volatile LONG started = 0;
    volatile LONG finished = 0;
};

// Raises one flag before the sleep and the other after it. The 300 ms between them are the time in
// which the test closes the handle.
void WINAPI SleepInCallback(PWLAN_NOTIFICATION_DATA, PVOID context)
{
    InterlockedExchange(&static_cast<SlowCallback*>(context)->started, 1);
    Sleep(300);
    InterlockedExchange(&static_cast<SlowCallback*>(context)->finished, 1);
}

TEST_F(NativeWifiTest, CloseHandleWaitsForARunningCallback)
{
    SlowCallback slow;
    ASSERT_EQ(ERROR_SUCCESS, WlanRegisterNotification(m_client, WLAN_NOTIFICATION_SOURCE_ACM, TRUE, SleepInCallback,
                                                      &slow, nullptr, nullptr));
    // The scan is there only to make the service send an ACM notification.
    ASSERT_EQ(ERROR_SUCCESS, WlanScan(m_client, &kAdapterGuid, nullptr, nullptr, nullptr));
    // Wait until the callback has started (the service's thread took the notification).
    for (int i = 0; i < 500 && !slow.started; ++i) Sleep(10);
    ASSERT_EQ(1, slow.started);
    ASSERT_EQ(ERROR_SUCCESS, WlanCloseHandle(m_client, nullptr));
    // Keeps TearDown from closing the handle a second time.
    m_client = nullptr;
    // Read with no wait in between: if the close had returned early, the callback would still be
    // asleep and this would be 0.
    EXPECT_EQ(1, slow.finished);
}

TEST_F(NativeWifiTest, ProfilesKeepTheirOrderAndRadioStateFollowsSetInterface)
{
    StartAdapter();
    ASSERT_EQ(ERROR_SUCCESS, SetProfile(PskProfile(L"A", L"KvaA", L"aaaaaaaa")));
    ASSERT_EQ(ERROR_SUCCESS, SetProfile(PskProfile(L"B", L"KvaB", L"bbbbbbbb")));
    // Moves B from the second place to the front, so the list must read B, A.
    ASSERT_EQ(ERROR_SUCCESS, WlanSetProfilePosition(m_client, &kAdapterGuid, L"B", 0, nullptr));
    PWLAN_PROFILE_INFO_LIST profiles = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanGetProfileList(m_client, &kAdapterGuid, nullptr, &profiles));
    ASSERT_EQ(2u, profiles->dwNumberOfItems);
    EXPECT_STREQ(L"B", profiles->ProfileInfo[0].strProfileName);
    WlanFreeMemory(profiles);
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_FOUND), WlanDeleteProfile(m_client, &kAdapterGuid, L"C", nullptr));

    // PHY index 0, software switch off, hardware switch on. Setting takes one PHY's record, while
    // the query below returns a WLAN_RADIO_STATE with an array of them.
    WLAN_PHY_RADIO_STATE off = {0, dot11_radio_state_off, dot11_radio_state_on};
    ASSERT_EQ(ERROR_SUCCESS, WlanSetInterface(m_client, &kAdapterGuid, wlan_intf_opcode_radio_state, sizeof off, &off,
                                              nullptr));
    int state = -9;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    // The same switch seen from the adapter's library, which shows that both interfaces work on
    // one radio.
    EXPECT_EQ(ZxLinkState::RadioOff, state);
    DWORD size = 0;
    PVOID data = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanQueryInterface(m_client, &kAdapterGuid, wlan_intf_opcode_radio_state, nullptr, &size,
                                                &data, nullptr));
    EXPECT_EQ(dot11_radio_state_off, static_cast<PWLAN_RADIO_STATE>(data)->PhyRadioState[0].dot11SoftwareRadioState);
    WlanFreeMemory(data);
}

TEST_F(NativeWifiTest, ANetworkWithAProfileIsListedUnderItAndOnceMoreWithout)
{
    ASSERT_TRUE(Load(WriteScenario("listing", "[Network:Home]\nSSID = KvaHome\nBSSID = 00:24:01:AA:10:01\n"
                                              "Security = wpa2-psk\nPassphrase = abcdefgh\n"
                                              "[Network:Hidden]\nSSID = KvaHidden\nBSSID = 00:24:01:AA:20:02\n"
                                              "Hidden = 1\nRates = 1*, 2*, 5.5, 54\n")))
        << ScenarioError();
    StartAdapter();
    ASSERT_EQ(ERROR_SUCCESS, SetProfile(PskProfile(L"Home", L"KvaHome", L"abcdefgh")));
    // This profile is WPA2-PSK although the Hidden section sets no Security; the listing still
    // pairs the two by SSID.
    ASSERT_EQ(ERROR_SUCCESS, SetProfile(PskProfile(L"Hid", L"KvaHidden", L"abcdefgh")));
    PWLAN_AVAILABLE_NETWORK_LIST networks = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanGetAvailableNetworkList(m_client, &kAdapterGuid, 0, nullptr, &networks));
    ASSERT_EQ(4u, networks->dwNumberOfItems);
    const struct {
        const char* ssid;
        const wchar_t* profile;
        // 2 is the has-profile flag. The entry without a profile has no flags, and for the hidden
        // network it has no SSID either, since only the profile supplies the name.
        DWORD flags;
    } expected[] = {{"KvaHome", L"Home", 2}, {"KvaHome", L"", 0}, {"KvaHidden", L"Hid", 2}, {"", L"", 0}};
    for (int i = 0; i < 4; ++i) {
        const WLAN_AVAILABLE_NETWORK& n = networks->Network[i];
        // ucSSID is not terminated, so the string is built from the stored length.
        const std::string ssid(reinterpret_cast<const char*>(n.dot11Ssid.ucSSID), n.dot11Ssid.uSSIDLength);
        EXPECT_EQ(expected[i].ssid, ssid) << i;
        EXPECT_STREQ(expected[i].profile, n.strProfileName) << i;
        EXPECT_EQ(expected[i].flags, n.dwFlags) << i;
    }
    WlanFreeMemory(networks);

    // The scenario's rates: bit 15 basic in the service's set, bit 7 in the rates element.
    DOT11_SSID hidden = {9, "KvaHidden"};
    PWLAN_BSS_LIST list = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, WlanGetNetworkBssList(m_client, &kAdapterGuid, &hidden, dot11_BSS_type_infrastructure,
                                                   FALSE, nullptr, &list));
    ASSERT_EQ(1u, list->dwNumberOfItems);
    const WLAN_BSS_ENTRY& e = list->wlanBssEntries[0];
    // The length is in bytes: four rates of two bytes each.
    ASSERT_EQ(8u, e.wlanRateSet.uRateSetLength);
    // Rates count in units of 0.5 Mbps: 1 gives 2, 2 gives 4, 5.5 gives 11 and 54 gives 108. The
    // starred 1 and 2 also have bit 15 set, hence 0x8002 and 0x8004.
    EXPECT_EQ((std::vector<USHORT>{0x8002, 0x8004, 11, 108}),
              std::vector<USHORT>(e.wlanRateSet.usRateSet, e.wlanRateSet.usRateSet + 4));
    const unsigned char* ies = reinterpret_cast<const unsigned char*>(&e) + e.ulIeOffset;
    // An SSID element of length 0, as the network is hidden, then the rates element (id 1, four
    // bytes): 0x82 and 0x84 are the basic rates, 0x0B is 11 and 0x6C is 108.
    EXPECT_EQ(0, std::memcmp(ies, "\x00\x00\x01\x04\x82\x84\x0B\x6C", 8));
    WlanFreeMemory(list);
}

TEST_F(NativeWifiTest, ScenarioRatesMustBeRatesInMbps)
{
    // Not a number, not a whole number of 0.5 Mbps units, too large, and empty. 64 Mbps would be
    // 128 units, which runs into bit 7, the basic flag of the rates element.
    for (const char* rates : {"1, x", "0.2", "64", ""}) {
        EXPECT_FALSE(Load(WriteScenario("rates", std::string("[Network:A]\nSSID = A\nBSSID = 00:24:01:AA:10:01\n"
                                                             "Rates = ") + rates + "\n")))
            << rates;
        EXPECT_NE(std::string::npos, ScenarioError().find("'Rates'")) << rates;
    }
}

} // namespace
