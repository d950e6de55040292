// The XP link thread and link entry points on the simulated adapter: whole links from the
// pre-link disconnect to the SSID, the watch and its re-link, requests that overtake a link
// waiting in the credential prompt, and the default, ANY and soft-AP links.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/FeatureSwitches.h"
#include "base/Globals.h"
#include "base/OpModes.h"
#include "base/WorkerGlobals.h"
#include "classlib/CDialog.h"
#include "classlib/Clock.h"
#include "sim/include/SimAir.h"
#include "station/DefaultProfileLink.h"
#include "station/LinkThread.h"
#include "station/ProfileStore.h"
#include "station/SoftApProfiles.h"
#include "station/tests/LinkThreadWaits.h"
#include "xp/PromptCredDlg.h"
#include "xp/XpLinkThread.h"
#include "xp/tests/XpTestSupport.h"

namespace {

using linktest::CallsInOrder;
using linktest::CountCalls;
using linktest::EarlierStoredValue;
using linktest::JournalLines;
using linktest::JournalText;
using linktest::LinkThreadEnds;
using linktest::PskRecord;
using linktest::Record;
using linktest::SetField;
using linktest::WaitUntil;

// The SSID of the pre-link disconnect as the journal prints it: the bytes 1 to 16 twice, 32 in
// all, each as an escape. No network of that name is expected, and the tests also use it to find
// where a link begins.
const char kDisconnectSsidCall[] =
    "ZX_SetSSID(\"\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x09\\x0A\\x0B\\x0C\\x0D\\x0E\\x0F\\x10"
    "\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x09\\x0A\\x0B\\x0C\\x0D\\x0E\\x0F\\x10\")";

// The auto channel leads to no channel call in station mode. Several tests copy this record and
// change only the SSID to get a link that cannot come up.
ProfileRecord HomeRecord()
{
    return PskRecord("Home", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery",
                     kProfileChannelAuto);
}

// A WPA2 PEAP profile without identity or password. A test that needs saved credentials fills them
// in itself; with the Prompt source they come from the scripted dialog.
ProfileRecord CorpRecord(uint32_t credentialSource)
{
    ProfileRecord r = Record("Corp", "KvaCorp", true, 36);
    r.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    SetField(r, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift, ProfileIeee8021xMode::Wpa2);
    SetField(r, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Peap);
    SetField(r, ProfileFlags::PeapInnerMask, ProfileFlags::PeapInnerShift, ProfilePeapInner::MschapV2);
    SetField(r, ProfileFlags::CipherMask, ProfileFlags::CipherShift, ProfileCipher::Aes);
    r.dwCredentialSource = credentialSource;
    return r;
}

// Uses a file name of its own, so that these scenarios and those of the engine tests do not
// overwrite each other.
std::string WriteScenarioText(const std::string& text)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "xp_link_thread.ini";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}

// The credential prompt, answered by the test: it signals that it is up, waits (real time,
// a guard only) until released, and closes with OK and the texts set here.
struct PromptScript {
    // Both events are manual-reset and start unset. Once set they stay set, so a test can release
    // the prompt before it appears, and TearDown's release also holds for a prompt that comes
    // later.
    HANDLE shown = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The pointers are read on the thread that shows the prompt, after release. A test must
    // therefore set the texts before it sets release, and they must still exist at that time;
    // literals do.
    const char* user = "";
    const char* password = "";
    const char* domain = "";
    int count = 0;
    ~PromptScript()
    {
        ::CloseHandle(shown);
        ::CloseHandle(release);
    }
};
// The hook is a plain function without a context argument, so it reaches the running test's script
// through this pointer. Null means that no test is answering, and dialogs then run normally.
PromptScript* g_prompt = nullptr;

