// Access-point mode, hosted network, WPS runs and the sharing library.

#include "SimLibraries.h"

#include <cstring>

namespace {
// The state starts from -99 so that a call which writes nothing stands out in the comparison. The
// other outputs are passed as null because only the state is wanted here.
int LinkState()
{
    int state = -99;
    ZXL(ZX_GetStatusLinkInfo)(&state, nullptr, nullptr, nullptr);
    return state;
}

// Returns the MAC addresses of the slots that are both valid and associated, in slot order. On the
// way it checks the layout that callers depend on: the entry size, the first entry directly behind
// the header, and a count equal to the entries found. An empty result can mean no clients or a
// refused call.
std::vector<std::string> StationMacs()
{
    // With the 0xCC fill, a slot the library leaves unwritten has nonzero flags and counts as a
    // client, so it upsets the count check at the end.
    std::vector<unsigned char> buffer(kApStationListSize, 0xCC);
    int count = -1, entrySize = 0;
    ApStationEntry* first = nullptr;
    unsigned long long now = 0;
    std::vector<std::string> macs;
    if (!ZXL(ZX_AP_GetStationList)(buffer.data(), kApStationListSize, &count, &entrySize, &first, &now)) return macs;
    EXPECT_EQ(entrySize, kApStationEntrySize);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(first), buffer.data() + kApStationListHeader);
    EXPECT_NE(now, 0u);
    // Visits every slot instead of stopping at count, so that a stray valid entry behind the
    // reported ones is noticed too.
    for (int i = 0; i < kApStationListEntries; ++i) {
        // The step is the reported entry size in bytes, hence the detour over unsigned char;
        // arithmetic on the entry pointer itself would multiply by the structure size once more.
        const ApStationEntry* e =
            reinterpret_cast<const ApStationEntry*>(reinterpret_cast<const unsigned char*>(first) + i * entrySize);
        if (!e->valid || !e->associated) continue;
        char text[24];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", e->mac[0], e->mac[1], e->mac[2], e->mac[3],
                      e->mac[4], e->mac[5]);
        macs.push_back(text);
        // Checked before the subtraction below, which is unsigned: a stamp later than now would
        // wrap round to a huge age.
        EXPECT_LE(e->timeStamp, now);
        // The times count 100 ns units, so dividing by 10000000 gives whole seconds: an age of 9.9
        // s becomes 9 and passes, 10 s does not.
        EXPECT_LT((now - e->timeStamp) / 10000000ull, 10u) << "heard from within 10 s";
    }
    EXPECT_EQ(static_cast<int>(macs.size()), count);
    return macs;
}
} // namespace

