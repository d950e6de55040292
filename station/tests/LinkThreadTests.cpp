// The link thread and the default-profile decisions on the simulated adapter.
#include "station/tests/LinkTestSupport.h"

#include <thread>

#include "base/FeatureSwitches.h"
#include "base/OpModes.h"
#include "classlib/CHandle.h"
#include "classlib/CWinThread.h"
#include "station/ProfileList.h"
#include "station/SoftApProfiles.h"

using namespace linktest;

namespace {

// Start of the journal line for a link attempt. The open parenthesis keeps a longer call name with
// the same beginning from being counted.
constexpr char kLinkCall[] = "ZX_ACM_LinkZxlProfileNew(";

// An infrastructure record without privacy, so it needs no key, and its thread stays in the
// re-link loop after linking. Tests that need a living thread use it.
const ProfileRecord kCafe = Record("Cafe", "KvaCafe", true, 11);

// Waits for at least `count` link calls since the journal was last cleared. It does not show that
// no further call follows, so tests that need an exact number check CountCalls as well.
bool LinkCallSeen(int count = 1)
{
    return WaitUntil([count] { return CountCalls(kLinkCall) >= count; });
}

} // namespace

class LinkThreadTest : public LinkTest {};

// The wanted record is second in the list, so linking the first one would fail here. The link call
// is awaited before the buffer is read, because the thread works beside the test.
TEST_F(LinkThreadTest, ThreadLinksTheNamedRecordAndKeepsItsHandle)
{
    const ProfileRecord records[2] = {Record("A", "KvaHome", true, 6), kCafe};
    CWinThread* thread = StartLinkProfile(records, 2, "Cafe");
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(LinkCallSeen());
    EXPECT_TRUE(IsLinkThreadRunning()) << "an infrastructure station profile stays for the re-link loop";
    EXPECT_STREQ(ReadLinkBuffer().szProfileName, "Cafe");
    EXPECT_TRUE(StopLinkThread());
    EXPECT_FALSE(IsLinkThreadRunning());
    EXPECT_EQ(g_pLinkThread, nullptr) << "the ended thread's object is forgotten before it deletes itself";
    EXPECT_TRUE(IsIdle(LinkIdleEvent));
    EXPECT_EQ(StopLinkRequest, 0);
}

TEST_F(LinkThreadTest, UnknownNameLinksTheFirstRecord)
{
    const ProfileRecord records[2] = {kCafe, Record("B", "KvaHome", true, 6)};
    StartLinkProfile(records, 2, "nope");
    ASSERT_TRUE(LinkCallSeen());
    EXPECT_STREQ(ReadLinkBuffer().szProfileName, "Cafe");
    EXPECT_EQ(CountCalls("ZX_ACM_LinkZxlProfileNew({name=\"Cafe\""), 1);
}

// Neither an ad hoc record nor the "ANY" record is kept for re-linking: one link call, then the
// thread ends by itself and leaves the idle event set.
TEST_F(LinkThreadTest, LinkedOnceRecordsEndTheThread)
{
    const ProfileRecord cases[] = {Record("Peer", "KvaPeer", false, 11), Record("ANY", "ANY", true, 0)};
    for (const ProfileRecord& record : cases) {
        SCOPED_TRACE(record.szProfileName);
        SimAir_ClearJournal();
        StartLinkProfile(&record, 1, record.szProfileName);
        EXPECT_TRUE(LinkThreadEnds());
        EXPECT_EQ(CountCalls(kLinkCall), 1);
        EXPECT_TRUE(IsIdle(LinkIdleEvent));
    }
}

// The record goes in under the reserved survey name and comes back with its SSID, "KvaPeer", as
// its profile name.
TEST_F(LinkThreadTest, SurveyConnectNameIsWrittenBackIntoTheBuffer)
{
    const ProfileRecord record = Record(kSurveyConnectProfileName, "KvaPeer", false, 11);
    StartLinkProfile(&record, 1, kSurveyConnectProfileName);
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_STREQ(ReadLinkBuffer().szProfileName, "KvaPeer");
}