// Called on the thread that opens the dialog, and blocks that thread until release is set. This is
// how a test holds a link in the middle for as long as it needs.
INT_PTR AnswerPrompt(CDialog& dialog, KvaModalStage stage)
{
    auto* prompt = dynamic_cast<CPromptCredDlg*>(&dialog);
    // Other dialogs, and other stages of this one, take their normal course, so the count goes up
    // once per prompt and not once per stage.
    if (prompt == nullptr || g_prompt == nullptr || stage != KvaModalStage::BeforeCreate) return KVA_MODAL_RUN;
    ++g_prompt->count;
    ::SetEvent(g_prompt->shown);
    ::WaitForSingleObject(g_prompt->release, 30000);
    // Read only after the wait, so a test may choose the answer while the prompt is already up.
    prompt->m_strUserName = g_prompt->user;
    prompt->m_strPassword = g_prompt->password;
    prompt->m_strDomain = g_prompt->domain;
    return IDOK;
}

// Adds to the base fixture what a link thread needs: a scripted prompt, known values for the
// global switches and a faster clock. It also sees to it that no thread outlives the test.
class XpLinkThreadTest : public xptest::XpTest {
protected:
    void SetUp() override
    {
        XpTest::SetUp();
        // The hook that was set before is kept, and TearDown puts it back.
        m_previousHook = KvaSetModalDialogHook(&AnswerPrompt);
        g_prompt = &m_prompt;
        // With this flag set, the thread would first wait 2 s as at program start; one test sets
        // it on purpose.
        g_bForceRelink = 0;
        g_bLinkAnyEnabled = 1; // X432.ini's default
        AdapterSelectEvent.SetEvent(); // as the frame leaves it
        // At 100 a watch round of 30 s takes about 0.3 s of real time, at 1000 about 30 ms.
        SetPace(100);
    }
    // The order matters. Release comes first, since a link thread blocked in the prompt could not
    // end otherwise. The hook and g_prompt are withdrawn only after the wait for the threads,
    // because a thread still running may use both.
    void TearDown() override
    {
        ::SetEvent(m_prompt.release);
        XpTest::TearDown();
        SimAir_SetClockDivisor(1);
        g_bLinkAnyEnabled = 1;
        EXPECT_TRUE(WaitUntil([] { return LiveLinkThreadCount() == 0; })) << "every link thread ends";
        g_prompt = nullptr;
        KvaSetModalDialogHook(m_previousHook);
    }

    // Replaces the simulated network. Adapter selection and initialization are repeated after each
    // load, in this order.
    void LoadScenario(const std::string& text)
    {
        ASSERT_TRUE(SimAir_LoadScenario(WriteScenarioText(text).c_str()));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
    }

    // Program time and the simulation's time run at the same pace.
    static void SetPace(unsigned divisor)
    {
        kva::SetClockDivisor(divisor);
        SimAir_SetClockDivisor(divisor);
    }

    // Lets the simulation settle before it reads the status, so a link still being set up is not
    // taken for a failed one. Being static, it needs no fixture object.
    static bool Connected()
    {
        SimAir_Settle();
        return ZX_GetStatusMediaStatus() != 0;
    }

    // Its event handles are closed when the fixture is destroyed, which is after TearDown has
    // waited for the link threads.
    PromptScript m_prompt;
    KvaModalDialogHook m_previousHook = nullptr;
};