// Takes the hosted network through its life: Start is refused until Enable has been called, then
// the connection is set, the network runs, and Stop brings the status back to Stopped. The profile
// and the address block are read while it is running.
TEST_F(SimTest, HostedNetworkRunsWithStatusTwo)
{
    StartAdapter();
    EXPECT_EQ(ZXL(ZX_ACM_SoftAP_GetStatus)(), ZxSoftApStatus::Stopped);
    EXPECT_FALSE(ZXL(ZX_ACM_SoftAP_Start)()) << "not enabled yet";
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Enable)(1));
    EXPECT_TRUE(ZXL(ZX_ACM_SoftAP_IsEnable)());
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Set_connection)("KvaShare", "share-passphrase", 16, 0));
    // The refused call must leave the earlier passphrase in force; the key length of 16 read back
    // from the profile below is that of "share-passphrase", not the 5 given here.
    EXPECT_FALSE(ZXL(ZX_ACM_SoftAP_Set_connection)("KvaShare", "short", 5, 0)) << "passphrase too short";
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Start)());
    EXPECT_EQ(ZXL(ZX_ACM_SoftAP_GetStatus)(), ZxSoftApStatus::Running);
    char ssid[50];
    int channel = 0;
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Query_connection)(ssid, &channel, nullptr, nullptr));
    EXPECT_STREQ(ssid, "KvaShare");
    EXPECT_STREQ(ZXL(ZX_ACM_SoftAP_GetGUID)(), "6B3D2A10-4410-4C1E-9A7B-0D1E2F30AA10");

    // The profile XML round trip gives a WPA2-PSK record with the derived key.
    char xml[6000] = {};
    // Success is 0 for this function, while the neighbouring calls return nonzero for success.
    ASSERT_EQ(ZXL(ZX_ACM_SoftAP_GetProfile)(xml, 3000), 0);
    ProfileRecord record;
    std::memset(&record, 0, sizeof record);
    ASSERT_TRUE(ZXL(ZX_ACM_XMLtoProfile)(xml, &record));
    EXPECT_STREQ(record.szSsid, "KvaShare");
    EXPECT_EQ(record.dwKeyTextLength, 16u);
    // The authentication mode is a bit field inside dwFlags, so it has to be taken out with its
    // own mask and shift before it can be compared.
    EXPECT_EQ(GetProfileFlagField(record.dwFlags, ProfileFlags::AuthModeMask, ProfileFlags::AuthModeShift),
              ProfileAuthMode::Wpa2Psk);

    // The virtual adapter gets its address and is the partner record of the address block.
    ASSERT_TRUE(ZXL(ZX_SetVWiFi_TcpIpAddress)("192.168.100.1", "255.255.255.0"));
    unsigned char mac[6];
    ZXL(ZX_GetMacAddress)(mac);
    IpInformationBlock block;
    // The block is looked up with the MAC of the real adapter, which fills adapter[0]; the virtual
    // one follows in adapter[1].
    ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
    EXPECT_STREQ(block.adapter[1].address, "192.168.100.1");
    // Compares only the first 12 characters, the length of "Virtual WiFi", so the description may
    // go on after that.
    EXPECT_EQ(std::string(block.adapter[1].description).compare(0, 12, "Virtual WiFi"), 0);

    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Stop)());
    EXPECT_EQ(ZXL(ZX_ACM_SoftAP_GetStatus)(), ZxSoftApStatus::Stopped);
}

// In access-point mode the linked profile describes the network on offer. Clients arrive with
// simulation time: none after settling, two once 3500 ms have passed. The filter is then tried
// with one address in both directions, so the same entry first removes a client and then is the
// only one let through.
TEST_F(SimTest, AccessPointModeListsClientsThroughItsFilter)
{
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_AP_SwitchToAPMode)());
    EXPECT_TRUE(ZXL(ZX_AP_GetIsAPMode)());
    ProfileRecord open;
    std::memset(&open, 0, sizeof open);
    std::strcpy(open.szProfileName, "KvaAp");
    std::strcpy(open.szSsid, "KvaAp");
    open.dwFlags = ProfileFlags::Infrastructure;
    ASSERT_TRUE(ZXL(ZX_ACM_LinkZxlProfileNew)(&open, "KvaAp", "KvaAp", 1, 1));
    SIMAIR(SimAir_Settle)();
    EXPECT_EQ(LinkState(), ZxLinkState::AdhocOrAp) << "the access point is up";
    EXPECT_TRUE(StationMacs().empty()) << "no client has joined yet";

    SIMAIR(SimAir_AdvanceClock)(3500);
    EXPECT_EQ(StationMacs(), (std::vector<std::string>{"00:1B:77:10:20:30", "7C:61:93:40:50:60"}));

    const unsigned char blocked[6] = {0x7C, 0x61, 0x93, 0x40, 0x50, 0x60};
    ASSERT_TRUE(ZXL(ZX_Set_Filter_Type)(2));
    ASSERT_TRUE(ZXL(ZX_SetFILTER_STA_ADDRESS)(blocked, 1));
    EXPECT_EQ(StationMacs(), (std::vector<std::string>{"00:1B:77:10:20:30"})) << "reject list";
    // Only the type changes here. The address set before stays in the list, so the result turns
    // round: the client that was rejected is now the only one accepted.
    ASSERT_TRUE(ZXL(ZX_Set_Filter_Type)(1));
    EXPECT_EQ(StationMacs(), (std::vector<std::string>{"7C:61:93:40:50:60"})) << "accept list";

    ASSERT_TRUE(ZXL(ZX_AP_SwitchToStationMode)());
    EXPECT_EQ(LinkState(), ZxLinkState::NotAssociated);
}

