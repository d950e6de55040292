// Mesh networks (Type = mesh) and the 802.1X port state a network or the port-auth action
// gives ZX_GetPort_Auth_State.

#include "SimLibraries.h"

#include <cstring>
#include <string>

namespace {

// Covers mesh networks, the port state and the zero-config service, from scenario text to what the
// library calls return. Faulty texts must fail to load with a telling error. Good ones are loaded,
// the adapter is started, and its state is then changed by setters or by fired actions. An action
// that is refused must leave the earlier state in place.
const char kMeshScenario[] = "[Network:Cafe]\nSSID = KvaCafe\nBSSID = 00:24:01:AA:30:03\n"
                             "[Network:Mesh]\nType = mesh\nMeshId = KvaMeshNet\nBSSID = 00:24:01:AA:A0:0A\n"
                             "Channel = 1\nSignal = 80\n";

// Gives the index of the first record with exactly this SSID, or -1, so callers check the result
// before using it as an index.
int FindRecord(const SiteSurveyRecord* records, int count, const char* ssid)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp(records[i].ssid, ssid) == 0) return i;
    return -1;
}

} // namespace

TEST_F(SimTest, MeshNetworksNeedAMeshIdAndNoSsid)
{
    struct Case {
        const char* label;
        const char* text;
        const char* expected;
    } const cases[] = {
        {"no mesh ID", "[Network:M]\nType = mesh\nBSSID = 00:11:22:33:44:55\n", "needs a MeshId"},
        {"mesh with SSID", "[Network:M]\nType = mesh\nMeshId = X\nSSID = X\nBSSID = 00:11:22:33:44:55\n",
         "its name is MeshId"},
        {"mesh ID elsewhere", "[Network:A]\nSSID = A\nMeshId = X\nBSSID = 00:11:22:33:44:55\n", "is not Type = mesh"},
        {"bad type", "[Network:A]\nSSID = A\nType = star\nBSSID = 00:11:22:33:44:55\n", "adhoc or mesh"},
        {"bad port state", "[Network:A]\nSSID = A\nBSSID = 00:11:22:33:44:55\nPortAuthState = -4\n",
         "'PortAuthState' wants a number"},
        {"bad port action", "[Event:X]\nAction = port-auth many\n", "port-auth wants a state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(Load(WriteScenario("bad", c.text)));
        // Only a fragment of the error is compared, which ties each refusal to its own cause and
        // leaves the rest of the wording free.
        EXPECT_NE(ScenarioError().find(c.expected), std::string::npos) << ScenarioError();
    }
}

TEST_F(SimTest, AMeshNetworkIsSurveyedAsTypeTwoAndJoinedByItsIdOnlyInAMeshRole)
{
    ASSERT_TRUE(Load(WriteScenario("mesh", kMeshScenario))) << ScenarioError();
    StartAdapter();
    SiteSurveyRecord records[kMaxSurveyRecords];
    const int count = ZXL(ZX_SiteSurveyEx)(records, nullptr, 0);
    const int mesh = FindRecord(records, count, "KvaMeshNet");
    // Stops the test here if the mesh network is not found, because the index is used on the
    // records below.
    ASSERT_GE(mesh, 0);
    // The survey lists the mesh network under its MeshId with type 2, while the ordinary network
    // beside it has type 1.
    EXPECT_EQ(2, records[mesh].bssType);
    EXPECT_EQ(1, records[FindRecord(records, count, "KvaCafe")].bssType);

    // Without a role the ID is only kept.
    ASSERT_TRUE(ZXL(ZX_SetMeshID)("KvaMeshNet"));
    SIMAIR(SimAir_Settle)();
    // The -2 is not a value expected below, so an output left unwritten cannot pass for a link.
    int state = -2, type = -2;
    char ssid[40] = {};
    unsigned char bssid[6] = {};
    ZXL(ZX_GetStatusLinkInfo)(&state, &type, ssid, bssid);
    EXPECT_NE(1, state);

    ASSERT_TRUE(ZXL(ZX_SetMeshMode)(3));
    // The ID is set again because the first call came before there was a role; with mode 3 set,
    // this call joins the network.
    ASSERT_TRUE(ZXL(ZX_SetMeshID)("KvaMeshNet"));
    ZXL(ZX_GetStatusLinkInfo)(&state, &type, ssid, bssid);
    EXPECT_EQ(1, state);
    EXPECT_EQ(2, type);
    EXPECT_STREQ("KvaMeshNet", ssid);
    // The BSSID must be the surveyed one, which shows that the link is to that very network.
    EXPECT_EQ(0, std::memcmp(bssid, records[mesh].bssid, 6));
    char id[50] = {};
    ASSERT_TRUE(ZXL(ZX_GetMeshID)(id));
    EXPECT_STREQ("KvaMeshNet", id);

    // An unknown ID joins nothing new and says why.
    ZXL(ZX_SetMeshID)("Elsewhere");
    EXPECT_NE(Journal("#").find("no mesh network of that ID"), std::string::npos);
}

TEST_F(SimTest, ThePortStateFollowsTheNetworkAndThePortAuthAction)
{
    ASSERT_TRUE(Load(WriteScenario("port", "[Network:Corp]\nSSID = KvaCorp\nBSSID = 00:24:01:AA:70:07\n"
                                           "Security = wpa2-8021x\nIdentities = alice:wonderland\n"
                                           "PortAuthState = 204\n")))
        << ScenarioError();
    StartAdapter();
    // The network's 204 does not show yet, because the adapter has not linked to it.
    EXPECT_EQ(0, ZXL(ZX_GetPort_Auth_State)());
    EXPECT_TRUE(SIMAIR(SimAir_FireEvent)("port-auth 100"));
    EXPECT_EQ(100, ZXL(ZX_GetPort_Auth_State)());
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("port-auth 70000"));
    // The refused 70000 must not disturb the 100 set before it.
    EXPECT_EQ(100, ZXL(ZX_GetPort_Auth_State)());
}

TEST_F(SimTest, TheZeroConfigServiceStopsAndStartsWhileTheProgramRuns)
{
    ASSERT_TRUE(Load(WriteScenario("wzc", "[Adapter]\nZeroConfigService = 1\n"))) << ScenarioError();
    StartAdapter();
    // Hands the adapter to the service, which the next check confirms.
    ASSERT_TRUE(ZXL(ZX_EnableZeroConfig)(1));
    EXPECT_EQ(1, ZXL(ZX_IsXPConfig)());

    EXPECT_TRUE(SIMAIR(SimAir_FireEvent)("zero-config-service off"));
    EXPECT_EQ(0, ZXL(ZX_ZeroConfigService)());
    // With the service off the adapter no longer counts as managed, though nobody took it back.
    EXPECT_EQ(0, ZXL(ZX_IsXPConfig)());
    EXPECT_EQ(0, ZXL(ZX_EnableZeroConfig)(0)) << "no service to hand the adapter back";

    EXPECT_TRUE(SIMAIR(SimAir_FireEvent)("zero-config-service on"));
    EXPECT_EQ(1, ZXL(ZX_ZeroConfigService)());
    // EnableZeroConfig(1) is not called again; the earlier choice, which the refused call above
    // did not undo, takes effect once more.
    EXPECT_EQ(1, ZXL(ZX_IsXPConfig)()) << "what it managed comes back with it";
    EXPECT_FALSE(SIMAIR(SimAir_FireEvent)("zero-config-service maybe"));
}
