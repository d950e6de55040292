// The link engine on the simulated adapter: the driver calls of each road, read back from
// the call journal, and the records it hands over.
#include "station/tests/LinkTestSupport.h"

#include "base/AppConfig.h"
#include "base/OpModes.h"
#include "classlib/CRegKey.h"

using namespace linktest;

namespace {

// The open parenthesis ends the match at the full function name, so a longer name with the same
// beginning is not counted.
constexpr char kLinkCall[] = "ZX_ACM_LinkZxlProfileNew(";

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction is unsigned: for a text shorter than the
    // ending it would wrap to a huge position.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The link calls of the journal, each as its last arguments (name, SSID, type, ap-down).
std::vector<std::string> LinkCallTails()
{
    std::vector<std::string> tails;
    for (const std::string& line : JournalLines()) {
        // The journal prints the profile in braces as the first argument. Skipping the three
        // characters of "}, " leaves the plain arguments, for example "Home", "KvaHome", 1, 0).
        if (StartsWith(line, kLinkCall)) tails.push_back(line.substr(line.find("}, ") + 3));
    }
    return tails;
}

// The record is taken by value because LinkProfile may write into it, as it does when it renames a
// survey profile. The shared constants below stay unchanged that way.
void Link(ProfileRecord record) { LinkProfile(&record, 1, record.szProfileName); }

// Puts the adapter into its own access-point mode and the program into AP state.
void EnterApState()
{
    // Driver and program each keep their own idea of the mode, so both are switched. The journal
    // is cleared last to keep the switch itself out of what the tests count.
    ZX_AP_SwitchToAPMode();
    g_nOpMode = kOpModeAccessPoint;
    g_bAdapterApMode = 1;
    SimAir_ClearJournal();
}

const ProfileRecord kHome =
    PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", 6);
const ProfileRecord kOffice =
    PskRecord("Office", "KvaOffice", ProfileAuthMode::WpaPsk, ProfileCipher::Tkip, "office-passphrase-42", 1);

} // namespace

class LinkEngineTest : public LinkTest {};

TEST_F(LinkEngineTest, Wpa2PskOnWindows7TakesTheServiceRoadWithoutKeyCalls)
{
    Link(kHome);
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_Delete_Profile(\"\")", "ZX_SetChannel(6)", kLinkCall}));
    // Comparing the whole vector also proves that there was exactly one link call. The 1 marks an
    // infrastructure network, the 0 a link that is not the ap-down one.
    ASSERT_EQ(LinkCallTails(), std::vector<std::string>{"\"Home\", \"KvaHome\", 1, 0)"});
    // On this road the key travels inside the linked profile, so none of the calls that program
    // security into the driver may appear.
    for (const char* call : {"ZX_ADD_PSK_CONX", "ZX_ADD_PMK_CONX", "ZX_CustomRequest", "ZX_Disassociate",
                             "ZX_SetNetworkType", "ZX_SetPrivacy"})
        EXPECT_EQ(CountCalls(call), 0) << call;
}

TEST_F(LinkEngineTest, BeforeWindows7TheNetworkTypeIsSetFirst)
{
    // The OS code has to be lowered before the link, which reads it to choose the road. The older
    // road leaves the present network and sets the type before the steps that both roads share.
    g_nOSVersion = 104;
    Link(kHome);
    EXPECT_TRUE(CallsInOrder(
        {"ZX_Disassociate()", "ZX_SetNetworkType(1)", "ZX_ACM_Delete_Profile(\"\")", "ZX_SetChannel(6)", kLinkCall}));
}