// Polls one push-button run at three moments. After 0 ms it is at Initial, after 1000 ms at
// ApSurvey, and after 4000 ms the four steps of 800 ms, 3200 ms in all, are over and the poll
// returns 1 with the credential. ZX_WSC_Connect returns 0 both before that and afterwards, so a
// caller must keep the credential from the one poll that delivers it.
TEST_F(SimTest, PushButtonRunHandsOverTheRoutersCredential)
{
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_Debug_Methodflag)(WpsMethod::PushButton));
    // Room for the eight digits of a WPS PIN and the terminating zero.
    char pin[9] = {};
    ASSERT_TRUE(ZXL(ZX_GetPIN_WS2)(pin));
    EXPECT_TRUE(ZXL(ZX_VERIFY_PIN)(pin)) << pin;
    WpsCredential credential;
    int status = -1;
    char name[33] = {};
    std::memset(&credential, 0, sizeof credential);
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, name), 0);
    EXPECT_EQ(status, WpsStatus::Initial);
    SIMAIR(SimAir_AdvanceClock)(1000);
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, name), 0);
    EXPECT_EQ(status, WpsStatus::ApSurvey);
    SIMAIR(SimAir_AdvanceClock)(3000);
    ASSERT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, name), 1);
    EXPECT_STREQ(credential.ssid, "KvaRouterWPS");
    EXPECT_EQ(credential.authType, WpsAuthType::Wpa2Psk);
    EXPECT_EQ(credential.encryptionType, WpsEncryptionType::Aes);
    EXPECT_STREQ(credential.networkKey, "wps handed this out");
    EXPECT_EQ(ZXL(ZX_Check_Session_Overlap)(), 0);
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, name), 0) << "the run ended with its credential";
}

// Two access points with an armed push button at the same time are a session overlap in WPS: the
// adapter cannot tell which one is meant, so the poll gives no credential and the overlap query
// answers 1.
TEST_F(SimTest, TwoArmedAccessPointsOverlap)
{
    std::string text = "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:01\nWps = pbc\nWpsPbcArmed = 1\n"
                       "[Network:B]\nSSID = B\nBSSID = 00:11:22:33:44:02\nWps = pbc\nWpsPbcArmed = 1\n";
    // Replaces the default scenario from SetUp, so A and B are the only networks. The adapter is
    // started after the load, as in the other tests that bring their own scenario.
    ASSERT_TRUE(Load(WriteScenario("overlap", text))) << ScenarioError();
    StartAdapter();
    ZXL(ZX_Debug_Methodflag)(WpsMethod::PushButton);
    char pin[9] = {};
    ASSERT_TRUE(ZXL(ZX_GetPIN_WS2)(pin));
    SIMAIR(SimAir_AdvanceClock)(2000);
    WpsCredential credential;
    int status = -1;
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), 0);
    EXPECT_EQ(ZXL(ZX_Check_Session_Overlap)(), 1);
}

// The network supports push button but nobody has armed it. WPS allows two minutes of walk time:
// at 60 s the run is still surveying, and at 60 + 61 = 121 s it has just passed the limit and
// reports a timeout. That must not count as an overlap.
TEST_F(SimTest, PushButtonRunWithoutArmedAccessPointTimesOut)
{
    ASSERT_TRUE(Load(WriteScenario("noarmed", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:01\nWps = pbc\n")))
        << ScenarioError();
    StartAdapter();
    ZXL(ZX_Debug_Methodflag)(WpsMethod::PushButton);
    char pin[9] = {};
    ASSERT_TRUE(ZXL(ZX_GetPIN_WS2)(pin));
    WpsCredential credential;
    int status = -1;
    SIMAIR(SimAir_AdvanceClock)(60000);
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), 0);
    EXPECT_EQ(status, WpsStatus::ApSurvey) << "still looking within the walk time";
    SIMAIR(SimAir_AdvanceClock)(61000);
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), 0);
    EXPECT_EQ(status, WpsStatus::MessageTimeout);
    EXPECT_EQ(ZXL(ZX_Check_Session_Overlap)(), 0);
}