// Follows one link from StartLinkProfile to the end of its thread and then checks what it leaves
// for the next one: relink flag, idle event, busy flag and link buffer.
TEST_F(XpLinkThreadTest, WholeLinkRunsFromThePreLinkDisconnectToTheSsidAndComesUp)
{
    g_bForceRelink = 1; // as at program start: the thread first waits 2 s
    const ProfileRecord home = HomeRecord();
    ASSERT_NE(StartLinkProfile(&home, 1, "Home"), nullptr);
    ASSERT_TRUE(LinkThreadEnds()) << "with Link_ANY_ENABLE on, the thread ends after its first link";
    // The list has two parts. Up to ZX_SetSSID("ANY") it is the pre-link disconnect, which uses
    // "ANY" because the switch is on; from the second ZX_Disassociate() it is the profile's own
    // link, ending with its SSID.
    EXPECT_TRUE(CallsInOrder({"ZX_AP_GetIsAPMode()", "ZX_Disassociate()", "ZX_SetPowerSaveMode(",
                              "ZX_SetPrivacy(0, 64)", "ZX_SetAuthenticaionMode(0)", "ZX_SetSSID(\"ANY\")",
                              "ZX_Disassociate()", "ZX_CustomRequest(0x813BFE20, ", "ZX_REMOVE_PSK_CONX()",
                              "ZX_SetNetworkType(1)", "ZX_ConfigCCX(0)", "ZX_SetAuthenticaionMode(4)",
                              "ZX_SetEncryptionStatus(6)", "ZX_SetMHSecurityInfo(1, 4, 3)",
                              "ZX_CustomRequest(0x813BFE1C, {", "ZX_ADD_PSK_CONX(", "ZX_SetSSID(\"KvaHome\")"}))
        << JournalText();
    EXPECT_EQ(CountCalls("ZX_SetChannel("), 0) << "channel 99 in station use";
    EXPECT_EQ(CountCalls("ZX_Rescan("), 0);
    EXPECT_EQ(g_bForceRelink, 0) << "the relink request is taken";
    // The idle event is set and the busy flag is 0 once the thread has ended, so the next link
    // does not wait for this one.
    EXPECT_TRUE(IsIdle(LinkIdleEvent));
    EXPECT_EQ(g_bLinkThreadBusy, 0);
    EXPECT_TRUE(Connected()) << JournalText("#");
    EXPECT_STREQ(ReadLinkBuffer().szProfileName, "Home");
    EXPECT_EQ(JournalText().find("correct horse battery"), std::string::npos) << "no passphrase in the journal";
}

// With the switch off the thread stays after the link and looks at the connection in rounds. The
// test goes through three states: connected, network lost, and stopped from outside.
TEST_F(XpLinkThreadTest, WithLinkAnyOffTheThreadWatchesAndRelinksAfterTheNetworkWent)
{
    g_bLinkAnyEnabled = 0;
    const ProfileRecord home = HomeRecord();
    StartLinkProfile(&home, 1, "Home");
    // The watching thread does not end by itself, so the test waits for a journal entry here and
    // not for the end of the thread.
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_SetSSID(\"KvaHome\")") >= 1; })) << JournalText();
    EXPECT_TRUE(CallsInOrder({"ZX_Disassociate()", kDisconnectSsidCall, "ZX_SetSSID(\"KvaHome\")"}))
        << JournalText();
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"ANY\")"), 0);
    ASSERT_TRUE(Connected()) << JournalText("#");
    EXPECT_TRUE(IsLinkThreadRunning()) << "an infrastructure station profile is watched";

    // While connected to its SSID, the watch only looks.
    SetPace(1000);
    // Eight status queries stand for several watch rounds. Only after them does a rescan count of
    // 0 show that the watch leaves a good connection alone.
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_GetStatusLinkInfo(") >= 8; }));
    EXPECT_EQ(CountCalls("ZX_Rescan("), 0);
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"KvaHome\")"), 1);

    // The network goes: within one watch round (30 s of program time) a rescan and a re-link.
    SetPace(100);
    // Cleared before the network goes, so that the counts below cover the loss only. Clearing
    // after the event could remove the very rescan the test is waiting for.
    SimAir_ClearJournal();
    ASSERT_TRUE(SimAir_FireEvent("network-off Home"));
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_SetSSID(\"KvaHome\")") >= 1; })) << JournalText();
    // The first watch round after the loss re-links: one rescan before it, whatever the load
    // does to the program clock.
    EXPECT_EQ(CountCalls("ZX_Rescan("), 1) << JournalText();
    EXPECT_TRUE(CallsInOrder({"ZX_Rescan()", "ZX_Disassociate()", "ZX_SetSSID(\"KvaHome\")"})) << JournalText();
    // A link requested through StartLinkProfile begins with this SSID; a re-link by the watch goes
    // from the rescan straight to ZX_Disassociate and the profile's calls.
    EXPECT_EQ(CountCalls(kDisconnectSsidCall), 0) << "the watch's re-link has no pre-link disconnect";

    // The watch would go on for ever, so the thread has to be asked to stop before the idle event
    // is checked.
    ASSERT_TRUE(linktest::LinkThreadStops());
    EXPECT_TRUE(IsIdle(LinkIdleEvent));
}