TEST_F(LinkEngineTest, WpaPskProgramsTheKeyBlockAndPassphraseBeforeTheLink)
{
    Link(kOffice);
    // The order matters: the old key is removed before the new one is added, and the security
    // modes and key are in place before the service is told to link. The 20 is the length of
    // "office-passphrase-42", whose text the journal hides.
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_Delete_Profile(\"\")", "ZX_Set802_1xStatus(0)", "ZX_CustomRequest(0x813BFE20, ",
                              "ZX_REMOVE_PSK_CONX()", "ZX_SetChannel(1)", "ZX_SetPowerSaveMode(", "ZX_SetRates(",
                              "ZX_SetPreambleMode(", "ZX_SetAuthenticaionMode(3)", "ZX_SetEncryptionStatus(4)",
                              "ZX_SetMHSecurityInfo(1, 3, 2)", "ZX_CustomRequest(0x813BFE1C, {",
                              "ZX_ADD_PSK_CONX((hidden 20), 20)", kLinkCall}));
    for (const std::string& line : JournalLines()) {
        if (StartsWith(line, "ZX_CustomRequest(")) {
            // Both custom requests pass a block of 572 bytes, which agrees with the key block's
            // last byte at offset 571 in the LinkRecords test further down.
            EXPECT_TRUE(EndsWith(line, ", 572)")) << line;
        }
        if (StartsWith(line, "ZX_CustomRequest(0x813BFE1C")) {
            EXPECT_NE(line.find("ssid=\"KvaOffice\""), std::string::npos) << line;
            EXPECT_NE(line.find("wpa2=0"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(CountCalls("ZX_ADD_PMK_CONX"), 0);
    EXPECT_EQ(CountCalls("ZX_SetSSID"), 0) << "station state links through the service";
}

TEST_F(LinkEngineTest, SixtyFourDigitKeyGoesAsPmk)
{
    ProfileRecord record = kOffice;
    // A WPA passphrase has at most 63 characters, so 64 hexadecimal digits can only be the key
    // itself: 32 bytes, as the expected call shows. The length is set by hand because memset
    // changes only the text.
    std::memset(record.szKeyText, 'A', 64);
    record.dwKeyTextLength = 64;
    Link(record);
    EXPECT_TRUE(CallsInOrder({"ZX_CustomRequest(0x813BFE1C", "ZX_ADD_PMK_CONX((hidden 32), 32)", kLinkCall}));
    EXPECT_EQ(CountCalls("ZX_ADD_PSK_CONX"), 0);
}

TEST_F(LinkEngineTest, WpaKindsSelectTheirDriverCodesInAccessPointState)
{
    // The encryption status follows the cipher alone, 4 for TKIP and 6 for AES. The authentication
    // mode depends on the pair: WPA gives 3 with TKIP and 6 with AES, WPA2 gives 7 and 4. The
    // third call combines both choices again, so a new pair needs all three values.
    struct Case {
        uint32_t authMode, cipher;
        const char *auth, *encryption, *info;
    } const cases[] = {
        {ProfileAuthMode::WpaPsk, ProfileCipher::Tkip, "ZX_SetAuthenticaionMode(3)", "ZX_SetEncryptionStatus(4)",
         "ZX_SetMHSecurityInfo(1, 3, 2)"},
        {ProfileAuthMode::WpaPsk, ProfileCipher::Aes, "ZX_SetAuthenticaionMode(6)", "ZX_SetEncryptionStatus(6)",
         "ZX_SetMHSecurityInfo(1, 5, 4)"},
        {ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "ZX_SetAuthenticaionMode(4)", "ZX_SetEncryptionStatus(6)",
         "ZX_SetMHSecurityInfo(1, 4, 3)"},
        {ProfileAuthMode::Wpa2Psk, ProfileCipher::Tkip, "ZX_SetAuthenticaionMode(7)", "ZX_SetEncryptionStatus(4)",
         "ZX_SetMHSecurityInfo(1, 5, 5)"},
    };
    kva::SetClockDivisor(50);
    EnterApState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auth);
        // Without this, calls recorded for the former pair could satisfy the checks of this one.
        SimAir_ClearJournal();
        Link(PskRecord("Soft", "KvaSoft", c.authMode, c.cipher, "twenty-char-passwrd!", 99));
        EXPECT_TRUE(CallsInOrder(
            {c.auth, c.encryption, c.info, "ZX_AP_SetPassphrase((hidden 20), 20)", "ZX_SetSSID(\"KvaSoft\")"}));
        EXPECT_EQ(CountCalls("ZX_CustomRequest(0x813BFE1C"), 0) << "the driver reports access-point mode";
    }
}

TEST_F(LinkEngineTest, HexKeyReachesTheAccessPointAsBytesWithLength64)
{
    kva::SetClockDivisor(50);
    EnterApState();
    // The passphrase "x" is only a filler: text and length are replaced together below. In station
    // state a 64-digit key goes to the driver with length 32, while the access-point call keeps
    // 64.
    ProfileRecord record = PskRecord("Soft", "KvaSoft", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "x", 99);
    std::memcpy(record.szKeyText, "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF", 64);
    record.dwKeyTextLength = 64;
    Link(record);
    EXPECT_TRUE(CallsInOrder({"ZX_AP_SetPassphrase((hidden 64), 64)", "ZX_SetSSID(\"KvaSoft\")"}));
}

TEST_F(LinkEngineTest, WepKeyLengthOfTheChosenIndexSelectsThePrivacyBits)
{
    // Key 0 has 13 bytes and the others have 5. WEP adds a 24-bit initialisation vector, so 104 +
    // 24 = 128 bits and 40 + 24 = 64 bits. Index 0 therefore expects 128, and indexes 1 and 3
    // expect 64, although key 0 is the long one in each row.
    struct Case {
        uint16_t index;
        const char* privacy;
    } const cases[] = {{0, "ZX_SetPrivacy(1, 128)"}, {1, "ZX_SetPrivacy(1, 64)"}, {3, "ZX_SetPrivacy(1, 64)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SimAir_ClearJournal();
        ProfileRecord record = WepRecord("Lab", "KvaLab", true, 0, std::vector<BYTE>(13, 0x11), 9);
        for (int i = 1; i < 4; ++i) record.wWepKeyLength[i] = 5;
        record.wKeyIndex = c.index;
        Link(record);
        // The default key ID is expected twice: once before the four keys are written, and again
        // after the chosen key has been written a second time.
        const std::string id = "ZX_SetDefaultKeyID(" + std::to_string(c.index) + ")";
        EXPECT_TRUE(
            CallsInOrder({c.privacy, "ZX_SetAuthenticaionMode(1)", id, "ZX_SetWEPKey(0, 13,", "ZX_SetWEPKey(1, 5,",
                          "ZX_SetWEPKey(2, 5,", "ZX_SetWEPKey(3, 5,", "ZX_SetWEPKey(" + std::to_string(c.index), id,
                          "ZX_SetMHSecurityInfo(1, 1, ", kLinkCall}));
    }
}

TEST_F(LinkEngineTest, SurveyKeyIndexNeverIndexesPastTheFourKeys)
{
    ProfileRecord record = WepRecord("Lab", "KvaLab", false, 0, std::vector<BYTE>(13, 0x11), 9);
    // This marker is not an index from 0 to 3. The link falls back to key 0, whose 13 bytes give
    // the 128 bits expected below.
    record.wKeyIndex = kProfileKeyIndexFromSurvey;
    Link(record);
    EXPECT_TRUE(CallsInOrder({"ZX_SetPrivacy(1, 128)", "ZX_SetDefaultKeyID(0)", kLinkCall}));
}

TEST_F(LinkEngineTest, AutomaticChannelSetsNothingInStationStateAndAutoChannelAsAccessPoint)
{
    // In station state an automatic channel is left to the service, so neither channel call is
    // made and the link still happens once.
    Link(Record("Cafe", "KvaCafe", true, kProfileChannelAuto));
    EXPECT_EQ(CountCalls("ZX_SetChannel"), 0);
    EXPECT_EQ(CountCalls("ZX_SetAUTOChannel"), 0);
    EXPECT_EQ(CountCalls(kLinkCall), 1);

    kva::SetClockDivisor(50);
    EnterApState();
    Link(Record("Soft", "KvaSoft", true, kProfileChannelAuto));
    // As an access point the adapter has to pick the channel itself, so automatic selection is
    // turned on. For a fixed channel, as in the last part, it is turned off before the channel is
    // set.
    EXPECT_TRUE(CallsInOrder({"ZX_SetAUTOChannel(1)", "ZX_SetPrivacy(0, 64)", "ZX_SetSSID(\"KvaSoft\")"}));
    EXPECT_EQ(CountCalls("ZX_SetChannel"), 0);

    SimAir_ClearJournal();
    Link(Record("Soft", "KvaSoft", true, 11));
    EXPECT_TRUE(CallsInOrder({"ZX_SetAUTOChannel(0)", "ZX_SetChannel(11)", "ZX_SetSSID(\"KvaSoft\")"}));
}

TEST_F(LinkEngineTest, AdhocRecordInStationStateTakesTheServiceRoad)
{
    ProfileRecord record = WepRecord("Peer", "KvaPeer", false, 0, std::vector<BYTE>(5, 0x22), 11);
    // Clearing the infrastructure bit is what makes the record ad hoc, and the link call then
    // carries type 0. The WEP key is not programmed separately, unlike that of an infrastructure
    // record.
    record.dwFlags &= ~ProfileFlags::Infrastructure;
    Link(record);
    EXPECT_TRUE(CallsInOrder({"ZX_SetChannel(11)", kLinkCall}));
    EXPECT_EQ(LinkCallTails(), std::vector<std::string>{"\"Peer\", \"KvaPeer\", 0, 0)"});
    EXPECT_EQ(CountCalls("ZX_SetPrivacy"), 0);
    EXPECT_EQ(CountCalls("ZX_SetWEPKey"), 0);
}

TEST_F(LinkEngineTest, WindowsProfileOfTheFormerNameIsDeletedOnlyOnAChange)
{
    // Both records name the same SSID, so only the profile name can cause the deletion.
    const ProfileRecord a = Record("A", "KvaCafe", true, 11);
    const ProfileRecord b = Record("B", "KvaCafe", true, 11);
    Link(a);
    // No profile has been linked yet, so the former name is empty and the deletion is sent with
    // "".
    EXPECT_EQ(CountCalls("ZX_ACM_Delete_Profile(\"\")"), 1) << "the first link of a run";
    SimAir_ClearJournal();
    Link(a);
    EXPECT_EQ(CountCalls("ZX_ACM_Delete_Profile"), 0);
    SimAir_ClearJournal();
    Link(b);
    // The old Windows profile goes before any other driver call. Its name comes from
    // g_szLinkedProfileName, which must still hold "A" at that moment and is "B" afterwards.
    EXPECT_EQ(JournalLines()[0], "ZX_ACM_Delete_Profile(\"A\")");
    EXPECT_EQ(CountCalls("ZX_ACM_Delete_Profile"), 1);
    EXPECT_STREQ(g_szLinkedProfileName, "B");
}

TEST_F(LinkEngineTest, SurveyConnectProfileIsLinkedUnderItsSsid)
{
    ProfileRecord record = Record(kSurveyConnectProfileName, "KvaCafe", true, 11);
    // LinkProfile is called directly here because the rename is written into the caller's record,
    // and the Link helper would lose it with its copy.
    LinkProfile(&record, 1, kSurveyConnectProfileName);
    EXPECT_STREQ(record.szProfileName, "KvaCafe");
    EXPECT_STREQ(g_szLinkedProfileName, "KvaCafe");
    EXPECT_STREQ(g_szCurrentProfileName, "KvaCafe");
    EXPECT_EQ(LinkCallTails(), std::vector<std::string>{"\"KvaCafe\", \"KvaCafe\", 1, 0)"});
}

TEST_F(LinkEngineTest, UnknownNameLinksNothing)
{
    // The name is looked up among the records before anything else, so a miss must not even delete
    // the former Windows profile.
    ProfileRecord records[2] = {Record("A", "KvaCafe", true, 11), Record("B", "KvaHome", true, 6)};
    LinkProfile(records, 2, "C");
    EXPECT_EQ(JournalText(), "");
}

TEST_F(LinkEngineTest, LongNamesAreCutTo32CharactersForTheService)
{
    ProfileRecord record = Record("", "KvaCafe", true, 11);
    std::memset(record.szProfileName, 'N', 40);
    Link(record);
    // The assertion ends the test before the next line can index an empty vector.
    ASSERT_EQ(LinkCallTails().size(), 1u);
    EXPECT_EQ(LinkCallTails()[0], "\"" + std::string(32, 'N') + "\", \"KvaCafe\", 1, 0)");
}

// --- Access-point state -----------------------------------------------------------------

namespace {

void WriteBinary(const CString& key, const char* name, const std::vector<BYTE>& data)
{
    // A failed assertion leaves only this helper, not the calling test, and that form of assertion
    // needs a function returning void.
    CRegKey k;
    ASSERT_EQ(k.Create(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS);
    ASSERT_EQ(k.SetBinaryValue(name, data.data(), static_cast<ULONG>(data.size())), ERROR_SUCCESS);
}

void WriteText(const CString& key, const char* name, const char* text)
{
    CRegKey k;
    ASSERT_EQ(k.Create(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS);
    ASSERT_EQ(k.SetStringValue(name, text), ERROR_SUCCESS);
}

} // namespace

// A hosted network takes only WPA2-PSK; with the adapter's own AP mode off such a record must
// still end in the soft-AP settings, not be joined as a station network.
TEST_F(LinkEngineTest, HostedNetworkWpa2PskRecordReachesTheSoftApSettings)
{
    kva::SetClockDivisor(50);
    g_nOpMode = kOpModeAccessPoint;
    // These two flags together select the hosted network: the soft AP is on while the adapter's
    // own access-point mode is off.
    g_bSoftApEnabled = 1;
    g_bAdapterApMode = 0;
    ProfileRecord record =
        PskRecord("Hosted", "KvaHosted", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "hosted-passphrase", 99);
    Link(record);
    // An open copy of the profile is linked first and its status is polled; only then do the real
    // name and passphrase reach the soft AP. The 17 is the length of "hosted-passphrase".
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_LinkZxlProfileNew({name=\"KvaHosted\"", "ZX_GetStatusLinkInfo(",
                              "ZX_ACM_SoftAP_Set_connection(\"KvaHosted\", (hidden 17), 17, 0)"}));
    for (const std::string& tail : LinkCallTails())
        EXPECT_EQ(tail, "\"KvaHosted\", \"KvaHosted\", 0, 1)") << "only the open ap-down copy is linked";
    for (const std::string& line : JournalLines()) EXPECT_FALSE(StartsWith(line, "ZX_SetSSID(")) << line;
}

TEST_F(LinkEngineTest, HostedNetworkTakesTheSoftApSettingsAfterTheRegistryLists)
{
    // The filter type is read from the adapter's settings key, while the address lists, the hidden
    // flag and the rates below live under the folder key.
    WriteText(GetAdapterSettingsKey(), "LOCKED_STA_Type", "1");
    const BYTE first[6] = {0x00, 0x1B, 0x77, 0x10, 0x20, 0x30};
    const BYTE second[6] = {0x7C, 0x61, 0x93, 0x40, 0x50, 0x60};
    ASSERT_TRUE(AddMeshFilterEntry(first));
    ASSERT_TRUE(AddMeshFilterEntry(second));
    WriteBinary(GetFolderKey(), "LOCKED_STA_ADDRESS1", std::vector<BYTE>(first, first + 6));
    WriteBinary(GetFolderKey(), "LOCKED_STA_ADDRESS2", std::vector<BYTE>(second, second + 6));
    // Number 3 is left out on purpose. Reading stops at the first gap, so this entry is never
    // reached and the count stays at 2.
    WriteBinary(GetFolderKey(), "LOCKED_STA_ADDRESS4", std::vector<BYTE>(first, first + 6));
    WriteText(GetFolderKey(), "Hidden_SSID", "1");
    // One rate entry of eight bytes makes the count of 1 that is checked below.
    WriteBinary(GetFolderKey(), "SET_DATA_RATE_STA1", std::vector<BYTE>(8, 0x16));

    kva::SetClockDivisor(50);
    g_nOpMode = kOpModeAccessPoint;
    g_bSoftApEnabled = 1;
    g_bAdapterApMode = 0;
    ProfileRecord record =
        PskRecord("Hosted", "KvaHosted", ProfileAuthMode::WpaPsk, ProfileCipher::Tkip, "hosted-passphrase", 99);
    Link(record);
    EXPECT_TRUE(
        CallsInOrder({"ZX_Disassociate()", "ZX_SetNetworkType(1)", "ZX_ACM_Delete_Profile(\"\")",
                      "ZX_ACM_LinkZxlProfileNew({name=\"KvaHosted\"", "ZX_GetStatusLinkInfo(", "ZX_Set_Filter_Type(1)",
                      "ZX_SetFILTER_STA_ADDRESS(", "ZX_SetLOCKED_STA_ADDRESS(", "ZX_SetIsHidden_SSID(1)",
                      "ZX_SetDATA_RATE_STA(", "ZX_ACM_SoftAP_Set_connection(\"KvaHosted\", (hidden 17), 17, 0)"}));
    EXPECT_EQ(LinkCallTails()[0], "\"KvaHosted\", \"KvaHosted\", 0, 1)") << "the open ap-down copy";
    // The ap-down copy must be open and ad hoc: without the privacy bit no key is needed, and
    // without the infrastructure bit the call above carries type 0.
    EXPECT_EQ(g_ApDownProfile.dwFlags & (ProfileFlags::Privacy | ProfileFlags::Infrastructure), 0u);
    for (const std::string& line : JournalLines()) {
        if (StartsWith(line, "ZX_SetFILTER_STA_ADDRESS(") || StartsWith(line, "ZX_SetLOCKED_STA_ADDRESS(")) {
            EXPECT_TRUE(EndsWith(line, ", 2)")) << line << ": two addresses (the third is not consecutive)";
        }
        if (StartsWith(line, "ZX_SetDATA_RATE_STA(")) {
            EXPECT_TRUE(EndsWith(line, ", 1)")) << line;
        }
    }
    EXPECT_EQ(CountCalls("ZX_SetSSID"), 0);
    EXPECT_EQ(CountCalls("ZX_Set802_1xStatus"), 0);
    // The soft-AP settings come last, after the filter, the hidden flag and the rates have been
    // set.
    EXPECT_TRUE(StartsWith(JournalLines().back(), "ZX_ACM_SoftAP_Set_connection("));
}

TEST_F(LinkEngineTest, MissingFilterTypeAndEmptyListsSetTheFilterOff)
{
    kva::SetClockDivisor(50);
    EnterApState();
    Link(Record("Soft", "KvaSoft", true, 1));
    // The filter type and the hidden flag are sent as 0 even when the registry has no value for
    // them. A list without entries makes no call at all.
    EXPECT_TRUE(CallsInOrder({"ZX_Set_Filter_Type(0)", "ZX_SetIsHidden_SSID(0)", "ZX_SetSSID(\"KvaSoft\")"}));
    for (const char* call :
         {"ZX_SetFILTER_STA_ADDRESS", "ZX_SetLOCKED_STA_ADDRESS", "ZX_SetDATA_RATE_STA", "ZX_CustomRequest"})
        EXPECT_EQ(CountCalls(call), 0) << call;
}

// --- Waits give way to a stop --------------------------------------------------------------

TEST_F(LinkEngineTest, StopEndsTheAccessPointPollsAndTheSurveyWait)
{
    // Each flag is tried on both roads, since every wait has to watch the stop request as well as
    // the unplug flag.
    struct Case {
        const char* name;
        BYTE* flag;
        bool apState;
    } const cases[] = {
        {"stop request, ap-down polls", &StopLinkRequest, true},
        {"unplug, ap-down polls", &bIsUnplug, true},
        {"stop request, survey wait", &StopLinkRequest, false},
        {"unplug, survey wait", &bIsUnplug, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nOpMode = c.apState ? kOpModeAccessPoint : kOpModeStation;
        // A running survey is what makes the station road wait, so the flag is raised for those
        // cases only.
        bDOSiteSurveyThread = c.apState ? 0 : 1;
        SimAir_ClearJournal();
        *c.flag = 1;
        // The flag is already up when the link starts, so the first look at it inside a wait has
        // to end the run. The unsigned difference of tick counts stays right even if the counter
        // wraps in between.
        const DWORD start = ::GetTickCount();
        Link(Record("Cafe", "KvaCafe", true, 11));
        const DWORD elapsed = ::GetTickCount() - start;
        *c.flag = 0;
        EXPECT_LT(elapsed, 3000u) << "no 12 s of polls, no 5 s survey wait";
        EXPECT_EQ(CountCalls("ZX_SetSSID"), 0);
        // The counts show where each road stops. The access-point road has made its ap-down link
        // but not reached the filter; the station road has programmed the driver and waits just
        // before the link.
        if (c.apState) {
            EXPECT_EQ(CountCalls(kLinkCall), 1) << "only the ap-down link";
            EXPECT_EQ(CountCalls("ZX_Set_Filter_Type"), 0);
        } else {
            EXPECT_EQ(CountCalls(kLinkCall), 0);
            EXPECT_EQ(CountCalls("ZX_SetPrivacy"), 1) << "programmed up to the survey wait";
        }
    }
}

// --- 802.1X --------------------------------------------------------------------------------

namespace {

struct Recorded8021x {
    int calls = 0;
    // Several expected codes are 0, so -1 keeps an argument that was never recorded from passing
    // as a match.
    int cipher = -1, outer = -1, inner = -1, auth = -1, certIndex = -1;
    std::string identity, password, name, ssid;
};
// The hook is a plain function without a context argument, so its record has to be global.
Recorded8021x g_recorded;

int Record8021x(int cipher, int outerEap, int innerEap, int auth, const char* identity, const char* password,
                int certIndex, const char* profileName, const char* ssid)
{
    // Counting instead of setting a flag also catches a second call for the same link.
    g_recorded.calls++;
    g_recorded.cipher = cipher;
    g_recorded.outer = outerEap;
    g_recorded.inner = innerEap;
    g_recorded.auth = auth;
    // The strings are copied because the pointers need not stay valid once the call has returned.
    g_recorded.identity = identity;
    g_recorded.password = password;
    g_recorded.certIndex = certIndex;
    g_recorded.name = profileName;
    g_recorded.ssid = ssid;
    return 1;
}

ProfileRecord Ieee8021xRecord(uint32_t eapType, uint32_t peapInner, uint32_t cipher, uint32_t mode)
{
    ProfileRecord r = Record("Corp", "KvaCorp", true, 36);
    r.dwFlags |= ProfileFlags::Ieee8021x | ProfileFlags::Privacy;
    // These four choices share dwFlags, so each is placed through its own mask and shift and
    // leaves the bits set before it alone.
    SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, eapType);
    SetField(r, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, peapInner);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, cipher);
    SetField(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, mode);
    std::strcpy(r.szUserName, "alice");
    std::strcpy(r.szPassword, "wonderland");
    r.dwCertificateIndex = 3;
    return r;
}

} // namespace

TEST_F(LinkEngineTest, Ieee8021xRecordsGoOnlyThroughTheWrapperLibrary)
{
    // The wrapper has its own numbers: AES becomes 1, TKIP 0, WEP 2 and no cipher 4. The outer
    // code is 1 for PEAP with MSCHAP-V2 or TLS but 0 for PEAP with GTC. Mode 5 in the last row
    // gets the same authentication code 2 as WEP. Where TLS proves the identity by certificate,
    // the password is withheld although the record holds one.
    struct Case {
        const char* name;
        uint32_t eap, peapInner, cipher, mode;
        int cipherValue, outer, inner, auth;
        const char* password;
    } const cases[] = {
        {"PEAP MSCHAP-V2", ProfileEapType::Peap, ProfilePeapInner::MschapV2, ProfileCipher::Aes,
         ProfileIeee8021xMode::Wpa2, 1, 1, 1, 1, "wonderland"},
        {"PEAP TLS", ProfileEapType::Peap, ProfilePeapInner::Tls, ProfileCipher::Tkip, ProfileIeee8021xMode::Wpa, 0, 1,
         0, 0, ""},
        {"PEAP GTC", ProfileEapType::Peap, ProfilePeapInner::Gtc, ProfileCipher::Wep, ProfileIeee8021xMode::Wep, 2, 0,
         0, 2, "wonderland"},
        {"EAP-TLS", ProfileEapType::Tls, ProfilePeapInner::MschapV2, ProfileCipher::None, 5, 4, 0, 1, 2, ""},
    };
    g_pfnPelLink802_1xProfile = Record8021x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_recorded = Recorded8021x();
        SimAir_ClearJournal();
        Link(Ieee8021xRecord(c.eap, c.peapInner, c.cipher, c.mode));
        EXPECT_EQ(g_recorded.calls, 1);
        EXPECT_EQ(g_recorded.cipher, c.cipherValue);
        EXPECT_EQ(g_recorded.outer, c.outer);
        EXPECT_EQ(g_recorded.inner, c.inner);
        EXPECT_EQ(g_recorded.auth, c.auth);
        EXPECT_EQ(g_recorded.identity, "alice");
        EXPECT_EQ(g_recorded.password, c.password);
        EXPECT_EQ(g_recorded.certIndex, 3);
        EXPECT_EQ(g_recorded.name, "Corp");
        EXPECT_EQ(g_recorded.ssid, "KvaCorp");
        // The wrapper replaces the service link entirely: even the record's fixed channel 36 is
        // not set.
        EXPECT_EQ(CountCalls(kLinkCall), 0);
        EXPECT_EQ(CountCalls("ZX_SetChannel"), 0);
    }
}

TEST_F(LinkEngineTest, Ieee8021xWithoutTheWrapperLibraryStopsAfterTheNameBookkeeping)
{
    // No hook is installed here, so the link ends once the former profile is deleted and the new
    // name is noted. The name changes although nothing was linked.
    Link(Ieee8021xRecord(ProfileEapType::Peap, ProfilePeapInner::MschapV2, ProfileCipher::Aes, 1));
    EXPECT_EQ(JournalLines(), std::vector<std::string>{"ZX_ACM_Delete_Profile(\"\")"});
    EXPECT_STREQ(g_szLinkedProfileName, "Corp");
}

// --- Records handed to the driver ------------------------------------------------------------

TEST(LinkRecords, WpaKeyBlockCarriesSsidBssidAndPmkAtTheirOffsets)
{
    ProfileRecord record = kOffice;
    const BYTE bssid[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(record.bssid, bssid, 6);
    for (bool wpa2 : {false, true}) {
        PskConnectRequest block;
        // The 0xCC fill makes a byte that the assignment fails to write stand out, where fresh
        // memory might happen to be zero.
        std::memset(&block, 0xCC, sizeof block);
        block = BuildWpaKeyBlock(record, wpa2);
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&block);
        EXPECT_EQ(block.zero, 0u);
        EXPECT_EQ(block.ssidLength, 9u);
        // Offsets are checked on the raw bytes because the driver receives the block as plain
        // memory; moving a field would break it without any compile error.
        EXPECT_EQ(std::memcmp(bytes + 8, "KvaOffice", 9), 0);
        EXPECT_EQ(std::memcmp(bytes + 44, bssid, 6), 0);
        EXPECT_EQ(block.keyLength, 32u);
        EXPECT_EQ(std::memcmp(bytes + 56, record.pmk, 32), 0);
        EXPECT_EQ(bytes[570], wpa2 ? 1 : 0);
        // The 32-byte key starts at 56, so 88 is the first byte after it.
        EXPECT_EQ(bytes[88], 0) << "bytes without meaning are zero";
        EXPECT_EQ(bytes[571], 0);
    }
}

TEST(LinkRecords, GroupKeyStructureStartsEightBytesIn)
{
    const AdhocGroupKeyBlock block = BuildAdhocGroupKeyBlock(kOffice);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&block);
    uint32_t value;
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 8), std::vector<BYTE>(8, 0));
    // Copying the four bytes out reads the number without assuming that the address is aligned for
    // it.
    std::memcpy(&value, bytes + 8, 4);
    EXPECT_EQ(value, 71u);
    std::memcpy(&value, bytes + 12, 4);
    EXPECT_EQ(value, 0u);
    std::memcpy(&value, bytes + 16, 4);
    EXPECT_EQ(value, 32u);
    // Six 0xFF bytes are the broadcast address, which fits a key shared by the whole group.
    EXPECT_EQ(std::vector<BYTE>(bytes + 20, bytes + 26), std::vector<BYTE>(6, 0xFF));
    EXPECT_EQ(std::memcmp(bytes + 40, kOffice.pmk, 32), 0);
    // The key fills bytes 40 to 71, so this is the first byte behind it and must be zero.
    EXPECT_EQ(bytes[72], 0);
}