// An event fired before the run settles how that run ends, whatever the scenario's access points
// would do. Each row gives the poll result and the overlap answer before and after the poll.
TEST_F(SimTest, WpsOutcomeEventsDecideTheNextRun)
{
    struct Case {
        const char* event;
        int result;
        // Separate from overlap because of the last row: a success with overlap hides the overlap
        // until the credential has been fetched, so the answer is 0 before the poll and 1 after
        // it.
        int overlapBeforePoll;
        int overlap;
    } const cases[] = {{"WpsOverlap", 0, 1, 1},
                       {"WpsTimeout", 0, 0, 0},
                       {"wps-outcome success", 1, 0, 0},
                       {"wps-outcome success+overlap", 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Loads afresh for each row so that no row starts with the run or the adapter state of the
        // one before.
        ASSERT_TRUE(Load(DefaultScenarioPath()));
        StartAdapter();
        ASSERT_TRUE(SIMAIR(SimAir_FireEvent)(c.event));
        ZXL(ZX_Debug_Methodflag)(WpsMethod::PushButton);
        char pin[9] = {};
        ASSERT_TRUE(ZXL(ZX_GetPIN_WS2)(pin));
        // 5000 ms is more than the 3200 ms a normal run takes, so the outcome is due at the first
        // poll.
        SIMAIR(SimAir_AdvanceClock)(5000);
        EXPECT_EQ(ZXL(ZX_Check_Session_Overlap)(), c.overlapBeforePoll);
        WpsCredential credential;
        int status = -1;
        EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), c.result);
        EXPECT_EQ(ZXL(ZX_Check_Session_Overlap)(), c.overlap);
    }
}

TEST_F(SimTest, ClockDivisorSpeedsUpWpsSteps)
{
    ASSERT_TRUE(Load(DefaultScenarioPath()));
    StartAdapter();
    ZXL(ZX_Debug_Methodflag)(WpsMethod::PushButton);
    char pin[9] = {};
    ASSERT_TRUE(ZXL(ZX_GetPIN_WS2)(pin));
    // Four steps of 800 ms are 3.2 s of simulation time: 32 ms of real time at 100 times.
    SIMAIR(SimAir_SetClockDivisor)(100);
    // At a divisor of 100, 200 ms of real time are 20 s of simulation time, far more than the run
    // needs even if the machine is slow. Had the divisor no effect, only 0.2 s would have passed,
    // less than the first 800 ms step, and the poll below would return 0. A real sleep is used
    // because the pace of the running clock is under test.
    Sleep(200);
    SIMAIR(SimAir_SetClockDivisor)(1);
    WpsCredential credential;
    int status = -1;
    EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), 1);
    EXPECT_STREQ("KvaRouterWPS", credential.ssid);
}