// Shows the two limits of the watch: an open editor suspends it without ending the thread, and ad
// hoc and 802.1X profiles do not get it at all.
TEST_F(XpLinkThreadTest, WatchIsSkippedWhileTheEditorIsOpenAndNotEnteredForOtherProfiles)
{
    g_bLinkAnyEnabled = 0;
    SetPace(1000);
    // Set before the link starts, so that there is no watch round in which the thread could see
    // the editor closed.
    g_bProfileEditorOpen = 1;
    ProfileRecord lost = HomeRecord();
    // No network has this SSID, so the link never comes up and each watch round would have a
    // reason to re-link.
    std::strcpy(lost.szSsid, "KvaNowhere");
    StartLinkProfile(&lost, 1, "Home");
    // Six queries prove that the rounds go on while the editor is open. Without them, a rescan
    // count of 0 could also mean that the thread had not got that far.
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_GetStatusLinkInfo(") >= 6; }));
    EXPECT_EQ(CountCalls("ZX_Rescan("), 0) << "no re-link while the editor is open";
    g_bProfileEditorOpen = 0;
    EXPECT_TRUE(WaitUntil([] { return CountCalls("ZX_Rescan(") >= 1; })) << "the watch re-links once it is closed";
    ASSERT_TRUE(linktest::LinkThreadStops());

    struct Case {
        const char* label;
        ProfileRecord record;
    } const cases[] = {
        {"ad hoc", Record("Peer", "KvaPeer", false, 11)},
        {"802.1X", CorpRecord(CredentialSource::Saved)},
    };
    // The switch is still off, so a thread that ends here does so because of the kind of profile
    // and not because of Link_ANY_ENABLE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StartLinkProfile(&c.record, 1, c.record.szProfileName);
        EXPECT_TRUE(LinkThreadEnds()) << "linked once, not watched";
    }
}

// The profile has no credentials of its own, so "alice" in the journal can only come from the
// prompt. The password is then looked for in the two places it might have been left: the journal
// and the link buffer.
TEST_F(XpLinkThreadTest, PromptedCredentialsLinkAPeapNetworkAndLeaveNoPasswordBehind)
{
    m_prompt.user = "alice";
    m_prompt.password = "wonderland";
    ::SetEvent(m_prompt.release);
    // Release is already set at this point, so the prompt is answered as soon as it opens and the
    // link runs through without a pause.
    const ProfileRecord corp = CorpRecord(CredentialSource::Prompt);
    StartLinkProfile(&corp, 1, "Corp");
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(m_prompt.count, 1) << "shown once, from the link thread";
    EXPECT_TRUE(CallsInOrder({"ZX_GetLoginInfo(", "ZX_Set_8021x_conf(\"alice\", 5)", "ZX_SetAuthenticaionMode(11)",
                              "ZX_Set_8021x_conf(\"alice\", 2)", "ZX_SetMHSecurityInfo(1, 9, 13)",
                              "ZX_credServerVerify(", "ZX_SetSSID(\"KvaCorp\")"}))
        << JournalText();
    EXPECT_EQ(JournalText().find("wonderland"), std::string::npos) << "no password in the journal";
    EXPECT_TRUE(Connected()) << JournalText("#");
    EXPECT_EQ(std::string(ReadLinkBuffer().szLogonPassword), "") << "the buffer never held the password";
}