// The radio-off request holds the first thread in its wait before it can link. That makes the
// count of zero link calls for "Cafe" certain proof that the second start stopped it.
TEST_F(LinkThreadTest, NewRequestStopsTheWaitingThreadAndLinksTheNewRecord)
{
    g_bRadioOffRequested = 1;
    StartLinkProfile(&kCafe, 1, "Cafe");
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_GetIsRadioOff") >= 1; }));
    const ProfileRecord peer = Record("Peer", "KvaPeer", false, 11);
    StartLinkProfile(&peer, 1, "Peer");
    // Released only after the second start has returned. Any earlier and the first thread could
    // leave its wait and link "Cafe".
    g_bRadioOffRequested = 0;
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_ACM_LinkZxlProfileNew({name=\"Cafe\""), 0) << "the first thread was stopped";
    EXPECT_EQ(CountCalls("ZX_ACM_LinkZxlProfileNew({name=\"Peer\""), 1);
}

// Each row brings the thread to a different wait, proves from the journal that it got there, and
// then times StopLinkThread.
TEST_F(LinkThreadTest, EveryWaitOfTheThreadEndsOnAStop)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> waiting;
        // Link calls expected by the time of the stop: none for the two waits that come before
        // linking, one for the re-link loop that comes after it.
        int links;
    } const cases[] = {
        {"radio off", [] { g_bRadioOffRequested = 1; }, [] { return CountCalls("ZX_GetIsRadioOff") >= 2; }, 0},
        {"site survey", [] { bDOSiteSurveyThread = 1; }, [] { return CountCalls("ZX_GetIsRadioOff") >= 1; }, 0},
        {"re-link loop", [] {}, [] { return CountCalls(kLinkCall) >= 1; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimAir_ClearJournal();
        c.arrange();
        StartLinkProfile(&kCafe, 1, "Cafe");
        ASSERT_TRUE(WaitUntil(c.waiting));
        const DWORD start = ::GetTickCount();
        EXPECT_TRUE(StopLinkThread());
        EXPECT_LT(::GetTickCount() - start, 2000u) << "a stop is seen within a second";
        EXPECT_EQ(CountCalls(kLinkCall), c.links);
        // Both conditions are cleared whichever row set them, or the next row's thread would hang
        // in the wrong wait.
        g_bRadioOffRequested = 0;
        bDOSiteSurveyThread = 0;
    }
}

// No stop is requested here: the unplug flag alone has to end a thread that is waiting for the
// radio, and it must end without linking.
TEST_F(LinkThreadTest, UnplugEndsTheThreadToo)
{
    g_bRadioOffRequested = 1;
    StartLinkProfile(&kCafe, 1, "Cafe");
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_GetIsRadioOff") >= 1; }));
    bIsUnplug = 1;
    EXPECT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls(kLinkCall), 0);
}