// Runs the PIN method against one access point with its own PIN and with another. The digits also
// differ in the WPS checksum: 12345670 gives 3 * (1+3+5+7) + 2+4+6+0 = 60, a multiple of 10, while
// 11111111 gives 16.
TEST_F(SimTest, PinRunWithTheAccessPointsPin)
{
    struct Case {
        const char* pin;
        bool success;
    } const cases[] = {{"12345670", true}, {"11111111", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        ASSERT_TRUE(Load(DefaultScenarioPath()));
        StartAdapter();
        const unsigned char bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, 0x06};
        // The target network is named first, then the method, and the PIN comes last, before the
        // clock moves.
        ZXL(ZX_WS2_init)("KvaRouterWPS", bssid);
        ZXL(ZX_Debug_Methodflag)(WpsMethod::PinFromAp);
        ZXL(ZX_WPS)(c.pin);
        SIMAIR(SimAir_AdvanceClock)(5000);
        WpsCredential credential;
        int status = -1;
        char name[33] = {};
        EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, name) == 1, c.success);
        // Expected in both rows: the name of the target is reported even when the run gives no
        // credential.
        EXPECT_STREQ(name, "KvaRouterWPS");
        ZXL(ZX_WS2_stop)();
    }
}

// A press of the button is held until it is acknowledged. ZX_Set_HW_PBCStatus takes no argument
// and clears the pending press, in spite of its name.
TEST_F(SimTest, HardwareButtonPressIsPendingUntilTaken)
{
    StartAdapter();
    EXPECT_EQ(ZXL(ZX_Get_HW_PBCStatus)(), 0);
    ASSERT_TRUE(SIMAIR(SimAir_FireEvent)("WpsButton"));
    EXPECT_NE(ZXL(ZX_Get_HW_PBCStatus)(), 0);
    ZXL(ZX_Set_HW_PBCStatus)();
    EXPECT_EQ(ZXL(ZX_Get_HW_PBCStatus)(), 0);
}

// Binds part of the library by name and part by ordinal, then follows sharing through list, switch
// on, query, switch off and the remembered public connection. For an ordinal, the macro passes the
// number in place of the name pointer, as GetProcAddress allows.
TEST_F(SimTest, SharingLibraryByOrdinal)
{
    StartAdapter();
    EXPECT_TRUE(ICS_NAMED(CheckICS)());
    IcsConnectionEntry entries[kMaxIcsConnections];
    // The fill lets the test see where writing stopped: with three connections, entries[3] must
    // still read 0xCCCCCCCC.
    std::memset(entries, 0xCC, sizeof entries);
    int count = -1;
    ASSERT_TRUE(ICS_ORDINAL(ZxlIcs_GetConnectionList, 1)("{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}", entries, &count, 0));
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(entries[0].connectionName, "Local Area Connection");
    EXPECT_EQ(entries[0].status, 2u);
    EXPECT_EQ(entries[1].status == 2u, false) << "the modem is not connected";
    EXPECT_EQ(entries[3].status, 0xCCCCCCCCu) << "nothing written past the count";

    char device[128] = {}, connection[128] = {};
    ASSERT_TRUE(ICS_NAMED(Get_Hi_Speed_Adapter)(device, connection));
    EXPECT_STREQ(connection, "Local Area Connection");

    // The first argument switches sharing on or off. The private side is given as a GUID in
    // braces, here that of the hosted network's virtual adapter, and the public side by its
    // connection name.
    ASSERT_TRUE(
        ICS_ORDINAL(ZxlIcs_SetSharing, 2)(1, "{6B3D2A10-4410-4C1E-9A7B-0D1E2F30AA10}", "Local Area Connection"));
    int on = 0;
    char privateName[50] = {}, publicName[128] = {};
    ASSERT_TRUE(ICS_ORDINAL(ZxlIcs_QuerySharing, 3)(&on, privateName, publicName));
    EXPECT_EQ(on, 1);
    EXPECT_STREQ(publicName, "Local Area Connection");
    EXPECT_FALSE(ICS_ORDINAL(ZxlIcs_SetSharing, 2)(1, "x", "No Such Connection"));
    // The refused call before this one must not matter: the names used to switch off are those
    // read back while sharing was on.
    ASSERT_TRUE(ICS_ORDINAL(ZxlIcs_SetSharing, 2)(0, privateName, publicName));
    ICS_ORDINAL(ZxlIcs_QuerySharing, 3)(&on, privateName, publicName);
    EXPECT_EQ(on, 0);

    ASSERT_TRUE(ICS_ORDINAL(ZxlIcs_RememberPublicConnection, 5)("Dial-up Connection"));
    char name[128] = {};
    ASSERT_TRUE(ICS_ORDINAL(ZxlIcs_GetDefaultPublicName, 4)(name, sizeof name));
    EXPECT_STREQ(name, "Dial-up Connection");
    EXPECT_TRUE(ICS_ORDINAL(ZxlIcs_RefreshSharing, 7)());
    EXPECT_TRUE(ICS_ORDINAL(ZxlIcs_ResetConnections, 8)());
    // Calls GetProcAddress directly because Bind records a test failure for an export it cannot
    // find, and here not finding it is the expected result.
    EXPECT_EQ(GetProcAddress(SimLibraries::Get().ics, "ZxlIcs_QuerySharing"), nullptr) << "ordinal only";
    // One line for each of the two queries above. Functions bound by ordinal appear under library
    // and number, and pointers that are not null appear as "&".
    EXPECT_EQ(Journal("ZxlICS#3"), "ZxlICS#3(&, &, &)\nZxlICS#3(&, &, &)\n");
}