// The profile's credentials are right in each case, so the trusted root alone decides. An empty
// root means no check, and the link comes up.
TEST_F(XpLinkThreadTest, ServerCertificateIsCheckedAgainstTheNetworksCa)
{
    struct Case {
        const char* label;
        const char* trustedRoot;
        bool linked;
    } const cases[] = {
        {"the network's CA by store reference", "ROOT\\Kva Test Root CA", true},
        {"another CA", "ROOT\\Kva Lab CA", false},
        {"no check", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both CAs are listed under [Certificates]. The lab CA is therefore refused because it is
        // not the network's ServerCa, and not because it is unknown.
        LoadScenario("[Adapter]\n[Network:Corp]\nSSID = KvaCorp\nBSSID = 00:24:01:AA:70:07\nChannel = 36\n"
                     "Security = wpa2-8021x\nCipher = aes\nIdentities = alice:wonderland\nEap = peap\n"
                     "ServerCa = Kva Test Root CA\n[Certificates]\nCA = Kva Test Root CA, Kva Lab CA\n");
        ProfileRecord corp = CorpRecord(CredentialSource::Saved);
        std::strcpy(corp.szIdentity, "alice");
        std::strcpy(corp.szUserName, "alice");
        std::strcpy(corp.szPassword, "wonderland");
        std::strcpy(corp.serverVerification.trustedRootCa, c.trustedRoot);
        StartLinkProfile(&corp, 1, "Corp");
        ASSERT_TRUE(LinkThreadEnds());
        // The verification call is made in each case, also with an empty root, and comes before
        // the SSID.
        EXPECT_TRUE(CallsInOrder({"ZX_credServerVerify(", "ZX_SetSSID(\"KvaCorp\")"})) << JournalText();
        EXPECT_EQ(Connected(), c.linked) << JournalText("#");
    }
}

// Holds Corp's link in the prompt, asks for Home meanwhile, and then checks that the journal shows
// the two links one after the other with no calls interleaved.
TEST_F(XpLinkThreadTest, NewRequestOvertakesALinkWaitingInThePromptWithoutMixingThem)
{
    // Real pace, because the starter's waits are compared with GetTickCount below.
    SetPace(1);
    // With the switch off, Home's thread stays as a watcher, which gives the one remaining thread
    // at the end. The pre-link disconnect then also uses the special SSID, which marks the start
    // of Home's link.
    g_bLinkAnyEnabled = 0;
    const ProfileRecord corp = CorpRecord(CredentialSource::Prompt);
    StartLinkProfile(&corp, 1, "Corp");
    ASSERT_EQ(::WaitForSingleObject(m_prompt.shown, 20000), WAIT_OBJECT_0);
    // Corp's own pre-link disconnect is over once the prompt is up. Clearing now removes it, so
    // the next disconnect SSID in the journal belongs to Home.
    SimAir_ClearJournal();

    const ProfileRecord home = HomeRecord();
    const DWORD start = ::GetTickCount();
    ASSERT_NE(StartLinkProfile(&home, 1, "Home"), nullptr);
    // Five waits of 500 ms are 2500 ms; the limit leaves another 500 ms for a slow machine.
    EXPECT_LT(::GetTickCount() - start, 3000u) << "the starter waits at most 5 x 500 ms";
    EXPECT_EQ(StopLinkRequest, 0);
    // The starter gives up waiting and starts Home's thread although Corp's still lives, so for a
    // time there are two.
    EXPECT_EQ(LiveLinkThreadCount(), 2) << "the prompt's link goes on";
    ::Sleep(200);
    // "ZX_" matches any adapter call. A count of 0 after 200 ms shows that Home's thread has not
    // touched the adapter while Corp's link is open.
    EXPECT_EQ(CountCalls("ZX_"), 0) << "the new thread waits for the link in progress: " << JournalText();

    m_prompt.user = "alice";
    m_prompt.password = "wonderland";
    ::SetEvent(m_prompt.release);
    ASSERT_TRUE(WaitUntil([] { return CountCalls("ZX_SetSSID(\"KvaHome\")") >= 1; })) << JournalText();
    // Corp's link whole, then Home's, from its pre-link disconnect on.
    const std::vector<std::string> lines = JournalLines();
    // lines.size() stands for "not found".
    size_t corpEnd = lines.size(), homeStart = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 tests whether the line starts with the text. The first condition
        // keeps the earliest match, because an index that has been set is not changed again.
        if (corpEnd == lines.size() && lines[i].rfind("ZX_SetSSID(\"KvaCorp\")", 0) == 0) corpEnd = i;
        if (homeStart == lines.size() && lines[i].rfind(kDisconnectSsidCall, 0) == 0) homeStart = i;
    }
    ASSERT_LT(corpEnd, lines.size()) << JournalText();
    // A homeStart that was not found would pass this comparison; the ordered list below is what
    // requires Home's disconnect to be there.
    EXPECT_LT(corpEnd, homeStart) << JournalText();
    EXPECT_TRUE(CallsInOrder({"ZX_Set_8021x_conf(\"alice\", 2)", "ZX_credServerVerify(", "ZX_SetSSID(\"KvaCorp\")",
                              kDisconnectSsidCall, "ZX_CustomRequest(0x813BFE1C, {", "ZX_SetSSID(\"KvaHome\")"}))
        << JournalText();
    // Corp's thread ends after its link, and Home's goes on watching.
    EXPECT_TRUE(WaitUntil([] { return LiveLinkThreadCount() == 1; })) << "one link thread remains";
    EXPECT_TRUE(IsLinkThreadRunning());
    EXPECT_STREQ(ReadLinkBuffer().szProfileName, "Home");
    EXPECT_EQ(m_prompt.count, 1);
}