TEST_F(LinkThreadTest, TheMinuteBetweenRelinksEndsAsSoonAsItsReasonGoes)
{
    // Real time: the minute is a real minute, so only a reported change ends it in time.
    struct Case {
        const char* name;
        std::function<void()> change;
    } const cases[] = {
        {"access-point mode", [] { SetOpMode(kOpModeAccessPoint); }},
        {"unplugged", [] { SetAdapterUnplugged(); }},
        {"ad hoc record in the buffer", [] { WriteLinkBuffer(Record("Peer", "KvaPeer", false, 11)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimAir_ClearJournal();
        // Undoes what the previous row changed. The first row leaves access-point mode and the
        // second the unplugged mark, and with either still in place the new thread would not
        // settle in the minute's wait.
        SetOpMode(kOpModeStation);
        bIsUnplug = 0;
        StartLinkProfile(&kCafe, 1, "Cafe");
        // Linked, then asked about access-point mode once on entering the re-link loop.
        ASSERT_TRUE(WaitUntil([] { return CountCalls(kLinkCall) >= 1 && CountCalls("ZX_AP_GetIsAPMode") >= 1; }));
        // Taken before the change, so the measured time covers both the change and the thread's
        // end. The 20 s guard is longer than the 2 s limit, so a slow end is reported as slow and
        // not as a hang.
        const DWORD start = ::GetTickCount();
        c.change();
        ASSERT_TRUE(LinkThreadEnds(20000));
        EXPECT_LT(::GetTickCount() - start, 2000u) << "the change is seen at once, not at the minute's end";
        EXPECT_EQ(CountCalls(kLinkCall), 1);
        EXPECT_TRUE(IsIdle(LinkIdleEvent));
    }
}

TEST_F(LinkThreadTest, AStopByRequestEndsTheMinuteBetweenRelinksAtOnce)
{
    // Real time, as above: the radio worker ends the link thread this way before the radio goes
    // off, so the box must not wait out the rest of the minute.
    StartLinkProfile(&kCafe, 1, "Cafe");
    ASSERT_TRUE(WaitUntil([] { return CountCalls(kLinkCall) >= 1 && CountCalls("ZX_AP_GetIsAPMode") >= 1; }));
    // Handed to EndLinkThreadByRequest as its way out. It stays 0 unless the guard thread raises
    // it.
    BYTE giveUp = 0;
    CHandle done(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // Keeps a broken wake-up from hanging the test: if `done` is not signalled within 20 s, the
    // guard raises giveUp. In a good run the event is set right after the call and the guard ends
    // without touching it.
    std::thread guard([&] {
        if (::WaitForSingleObject(done, 20000) == WAIT_TIMEOUT) giveUp = 1;
    });
    const DWORD start = ::GetTickCount();
    const bool ended = EndLinkThreadByRequest(giveUp);
    const DWORD took = ::GetTickCount() - start;
    ::SetEvent(done);
    // Joined before giveUp is read, so the guard can no longer write it, and before the locals it
    // captured by reference go away.
    guard.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(0, giveUp) << "the guard had to end the wait";
    EXPECT_LT(took, 2000u) << "the thread is woken, not left to sleep out its minute";
    EXPECT_EQ(StopLinkRequest, 0) << "the request is withdrawn";
    // False means the sleep ran its full length. A stop request or wake-up left behind would cut
    // it short.
    EXPECT_FALSE(SleepUnlessLinkStopped(10)) << "a later link thread's sleeps are not cut short";
    EXPECT_EQ(CountCalls(kLinkCall), 1);
}

TEST_F(LinkThreadTest, StuckThreadDelaysANewStartByAboutTwoAndAHalfSeconds)
{
    // An old thread that never signals the idle event and is still inside LinkProfile.
    kva::SetClockDivisor(100);
    // The event is reset and the busy flag raised by hand, with no old thread behind them. The
    // start therefore waits for an end that never comes and has to give up by itself.
    LinkIdleEvent.ResetEvent();
    g_bLinkThreadBusy = 1;
    const DWORD start = ::GetTickCount();
    StartLinkProfile(&kCafe, 1, "Cafe");
    const DWORD elapsed = ::GetTickCount() - start;
    // Five waits of 5 ms make 25 ms; the bound of 20 leaves room for the coarse steps of
    // GetTickCount.
    EXPECT_GE(elapsed, 20u) << "five waits of 500 ms (5 ms at divisor 100)";
    EXPECT_LT(elapsed, 5000u);
    EXPECT_EQ(StopLinkRequest, 0) << "the request is withdrawn whether or not the old thread ended";
    ASSERT_TRUE(LinkThreadEnds()) << "the new thread ends at once while the old one links";
    EXPECT_EQ(CountCalls(kLinkCall), 0);
    EXPECT_FALSE(IsIdle(LinkIdleEvent)) << "a thread that ends at once leaves the event alone";
    // Both were forced by this test and no thread will put them back, so they are restored before
    // the fixture's teardown asks for a stop.
    g_bLinkThreadBusy = 0;
    LinkIdleEvent.SetEvent();
}

TEST_F(LinkThreadTest, UnconnectedStationProfileIsRelinkedEveryMinute)
{
    // At divisor 1000 a program minute lasts 60 ms, so three link calls need only two such
    // minutes.
    kva::SetClockDivisor(1000);
    g_bConnected = 0;
    StartLinkProfile(&kCafe, 1, "Cafe");
    EXPECT_TRUE(LinkCallSeen(3)) << "linked once and then again each minute";
}

// Each flag alone must hold back the re-link while the loop keeps running. Clearing it must let
// the next pass link again, which shows that the thread was waiting and not stuck.
TEST_F(LinkThreadTest, ConnectedOrEditedProfileIsOnlyLookedAt)
{
    struct Case {
        const char* name;
        BYTE* flag;
    } const cases[] = {{"connected", &g_bConnected}, {"profile editor open", &g_bProfileEditorOpen}};
    kva::SetClockDivisor(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimAir_ClearJournal();
        *c.flag = 1;
        StartLinkProfile(&kCafe, 1, "Cafe");
        // The loop asks the driver for access-point mode once per minute.
        ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_AP_GetIsAPMode") >= 4; }));
        EXPECT_EQ(CountCalls(kLinkCall), 1);
        EXPECT_TRUE(IsLinkThreadRunning());
        *c.flag = 0;
        EXPECT_TRUE(LinkCallSeen(2)) << "re-links once the reason is gone";
        // The stop with a real-time guard is needed here: at divisor 1000 the 2.5 s of
        // StopLinkThread would shrink to 2.5 ms.
        ASSERT_TRUE(LinkThreadStops());
    }
}

TEST_F(LinkThreadTest, WpsRunSkipsTheRelinkButAppliesPendingAddresses)
{
    kva::SetClockDivisor(1000);
    g_bConnected = 0;
    StartLinkProfile(&kCafe, 1, "Cafe");
    ASSERT_TRUE(LinkCallSeen());
    // Raised only after the first link has been seen, so the single link call counted below is
    // that one and the later passes add none.
    g_bDoing_WPS = 1;
    g_StaticTcpIp.adapterName = kAdapterGuid;
    g_StaticTcpIp.address = "192.168.5.9";
    g_StaticTcpIp.mask = "255.255.255.0";
    // Set after the address fields, because the running thread may act on the flag as soon as it
    // sees it.
    g_bTcpIpReapply = 1;
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_SetNicTcpipAddr(") >= 1; }));
    EXPECT_EQ(CountCalls(kLinkCall), 1);
    EXPECT_EQ(g_bTcpIpReapply, 0);
}

// The same ad hoc record is linked twice, first unconnected and then connected. An ad hoc thread
// ends after one link, so the state of the pending addresses can be read without racing it.
TEST_F(LinkThreadTest, PendingAddressesWaitForAConnection)
{
    kva::SetClockDivisor(1000);
    g_StaticTcpIp.adapterName = kAdapterGuid;
    g_StaticTcpIp.address = "192.168.5.9";
    g_StaticTcpIp.mask = "255.255.255.0";
    g_bTcpIpReapply = 1;
    g_bConnected = 0;
    const ProfileRecord peer = Record("Peer", "KvaPeer", false, 11);
    StartLinkProfile(&peer, 1, "Peer");
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetNicTcpipAddr"), 0);
    EXPECT_EQ(g_bTcpIpReapply, 1) << "kept for the next link";

    // Nothing is set up again except the connection flag: the addresses applied now are those kept
    // from the first link, and applying them clears the pending mark.
    g_bConnected = 1;
    StartLinkProfile(&peer, 1, "Peer");
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetNicTcpipAddr(\"{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}\", 0, \"192.168.5.9\""), 1);
    EXPECT_EQ(g_bTcpIpReapply, 0);
}

// --- Default-profile linking -------------------------------------------------------------

namespace {

int g_8021xCalls = 0;
// Takes the place of the 802.1X link function. It ignores its arguments, counts the call and
// returns 1.
int Count8021x(int, int, int, int, const char*, const char*, int, const char*, const char*)
{
    ++g_8021xCalls;
    return 1;
}

} // namespace

// A re-link of an 802.1X profile goes through g_pfnPelLink802_1xProfile and must leave
// g_bDefaultLinkBusy at 0 when its thread ends. The second half shows why: a default link does
// nothing while that flag is set.
TEST_F(LinkThreadTest, Ieee8021xRelinkHandsTheDefaultLinkBackWhenItsThreadEnds)
{
    g_8021xCalls = 0;
    // Installed before the re-link starts the thread. The fixture's teardown calls
    // ForgetPellumExports, so it does not reach later tests.
    g_pfnPelLink802_1xProfile = Count8021x;
    ProfileRecord corp = Record("Corp", "KvaCorp", true, 36);
    corp.dwFlags |= ProfileFlags::Ieee8021x;
    WriteLinkBuffer(corp);
    RelinkCurrentProfile();
    ASSERT_TRUE(LinkThreadEnds()) << "an 802.1X profile is linked once";
    EXPECT_EQ(g_8021xCalls, 1);
    EXPECT_EQ(g_bDefaultLinkBusy, 0);

    ASSERT_TRUE(EnsureProfileKeys());
    ASSERT_TRUE(WriteProfile(&kCafe, 1));
    // Drops the entries of the first half, so the link call awaited below can come only from the
    // default link.
    SimAir_ClearJournal();
    UILinkDefaultProfile();
    EXPECT_TRUE(LinkCallSeen()) << "a later default link links again";
}

TEST_F(LinkThreadTest, DefaultLinkTakesTheMarkedProfile)
{
    ProfileRecord list[2] = {Record("Home", "KvaHome", true, 6), kCafe};
    // The mark is on the second entry, so a choice by position would link "Home" and fail.
    list[1].dwFlags |= ProfileFlags::Default;
    ASSERT_TRUE(EnsureProfileKeys());
    ASSERT_TRUE(WriteProfile(list, 2));
    UILinkDefaultProfile();
    ASSERT_TRUE(LinkCallSeen());
    EXPECT_EQ(CountCalls("ZX_ACM_LinkZxlProfileNew({name=\"Cafe\""), 1);
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_Delete_Profile(\"\")", "ZX_ACM_Delete_Profile(\"Access Point Mode\")"}));
    EXPECT_EQ(g_bDefaultLinkBusy, 0);
}

// Nothing is written to the fresh private folder, so there is no profile to choose. The journal is
// checked without a wait, so these calls must have been made by the time UILinkDefaultProfile
// returns.
TEST_F(LinkThreadTest, DefaultLinkWithoutProfilesJoinsAnyOpenNetwork)
{
    UILinkDefaultProfile();
    EXPECT_TRUE(CallsInOrder({"ZX_ACM_Delete_AllProfiles()", "ZX_SetPrivacy(0, 64)", "ZX_SetAuthenticaionMode(0)",
                              "ZX_ACM_LinkZxlProfileNew({name=\"ANY\" ssid=\"ANY\""}));
    EXPECT_STREQ(ReadLinkBuffer().szSsid, "ANY");
}

TEST_F(LinkThreadTest, DefaultLinkDoesNothingWithTheRadioOffOrWhileBusy)
{
    // One flag at a time, so each must block the link by itself. The journal is not cleared
    // between rounds, and one empty check at the end covers all three.
    for (BYTE* flag : {&g_bRadioOff, &g_bHwRadioOff, &g_bDefaultLinkBusy}) {
        *flag = 1;
        UILinkDefaultProfile();
        *flag = 0;
    }
    EXPECT_EQ(JournalText(), "");
}

// The same start is made twice. The first run sets the address; the second finds it on the adapter
// and must not set it again.
TEST_F(LinkThreadTest, SoftApInterfaceGetsItsAddressOnlyOnce)
{
    kva::SetClockDivisor(50);
    g_nUIType = kUiTypeHiddenCompanion;
    g_nOpMode = kOpModeAccessPoint;
    UILinkDefaultProfile();
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_TRUE(CallsInOrder({"ZX_AP_SwitchToAPMode()", "ZX_SetSSID(\"Trelvo_00:1D:7A:44:10:01_SP\")"}));
    EXPECT_EQ(CountCalls("ZX_SetNicTcpipAddr(\"{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}\", 0, \"169.254.123.1\", "
                         "\"255.255.255.0\", \"\", \"\")"),
              1);
    // Cleared between the runs, otherwise the first run's address call would be counted against
    // the second.
    SimAir_ClearJournal();
    UILinkDefaultProfile();
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetNicTcpipAddr"), 0) << "the adapter has 169.254.123.1 already";
}

TEST_F(LinkThreadTest, LinkAnyDisabledDropsOnlyAnInfrastructureLink)
{
    g_bLinkAnyEnabled = 0;
    LinkProfileWithZxlProfile(Record("Peer", "KvaPeer", false, 11));
    SimAir_Settle();
    // Clearing after the link has settled leaves only the calls made by LinkANY to be counted.
    SimAir_ClearJournal();
    LinkANY();
    EXPECT_EQ(CountCalls("ZX_SetSSID"), 0) << "an ad hoc link stays";
    EXPECT_EQ(CountCalls("ZX_SetPrivacy"), 0);

    LinkProfileWithZxlProfile(kCafe);
    SimAir_Settle();
    SimAir_ClearJournal();
    LinkANY();
    // The infrastructure link is dropped by setting an SSID that begins with the bytes 1 and 2,
    // after privacy and authentication are set back to 0. No profile is linked in its place.
    EXPECT_TRUE(CallsInOrder(
        {"ZX_SetNetworkType(1)", "ZX_SetPrivacy(0, 64)", "ZX_SetAuthenticaionMode(0)", "ZX_SetSSID(\"\\x01\\x02"}));
    EXPECT_EQ(CountCalls(kLinkCall), 0);
    g_bLinkAnyEnabled = 1;
}

// Starts from a state in which everything matches and then changes one thing at a time: the BSSID,
// the SSID, the encryption value and the force flag.
TEST_F(LinkThreadTest, LinkedNetworkNeedsSsidBssidAndMedia)
{
    const BYTE cafeBssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x30, 0x03};
    const BYTE zero[6] = {};
    // With this flag set the answer is false even for a full match, as the last check shows, so it
    // has to be down for the others to mean anything.
    g_bForceRelink = 0;
    EXPECT_FALSE(IsLinkedToNetwork("KvaCafe", cafeBssid, -1)) << "not linked yet";
    ProfileRecord cafe = kCafe;
    LinkProfileWithZxlProfile(cafe);
    SimAir_Settle();
    EXPECT_TRUE(IsLinkedToNetwork("KvaCafe", cafeBssid, -1));
    EXPECT_FALSE(IsLinkedToNetwork("KvaCafe", zero, -1)) << "an all-zero BSSID never counts as linked";
    EXPECT_FALSE(IsLinkedToNetwork("KvaHome", cafeBssid, -1));
    EXPECT_TRUE(IsLinkedToNetwork("KvaCafe", cafeBssid, 7)) << "open: no encryption";
    // On this open network -1 and 7 are accepted as encryption values, while 6 is refused.
    EXPECT_FALSE(IsLinkedToNetwork("KvaCafe", cafeBssid, 6));
    g_bForceRelink = 1;
    EXPECT_FALSE(IsLinkedToNetwork("KvaCafe", cafeBssid, -1));
}

// --- End to end through the link thread --------------------------------------------------

namespace {

struct LinkState {
    // A start value that shows up in the failure message if the driver call writes no state.
    int state = -99;
    std::string ssid;
    bool keyMismatch = false;
};

// Reads the outcome from the driver and not from the program's own flags. The zeroed name buffer
// makes an unwritten SSID read as empty.
LinkState ReadLinkState()
{
    LinkState s;
    int type = 0;
    char ssid[64] = {};
    BYTE bssid[6] = {};
    ZX_GetStatusLinkInfo(&s.state, &type, ssid, bssid);
    s.ssid = ssid;
    s.keyMismatch = ZX_GetStatusWEPKeyMisMatch() != 0;
    return s;
}

// Turns pairs of hex digits into bytes: "1A2B3C4D5E" gives the five bytes 1A 2B 3C 4D 5E. The loop
// looks at text[i] first, so it never reads past the terminator, and an odd last digit is dropped.
// A pair such as "zz" makes std::stoi throw.
std::vector<BYTE> Hex(const char* text)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; text[i] && text[i + 1]; i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(std::string(text + i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

// Every network appears twice, with its right key and with a slightly different one, so a failure
// to connect can be laid to the key alone. The rows cover WPA2 with AES, WPA with TKIP, and WEP
// with a 5-byte open and a 13-byte shared key.
TEST_F(LinkThreadTest, ScenarioNetworksConnectOnlyWithTheirKeys)
{
    namespace P = ProfileAuthMode;
    namespace C = ProfileCipher;
    struct Case {
        const char* name;
        ProfileRecord record;
        bool connects;
    } const cases[] = {
        {"KvaHome", PskRecord("Home", "KvaHome", P::Wpa2Psk, C::Aes, "correct horse battery", 6), true},
        {"KvaHome wrong", PskRecord("Home", "KvaHome", P::Wpa2Psk, C::Aes, "wrong horse battery", 6), false},
        {"KvaOffice", PskRecord("Office", "KvaOffice", P::WpaPsk, C::Tkip, "office-passphrase-42", 1), true},
        {"KvaOffice wrong", PskRecord("Office", "KvaOffice", P::WpaPsk, C::Tkip, "office-passphrase-43", 1), false},
        {"KvaLegacy", WepRecord("Legacy", "KvaLegacy", false, 0, Hex("1A2B3C4D5E"), 3), true},
        {"KvaLegacy wrong", WepRecord("Legacy", "KvaLegacy", false, 0, Hex("1A2B3C4D5F"), 3), false},
        {"KvaLab", WepRecord("Lab", "KvaLab", true, 1, Hex("0102030405060708090A0B0C0D"), 9), true},
        {"KvaLab wrong", WepRecord("Lab", "KvaLab", true, 1, Hex("0102030405060708090A0B0C0E"), 9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong-key row follows the right-key row of the same network. Without leaving first,
        // the old association would still show the expected SSID and count as connected.
        ZX_Disassociate();
        SimAir_Settle();
        SimAir_ClearJournal();
        StartLinkProfile(&c.record, 1, c.record.szProfileName);
        ASSERT_TRUE(LinkCallSeen());
        SimAir_Settle();
        const LinkState s = ReadLinkState();
        // All three are needed. Open-system authentication does not test the WEP key, so a station
        // can be associated with the right SSID and still hold a wrong key; the mismatch flag
        // tells the two apart.
        const bool connected = s.state == ZxLinkState::Associated && s.ssid == c.record.szSsid && !s.keyMismatch;
        EXPECT_EQ(connected, c.connects) << "state " << s.state << " ssid " << s.ssid << " mismatch " << s.keyMismatch;
        // These infrastructure records keep their thread in the re-link loop, so it is ended
        // before the next row changes the adapter's state.
        ASSERT_TRUE(StopLinkThread());
    }
}