TEST_F(SimTest, EveryDriverFunctionIsExported)
{
    // A few from each family; the .def file lists all of them.
    const char* names[] = {
        "ZX_Initialize",        "ZX_GetStatusLinkInfo", "ZX_SiteSurveyEx",    "ZX_ACM_LinkZxlProfileNew",
        "ZX_AP_SwitchToAPMode", "ZX_WSC_Connect",       "ZX_Set_8021x_conf",  "ZX_SetMeshMode",
        "ZX_SetWDS_AP_LIST",    "ZX_DebugCmdSend",      "ZX_DebuggCmdReturn", "ZX_IsUnplug"};
    // Looks the names up without Bind, so that a missing one is reported once and under its own
    // name. Nothing is called, so the adapter need not be started.
    for (const char* name : names) EXPECT_NE(GetProcAddress(SimLibraries::Get().zxl, name), nullptr) << name;
}

TEST_F(SimTest, DebugCommandAnswersInParts)
{
    StartAdapter();
    DebugCommandRequest request = {};
    request.kind = 2;
    request.code = 7;
    request.argumentCount = 1;
    // Follows from argumentCount: 1 * 16 + 8 = 24, and the send call is then given 8 more, 32. A
    // change in the number of arguments must change this line as well.
    request.length = 1 * 16 + 8;
    ASSERT_EQ(ZXL(ZX_DebugCmdSend)(request.length + 8, &request), 1);
    unsigned ready = 0;
    ASSERT_TRUE(ZXL(ZX_DebugCmdCheck)(&ready));
    EXPECT_EQ(ready, 1u);
    std::string answer;
    DebugCommandReply reply;
    // Collects the answer part by part. A status of 1 or less marks the last part, and the limit
    // of 10 ends the loop if that mark never comes. Text is appended by its length, not up to a
    // terminating zero.
    for (int i = 0; i < 10 && ZXL(ZX_DebuggCmdReturn)(&reply); ++i) {
        answer.append(reply.text, reply.length);
        if (reply.status <= 1) break;
    }
    EXPECT_NE(answer.find("Code=7\n\r"), std::string::npos) << answer;
}