// The pending address is applied after the SSID and only once the link is up. The flag is the
// memory between links: cleared when the address has been set, kept at 1 when the link failed.
TEST_F(XpLinkThreadTest, AddressRenewalFollowsTheLinkOnceConnected)
{
    g_StaticTcpIp.adapterName = linktest::kAdapterGuid;
    g_StaticTcpIp.address = "192.168.5.9";
    g_StaticTcpIp.mask = "255.255.255.0";
    g_bTcpIpReapply = 1;
    const ProfileRecord home = HomeRecord();
    StartLinkProfile(&home, 1, "Home");
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_TRUE(CallsInOrder({"ZX_SetSSID(\"KvaHome\")",
                              "ZX_SetNicTcpipAddr(\"{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}\", 0, \"192.168.5.9\""}))
        << JournalText();
    EXPECT_EQ(g_bTcpIpReapply, 0);

    // Not connected: kept for the next link.
    g_bTcpIpReapply = 1;
    SimAir_ClearJournal();
    ProfileRecord lost = HomeRecord();
    // A link to this SSID ends without a connection, which leaves the address pending.
    std::strcpy(lost.szSsid, "KvaNowhere");
    StartLinkProfile(&lost, 1, "Home");
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetNicTcpipAddr("), 0);
    EXPECT_EQ(g_bTcpIpReapply, 1);
}

// Either flag alone must make the thread return before it sets anything on the adapter.
TEST_F(XpLinkThreadTest, ThreadDoesNothingUnderZeroConfigurationOrWithoutTheDriver)
{
    struct Case {
        const char* label;
        BYTE* flag;
        BYTE value;
    } const cases[] = {{"zero configuration", &bWZCSVCRunning, 1}, {"no driver", &bProtocolDriverInitialized, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The flags are globals, so each one is put back before the next case. The checks in
        // between use EXPECT, which lets the loop reach the line that restores it.
        const BYTE before = *c.flag;
        *c.flag = c.value;
        SimAir_ClearJournal();
        const ProfileRecord home = HomeRecord();
        StartLinkProfile(&home, 1, "Home");
        EXPECT_TRUE(LinkThreadEnds());
        // The prefix covers all calls whose names begin with ZX_Set, the SSID among them.
        EXPECT_EQ(CountCalls("ZX_Set"), 0) << JournalText();
        EXPECT_TRUE(IsIdle(LinkIdleEvent)) << "a thread that returns at once leaves the event set";
        *c.flag = before;
    }
}

// LinkANY does its work on the caller's thread, so journal and buffer are checked straight after
// the call. The switch decides only which SSID is sent; the calls before it are the same.
TEST_F(XpLinkThreadTest, LinkAnyDisconnectsWithAnyOrTheDisconnectSsidAndStartsNoThread)
{
    struct Case {
        BYTE enabled;
        const char* ssidCall;
        const char* bufferSsid;
    } const cases[] = {{1, "ZX_SetSSID(\"ANY\")", "ANY"}, {0, kDisconnectSsidCall, "\x01\x02\x03"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        g_bLinkAnyEnabled = c.enabled;
        SimAir_ClearJournal();
        LinkANY();
        EXPECT_TRUE(CallsInOrder({"ZX_Disassociate()", "ZX_SetPowerSaveMode(", "ZX_GetRates(", "ZX_SetRates(",
                                  "ZX_SetPrivacy(0, 64)", "ZX_SetAuthenticaionMode(0)", c.ssidCall}))
            << JournalText();
        EXPECT_EQ(CountCalls("ZX_SetPreambleMode("), 0);
        const ProfileRecord buffer = ReadLinkBuffer();
        // Only the beginning is compared: for the disconnect SSID the first three bytes, 1, 2 and
        // 3, are enough to recognize it.
        EXPECT_EQ(std::string(buffer.szSsid).substr(0, std::strlen(c.bufferSsid)), c.bufferSsid);
        EXPECT_STREQ(buffer.szProfileName, buffer.szSsid);
        // Compared as a whole, so no privacy, 802.1X or default bit may be left over from an
        // earlier profile.
        EXPECT_EQ(buffer.dwFlags, ProfileFlags::Infrastructure);
        EXPECT_FALSE(IsLinkThreadRunning());
    }
    ZX_AP_SwitchToAPMode();
    SimAir_ClearJournal();
    LinkANY();
    EXPECT_EQ(CountCalls("ZX_SetSSID("), 0) << "nothing in AP mode";
    // The mode is put back, because in AP mode LinkANY does nothing.
    ZX_AP_SwitchToStationMode();
}

TEST_F(XpLinkThreadTest, RelinkLinksTheBufferAgainOrTheDefault)
{
    const ProfileRecord home = HomeRecord();
    // RelinkCurrentProfile takes no argument. What it links is what the buffer holds, so the test
    // writes the buffer directly.
    WriteLinkBuffer(home);
    RelinkCurrentProfile();
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"KvaHome\")"), 1) << JournalText();
    EXPECT_EQ(CountCalls("ZX_ACM_"), 0) << "no soft-AP or WLAN-service steps";

    // An empty buffer: the default link, here with no stored profile, any network.
    ProfileRecord empty;
    // A buffer of zeros has an empty profile name and SSID, which is the case that falls back to
    // the default link.
    std::memset(&empty, 0, sizeof empty);
    WriteLinkBuffer(empty);
    SimAir_FireEvent("network-off Home");
    SimAir_ClearJournal();
    RelinkCurrentProfile();
    // Checked without waiting for a thread, because the link to any network runs on the caller's
    // thread.
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"ANY\")"), 1) << JournalText();
}