TEST_F(SimTest, HostedAddressDelayAndClientAidsIdleTimesAndLiveTime)
{
    ASSERT_TRUE(Load(WriteScenario("HostedDelay.ini", "[Adapter]\nHostedAddressDelayMs = 2000\nApLiveTime = 4000\n"
                                                      "[SoftApClient:Late]\nMac = 02:00:00:00:00:03\nAid = 3\n"
                                                      "IdleMs = 61000\n"
                                                      "[SoftApClient:Early]\nMac = 02:00:00:00:00:01\nAid = 1\n")));
    StartAdapter();
    EXPECT_EQ(ZXL(ZX_GetLiveTime)(), 4000);
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Enable)(1));
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Set_connection)("KvaShare", "share-passphrase", 16, 0));
    ASSERT_TRUE(ZXL(ZX_SetVWiFi_TcpIpAddress)("192.168.100.1", "255.255.255.0"));
    unsigned char mac[6];
    ZXL(ZX_GetMacAddress)(mac);
    IpInformationBlock block;
    ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
    EXPECT_STREQ(block.adapter[1].address, "0.0.0.0") << "not yet";
    SIMAIR(SimAir_AdvanceClock)(2000);
    ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
    EXPECT_STREQ(block.adapter[1].address, "192.168.100.1");

    // Scenario order, scenario AIDs; the idle time fixes the time stamp.
    std::vector<unsigned char> buffer(kApStationListSize, 0xCC);
    int entrySize = 0;
    ApStationEntry* first = nullptr;
    unsigned long long now = 0;
    // Reads the list directly because StationMacs expects clients heard from within 10 s, and the
    // first one here has been idle for 61 s. The count may be left out by passing null.
    ASSERT_TRUE(ZXL(ZX_AP_GetStationList)(buffer.data(), kApStationListSize, nullptr, &entrySize, &first, &now));
    EXPECT_EQ(first[0].aid, 3);
    EXPECT_EQ(first[0].mac[5], 3);
    // IdleMs = 61000 puts the time stamp 61 s before now, which is 610000000 units of 100 ns.
    EXPECT_EQ((now - first[0].timeStamp) / 10000000ull, 61u);
    EXPECT_EQ(first[1].aid, 1);
}

TEST_F(SimTest, HostedAddressThatNeverComes)
{
    ASSERT_TRUE(Load(WriteScenario("HostedNever.ini", "[Adapter]\nHostedAddressDelayMs = -1\n")));
    StartAdapter();
    ASSERT_TRUE(ZXL(ZX_ACM_SoftAP_Enable)(1));
    ASSERT_TRUE(ZXL(ZX_SetVWiFi_TcpIpAddress)("192.168.100.1", "255.255.255.0"));
    // One hour of simulation time: a delay of -1 means the address never arrives, not that it
    // arrives late.
    SIMAIR(SimAir_AdvanceClock)(3600000);
    unsigned char mac[6];
    ZXL(ZX_GetMacAddress)(mac);
    IpInformationBlock block;
    ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
    EXPECT_STREQ(block.adapter[1].address, "0.0.0.0");
}

// The second argument of ZX_SetNicTcpipAddr is 0 for a static address and 1 for DHCP. After a DHCP
// request the old static address stays for DhcpReturnDelayMs: with 0 it is gone at once, with 2000
// it is gone after 2 s, and with -1 it is still there an hour later. No network is linked, so what
// follows it is 0.0.0.0.
TEST_F(SimTest, ADhcpRequestKeepsTheStaticAddressForTheScenariosDelay)
{
    struct Case {
        const char* delay;
        unsigned advanceMs;
        const char* before; // right after the DHCP request
        const char* after; // advanceMs later
    } const cases[] = {{"0", 0, "0.0.0.0", "0.0.0.0"},
                       {"2000", 2000, "192.168.100.1", "0.0.0.0"},
                       {"-1", 3600000, "192.168.100.1", "192.168.100.1"}};
    const char* guid = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        ASSERT_TRUE(Load(WriteScenario("DhcpDelay.ini", std::string("[Adapter]\nDhcpReturnDelayMs = ") + c.delay + "\n")));
        StartAdapter();
        unsigned char mac[6];
        ZXL(ZX_GetMacAddress)(mac);
        IpInformationBlock block;
        ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(guid, 0, "192.168.100.1", "255.255.255.0", "", ""));
        ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(guid, 1, "", "", "", ""));
        ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
        EXPECT_STREQ(block.adapter[0].address, c.before);
        // A repeated request changes nothing of the wait.
        ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(guid, 1, "", "", "", ""));
        SIMAIR(SimAir_AdvanceClock)(c.advanceMs);
        ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
        EXPECT_STREQ(block.adapter[0].address, c.after);
        // A static address ends it at once.
        ASSERT_TRUE(ZXL(ZX_SetNicTcpipAddr)(guid, 0, "10.1.2.3", "255.0.0.0", "", ""));
        // Read without moving the clock, so the new static address must show even in the row whose
        // wait would never end.
        ASSERT_TRUE(NETADDR(GetIpInformation)(mac, &block));
        EXPECT_STREQ(block.adapter[0].address, "10.1.2.3");
    }
}