// Takes the default link through its sources in turn. The stored default stays in place
// throughout, so the later sections also show that mesh role and AP mode come before it.
TEST_F(XpLinkThreadTest, DefaultLinkByModeStoredProfileMeshAndAccessPoint)
{
    // The stored default profile.
    ProfileRecord list[2] = {Record("Cafe", "KvaCafe", true, 11), HomeRecord()};
    // The default is the second entry, so code that simply took the first would link KvaCafe and
    // fail.
    list[1].dwFlags |= ProfileFlags::Default;
    // The keys have to exist before WriteProfile stores the list under them.
    ASSERT_TRUE(EnsureProfileKeys());
    ASSERT_TRUE(WriteProfile(list, 2));
    UILinkDefaultProfile();
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"KvaHome\")"), 1) << JournalText();
    EXPECT_EQ(CountCalls("ZX_ACM_"), 0) << "no system profiles are deleted";
    // A busy flag left set would mark the default link as still running.
    EXPECT_EQ(g_bDefaultLinkBusy, 0);

    // Mesh role MAP: the mesh profile, SSID then mesh ID.
    g_nMeshType = 2;
    SimAir_ClearJournal();
    UILinkDefaultProfile();
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_TRUE(CallsInOrder({"ZX_SetSSID(", "ZX_SetMeshID("})) << JournalText();
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"KvaHome\")"), 0);
    // Reset before the next section, so that the soft-AP profile is chosen for the AP mode alone.
    g_nMeshType = 0;

    // Access-point mode: the soft-AP profile.
    ZX_AP_SwitchToAPMode();
    SimAir_ClearJournal();
    UILinkDefaultProfile();
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_STREQ(ReadLinkBuffer().szProfileName, "Access Point Mode");
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"KvaHome\")"), 0) << JournalText();

    // SetDefaultApSsid: the soft-AP profile with the new SSID, linked and stored.
    SimAir_ClearJournal();
    SetDefaultApSsid("KvaNewAp");
    ASSERT_TRUE(LinkThreadEnds());
    EXPECT_EQ(CountCalls("ZX_SetSSID(\"KvaNewAp\")"), 1) << JournalText();
    ProfileRecord stored;
    // Read back through the store, which shows that the new SSID was saved and not only linked.
    GetDefaultApProfile(&stored);
    EXPECT_STREQ(stored.szSsid, "KvaNewAp");
    ZX_AP_SwitchToStationMode();
}