// The adapter acts as registrar and lets another device in. Only the first row has a device
// waiting with the same PIN; in the second the PIN differs, and in the third no device waits at
// all.
TEST_F(SimTest, RegistrarAddDeviceCompletesOnlyWithTheWaitingDevicesPin)
{
    struct Case {
        const char* enrolleeLine;
        const char* pin;
        int result;
        int status;
    } const cases[] = {{"WpsEnrolleePin = 12345670\n", "12345670", 1, WpsStatus::Protocol},
                       {"WpsEnrolleePin = 12345670\n", "11111111", 0, WpsStatus::WaitSelectedRegistrar},
                       {"", "12345670", 0, WpsStatus::WaitSelectedRegistrar}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enrolleeLine) + c.pin);
        std::string text = std::string("[Adapter]\nConnectDelayMs = 0\n[Network:Open]\nSSID = KvaOpen\n"
                                       "BSSID = 00:11:22:33:44:01\nWps = pin\n") +
                           c.enrolleeLine;
        ASSERT_TRUE(Load(WriteScenario("enrollee", text)));
        StartAdapter();
        // The adapter joins the open network before it acts as registrar. ConnectDelayMs = 0 and
        // the settle call make sure the link is decided by then.
        ASSERT_TRUE(ZXL(ZX_SetSSID)("KvaOpen"));
        SIMAIR(SimAir_Settle)();
        ZXL(ZX_Debug_Methodflag)(WpsMethod::RegistrarAddDevice);
        ASSERT_TRUE(ZXL(ZX_WPS_External_Registrar_Add_New_Device)(c.pin));
        // Ten minutes, well beyond the two-minute walk time: the unsuccessful rows are still
        // waiting for the registrar and have not turned into a timeout.
        SIMAIR(SimAir_AdvanceClock)(600000);
        WpsCredential credential;
        int status = -1;
        EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), c.result);
        // The status is compared only when no credential came; for the successful row the result
        // of 1 is what counts.
        if (c.result == 0) {
            EXPECT_EQ(status, c.status);
        }
        ZXL(ZX_WS2_stop)();
    }
}

// Uses the access point and PIN that succeed in the PIN test, so a failure here comes from the
// fired event. Each event has its own error status, by which a program can tell a UPnP failure
// from missing messages.
TEST_F(SimTest, RegistrarOutcomeEventsGiveTheirErrorStatus)
{
    struct Case {
        const char* event;
        int status;
    } const cases[] = {{"wps-outcome upnp-fail", WpsStatus::RegistrarUpnpFailure},
                       {"wps-outcome fail", WpsStatus::RegistrarMessageTimeout}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_TRUE(Load(DefaultScenarioPath()));
        StartAdapter();
        ASSERT_TRUE(SIMAIR(SimAir_FireEvent)(c.event));
        const unsigned char bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x60, 0x06};
        ZXL(ZX_WS2_init)("KvaRouterWPS", bssid);
        ZXL(ZX_Debug_Methodflag)(WpsMethod::ExternalRegistrarConfigAp);
        ASSERT_TRUE(ZXL(ZX_WPS_External_Registrar)("12345670"));
        SIMAIR(SimAir_AdvanceClock)(5000);
        WpsCredential credential;
        int status = -1;
        EXPECT_EQ(ZXL(ZX_WSC_Connect)(&credential, &status, nullptr), 0);
        EXPECT_EQ(status, c.status);
    }
}