// No profile is stored, so the switch alone decides between joining any network and doing nothing.
TEST_F(XpLinkThreadTest, DefaultLinkWithoutProfilesJoinsAnyOnlyWhenTheSwitchAllows)
{
    SimAir_FireEvent("network-off Home");
    struct Case {
        BYTE enabled;
        int anyLinks;
    } const cases[] = {{1, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        g_bLinkAnyEnabled = c.enabled;
        // Each case starts disconnected. The journal is cleared afterwards, so this call is not
        // counted.
        ZX_Disassociate();
        SimAir_ClearJournal();
        UILinkDefaultProfile();
        EXPECT_EQ(CountCalls("ZX_SetSSID(\"ANY\")"), c.anyLinks) << JournalText();
        // Counts every SSID call, so with the switch off the disconnect SSID is ruled out as well.
        EXPECT_EQ(CountCalls("ZX_SetSSID("), c.anyLinks);
        EXPECT_FALSE(IsLinkThreadRunning());
    }
}

} // namespace

TEST_F(XpLinkThreadTest, StoredDefaultAfterAGapWithItsKeyInTheClearLinksBeforeAndAfterItIsProtected)
{
    // An earlier version's store: Profile0 Cafe, no Profile1, Profile2 Home (the default, its
    // passphrase and PMK in the clear).
    ProfileRecord home = HomeRecord();
    home.dwFlags |= ProfileFlags::Default;
    // Written past the normal save, so the store has the gap and the clear key of the older form.
    PutRaw("Profile0", EarlierStoredValue(Record("Cafe", "KvaCafe", true, 11), 0));
    PutRaw("Profile2", EarlierStoredValue(home, 1));

    // Round 0 links from the old store and then saves it; round 1 links from what that save wrote.
    // The checks are the same, so both forms must give the same link and the same record.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as an earlier version stored it" : "after a save");
        SimAir_ClearJournal();
        UILinkDefaultProfile();
        ASSERT_TRUE(LinkThreadEnds());
        // The thread may end before the simulated link is up, so each poll lets the simulation
        // settle and looks again for the "up" line.
        EXPECT_TRUE(WaitUntil([] {
            SimAir_Settle();
            return JournalText("# link to 'KvaHome'").find("up") != std::string::npos;
        })) << JournalText("#") << JournalText();

        // The profile page's save: Home moves to Profile1, its secrets beside it, protected.
        ProfileRecord list[kMaxProfiles];
        // Loading closes the gap: Profile0 and Profile2 come back as entries 0 and 1.
        const int count = LoadProfileList(list, kMaxProfiles);
        ASSERT_EQ(count, 2);
        // Compares every byte, so in round 1 the passphrase and PMK have to come back from their
        // protected form unchanged.
        EXPECT_EQ(std::memcmp(&list[1], &home, sizeof home), 0);
        ASSERT_TRUE(WriteProfile(list, count));
        const std::vector<BYTE> raw = RawValue("Profile1");
        const std::string stored(raw.begin(), raw.end());
        EXPECT_EQ(stored.find("correct horse battery"), std::string::npos);
        // The PMK is searched for with an explicit length, because its bytes may include zeros
        // that would end a C string early.
        EXPECT_EQ(stored.find(std::string(reinterpret_cast<const char*>(home.pmk), sizeof home.pmk)), std::string::npos);
        // After the save the list has two entries, so the old third value must be gone; left
        // behind, it would still hold the key in the clear.
        EXPECT_TRUE(RawValue("Profile2").empty());
        // Switching the network off and on ends the connection, so the next round has to bring up
        // a link of its own.
        SimAir_FireEvent("network-off Home");
        SimAir_FireEvent("network-on Home");
    }
}
