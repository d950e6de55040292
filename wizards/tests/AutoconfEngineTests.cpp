// The VureDerodu exchange engine on real UDP sockets on the loopback, against the test peer
// (tests/peer/AutoconfTestPeer.cpp), which plays the partner access point. The countdown is
// driven tick by tick: the test calls the timer procedure itself and leaves the real timer's
// ticks queued, so every step is counted rather than timed. The engine receives on a port of
// the test's own (OwnAutoconfPort).
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "classlib/AfxInit.h"
#include "classlib/CHandle.h"
#include "classlib/Clock.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlLib.h"
#include "station/crypto/Pbkdf2.h"
#include "wizards/Autoconf.h"
#include "wizards/tests/AutoconfPeerProcess.h"

namespace {

// Names the simulated adapter whose address and state the tests change. It must belong to the
// adapter of the loaded scenario, or GiveAddress would not reach the one the engine uses.
const char kAdapterGuid[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";
const BYTE kOwn[6] = {0x00, 0x1D, 0x7A, 0x44, 0x10, 0x01}; // the scenario's adapter
const BYTE kAp[6] = {0x00, 0x50, 0x43, 0x21, 0x00, 0x09};
// The same addresses as kOwn and kAp, in the upper-case hex of the peer's log; change them
// together.
const char kOwnHex[] = "001D7A441001";
const char kApHex[] = "005043210009";
// A whole CONFIRM of 24 bytes: the magics and type 8102, the access point as destination, the
// client as source, and a count of zero.
const char kConfirmHex[] = "A1B2C3D4F9E8D7C68102" "005043210009" "001D7A441001" "0000";

std::vector<std::string>& ShownMessages()
{
    // One list serves every test in the process, so SetUp empties it, and tests that start several
    // times empty it between starts.
    static std::vector<std::string> shown;
    return shown;
}

int RecordMessage(HWND, const char* text, const char*, UINT)
{
    // Answering IDOK at once keeps an error message from stopping the run at a dialog nobody would
    // close.
    ShownMessages().push_back(text);
    return IDOK;
}

// Gives each test an engine thread that is running but not started on an exchange. Tests start it,
// count seconds with Tick, and wait for the peer's log or the engine's state before ticking on,
// because answers arrive on their own time while ticks are immediate.
class AutoconfEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxSocketInit());
        ASSERT_TRUE(SimAir_LoadScenario(nullptr));
        ASSERT_TRUE(ZX_SetDefaultAdapterIndex(0));
        ASSERT_TRUE(ZX_Initialize(0));
        ShownMessages().clear();
        m_previousHook = KvaSetMessageBoxHook(&RecordMessage);
        kva::SetClockDivisor(50);
        m_engine = static_cast<CAutoconf*>(
            AfxBeginThread(RUNTIME_CLASS(CAutoconf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(nullptr, m_engine);
        // TearDown waits on the thread's handle and deletes the object itself, so the thread must
        // not delete it on exit.
        EXPECT_FALSE(m_engine->m_bAutoDelete);
        m_engine->ResumeThread();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, and then there may be no engine.
        if (m_engine) {
            m_engine->Stop();
            // A thread that has not yet looked at its queue has none to post to: try until it has.
            PumpUntil([&] { return ::PostThreadMessageA(m_engine->m_nThreadID, WM_QUIT, 0, 0) != FALSE; }, 10000,
                      PumpTimers::Skip);
            // The thread must have ended before the object it runs on is deleted.
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_engine->m_hThread, 10000));
            delete m_engine;
        }
        // The divisor and the message hook outlast the fixture, so both are put back for whatever
        // runs next.
        kva::SetClockDivisor(1);
        KvaSetMessageBoxHook(m_previousHook);
    }

    void ExpectNoDiscoverUntilAddressed(bool disableAdapter);

    // Tests that expect a DISCOVER call this first, since none leaves while the address is zero.
    // The assertion only returns from this function; the test itself goes on.
    static void GiveAddress() { ASSERT_TRUE(ZX_SetNicTcpipAddr(kAdapterGuid, 0, "169.254.123.7", "255.255.0.0", "", "")); }

    BOOL Start(int mode = autoconf::kModePushButton, const BYTE* digest = nullptr)
    {
        return m_engine->Start(mode, kOwn, kAp, 32, digest);
    }

    static void Tick(int count = 1)
    {
        // One call stands for one second of the countdown. Nothing passed here says which engine
        // is meant; the procedure finds the running one itself.
        for (int i = 0; i < count; ++i) AutoconfTimerProc(nullptr, WM_TIMER, 0, 0);
    }

    bool WaitForState(int state)
    {
        // Skipping timers keeps the real countdown from adding ticks of its own while the test
        // waits.
        return PumpUntil([&] { return m_engine->GetState() == state; }, 10000, PumpTimers::Skip);
    }

    // Holds one answer of the engine over buffers filled with 0xCC, so that Untouched can prove
    // that name and key were not written. The status is left out of that check, since failed
    // exchanges do report one.
    struct Result {
        BOOL done;
        BYTE status = 0xCC;
        char ssid[40];
        BYTE key[32];
        Result() { Clear(); }
        void Clear()
        {
            std::memset(ssid, 0xCC, sizeof ssid);
            std::memset(key, 0xCC, sizeof key);
        }
        bool Untouched() const
        {
            for (char c : ssid)
                if (static_cast<BYTE>(c) != 0xCC) return false;
            for (BYTE b : key)
                if (b != 0xCC) return false;
            return true;
        }
    };
    Result GetResult()
    {
        Result r;
        // Asking during an exchange is harmless, but a finished result is handed out once. Tests
        // therefore keep the returned copy instead of asking again.
        r.done = m_engine->GetResult(&r.status, r.ssid, r.key);
        return r;
    }

    // As a member it exists before SetUp and goes after TearDown, so the variable naming the port
    // is set for as long as the engine can read it.
    OwnAutoconfPort m_port;
    CAutoconf* m_engine = nullptr;
    KvaMessageBoxHook m_previousHook = nullptr;
};

std::string Hex(const BYTE* data, size_t length)
{
    std::string text;
    // Two digits and the terminator.
    char pair[3];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", data[i]);
        text += pair;
    }
    return text;
}

bool AllZero(const BYTE* data, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (data[i]) return false;
    return true;
}

} // namespace

TEST_F(AutoconfEngineTest, WithoutAnswerDiscoversAtStartAndAfterTwoFourAndSixSecondsThenTimesOutAtEight)
{
    GiveAddress();
    // An empty script makes a peer that logs what it receives and answers nothing.
    Peer peer("");
    ASSERT_TRUE(peer.Running());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(peer.WaitFor(1, 0));
    EXPECT_EQ(std::string("A1B2C3D4F9E8D7C60101") + kApHex + kOwnHex + "0002" "0003000120" "0005000101",
              peer.Discovers()[0]);
    for (int second = 1; second <= 7; ++second) {
        SCOPED_TRACE(second);
        Tick();
        // Integer division gives the resends at 2, 4 and 6: second 1 expects 1 DISCOVER, seconds 2
        // and 3 expect 2, and seconds 6 and 7 expect 4.
        const size_t expected = 1 + static_cast<size_t>(second / 2);
        // WaitFor is content with at least this many; the comparison after it rules out one too
        // many.
        ASSERT_TRUE(peer.WaitFor(expected, 0));
        EXPECT_EQ(expected, peer.Discovers().size());
        EXPECT_FALSE(GetResult().done);
    }
    // The eighth tick, with the three resends used up, ends the exchange with status 11.
    Tick();
    const Result r = GetResult();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(11, r.status);
    EXPECT_TRUE(r.Untouched());
    EXPECT_EQ(kAutoconfIdle, m_engine->GetState());
}

TEST_F(AutoconfEngineTest, QuestionAnswerDiscoverCarriesModeAndDigest)
{
    GiveAddress();
    BYTE digest[16];
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<BYTE>(0xD0 + i);
    for (int mode : {autoconf::kModeQaFirstTime, autoconf::kModeQa}) {
        SCOPED_TRACE(mode);
        // A new peer for each mode starts a new log, so its first DISCOVER belongs to this pass.
        Peer peer("");
        ASSERT_TRUE(Start(mode, digest));
        ASSERT_TRUE(peer.WaitFor(1, 0));
        const std::string d = peer.Discovers()[0];
        EXPECT_EQ(108u, d.size()) << "54 bytes";
        EXPECT_EQ("0003", d.substr(44, 4)) << "count";
        // Offsets in the text are twice those in the datagram: the count at byte 22 is at 44, the
        // mode element at byte 29 is at 58, and the digest at byte 38 is at 76. The mode must be a
        // single digit for this string to hold.
        EXPECT_EQ("000500010" + std::to_string(mode), d.substr(58, 10));
        EXPECT_EQ(Hex(digest, 16), d.substr(76));
        m_engine->Stop();
    }
}

// Without an address no DISCOVER leaves, and the failed attempts cost no resend: the first
// DISCOVER that arrives is the one after the address came.
void AutoconfEngineTest::ExpectNoDiscoverUntilAddressed(bool disableAdapter)
{
    Peer peer("");
    // The start succeeds without an address; only the sending has to wait.
    ASSERT_TRUE(Start());
    if (disableAdapter) {
        ASSERT_TRUE(ZX_NicChangeState(kAdapterGuid, 0));
    }
    Tick(30); // fifteen failed attempts: far more than the three resends
    EXPECT_FALSE(GetResult().done) << "still discovering";
    if (disableAdapter) {
        ASSERT_TRUE(ZX_NicChangeState(kAdapterGuid, 1));
    }
    GiveAddress();
    // Attempts come every second tick, so two ticks are enough to reach the next one.
    Tick(2);
    ASSERT_TRUE(peer.WaitFor(1, 0));
    EXPECT_EQ(1u, peer.Discovers().size());
}

// The adapter stays on here and merely has no address yet.
TEST_F(AutoconfEngineTest, NoDiscoverLeavesWhileTheAddressIsZero) { ExpectNoDiscoverUntilAddressed(false); }

TEST_F(AutoconfEngineTest, NoDiscoverLeavesWhileTheIpInformationCannotBeRead) { ExpectNoDiscoverUntilAddressed(true); }

TEST_F(AutoconfEngineTest, ReplyAfterTheLastResendThenNothingTimesOutTenSecondsLater)
{
    GiveAddress();
    Peer peer("--on 4:reply");
    ASSERT_TRUE(Start());
    // Six ticks bring the sends at 0, 2, 4 and 6 seconds, and the script answers the fourth.
    Tick(6);
    ASSERT_TRUE(peer.WaitFor(4, 0));
    // Without this wait the next ticks could still count towards the eight seconds of discovering
    // instead of the ten seconds for the configuration.
    ASSERT_TRUE(WaitForState(kAutoconfAwaitingConfig));
    Tick(9);
    EXPECT_FALSE(GetResult().done);
    Tick();
    const Result r = GetResult();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(11, r.status);
    EXPECT_EQ(4u, peer.Discovers().size()) << "no DISCOVER after the reply";
}

TEST_F(AutoconfEngineTest, ConfigurationIsConfirmedAtOnceAndHandedOutAfterThreeSeconds)
{
    GiveAddress();
    Peer peer("--on 1:reply,config --ssid KvaNewNet --passphrase \"set up 4410\"");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(peer.WaitFor(1, 1));
    EXPECT_EQ(kConfirmHex, peer.Confirms()[0]);
    // The three seconds are counted from this state, so no tick may come before it is reached.
    ASSERT_TRUE(WaitForState(kAutoconfConfirming));
    Tick(2);
    EXPECT_FALSE(GetResult().done);
    Tick();
    const Result r = GetResult();
    ASSERT_TRUE(r.done);
    EXPECT_EQ(0, r.status);
    EXPECT_STREQ("KvaNewNet", r.ssid);
    BYTE expected[40] = {};
    // The key the engine hands out must equal the one derived from the passphrase with the network
    // name as salt. 11 and 9 are the lengths of the two strings.
    ASSERT_TRUE(WpaPassphraseToPsk("set up 4410", 11, "KvaNewNet", 9, expected));
    EXPECT_EQ(0, std::memcmp(expected, r.key, 32));
    EXPECT_EQ(1u, peer.Confirms().size());

    EXPECT_TRUE(AllZero(m_engine->m_Key, sizeof m_engine->m_Key)) << "the key is kept only until handed out";
    // The received datagram carried the key too, so the receive buffer has to be wiped along with
    // it.
    EXPECT_TRUE(AllZero(m_engine->m_RecvBuf, sizeof m_engine->m_RecvBuf));
    EXPECT_FALSE(GetResult().done) << "handed out once";
}

// The page resumes the engine thread just before the start: on a loaded machine the answers can
// come before that thread has run and made its queue, and the socket tells of waiting data once.
TEST_F(AutoconfEngineTest, AnswersThatComeBeforeTheEngineThreadRunsAreTakenUpWhenItRuns)
{
    GiveAddress();
    Peer peer("--on 1:reply,config --ssid KvaNewNet --passphrase \"set up 4410\"");
    // A second engine, kept suspended, takes the place of the fixture's own, which is never
    // started in this test.
    auto* late = static_cast<CAutoconf*>(
        AfxBeginThread(RUNTIME_CLASS(CAutoconf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(nullptr, late);
    // Start runs on the test's thread, so the sockets open and the DISCOVER leaves although the
    // engine's thread has not run yet.
    ASSERT_TRUE(late->Start(autoconf::kModePushButton, kOwn, kAp, 32, nullptr));
    EXPECT_TRUE(PumpUntil([&] { return late->DatagramNewsMissed(); }, 10000, PumpTimers::Skip))
        << "the socket's news of the answers came to a thread without a queue";
    // The answers are waiting, but nothing has read them: a CONFIRM now would mean that they were
    // handled outside the engine's thread.
    EXPECT_TRUE(peer.Confirms().empty());
    late->ResumeThread();
    EXPECT_TRUE(peer.WaitFor(1, 1)) << "the answers were not taken up";
    EXPECT_TRUE(PumpUntil([&] { return late->GetState() == kAutoconfConfirming; }, 10000, PumpTimers::Skip));
    // TearDown looks after m_engine only, so this engine is stopped, ended, waited for and deleted
    // here in the same order.
    late->Stop();
    PumpUntil([&] { return ::PostThreadMessageA(late->m_nThreadID, WM_QUIT, 0, 0) != FALSE; }, 10000,
              PumpTimers::Skip);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(late->m_hThread, 10000));
    delete late;
}

TEST_F(AutoconfEngineTest, EveryRepeatedConfigurationGetsOneMoreConfirm)
{
    GiveAddress();
    Peer peer("--on 1:reply,config,config,config");
    ASSERT_TRUE(Start());
    // One CONFIRM for each of the three configurations, the repeats included: the access point may
    // have missed an earlier one.
    ASSERT_TRUE(peer.WaitFor(1, 3));
    for (const std::string& confirm : peer.Confirms()) EXPECT_EQ(kConfirmHex, confirm);
    EXPECT_EQ(kAutoconfConfirming, m_engine->GetState());
    Tick(3);
    const Result r = GetResult();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(0, r.status);
}

TEST_F(AutoconfEngineTest, StrangersOwnEchoesEarlyConfigurationsAndBrokenDatagramsChangeNothing)
{
    GiveAddress();
    // Everything before the last "config" must be without effect but the first good reply:
    // the one CONFIRM seen is the answer to the last datagram.
    Peer peer("--on 1:config,short,garbage,reply-other,reply-own,config-own,reply,reply,config-other,reply-own,config");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(peer.WaitFor(1, 1));
    ASSERT_TRUE(WaitForState(kAutoconfConfirming));
    // The first configuration comes before any reply and is dropped. The plain reply moves the
    // engine on to waiting for the configuration, and the one from another address is then dropped
    // as well, although AcceptDatagram lets it through. Only the last is confirmed.
    EXPECT_EQ(1u, peer.Confirms().size());
    Tick(3);
    const Result r = GetResult();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(0, r.status);
    // Stray datagrams are dropped without a message to the user.
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(AutoconfEngineTest, RefusalsAndMalformedConfigurationsEndWithTheirStatusAndTouchNothing)
{
    GiveAddress();
    struct Case {
        const char* label;
        const char* arguments;
        BYTE status;
    } const cases[] = {
        {"access point refuses", "--status 5", 5},
        {"name of 32 bytes", "--ssid-length 32", 9},
        {"name of 34 bytes", "--ssid-length 34", 9},
        {"empty name", "--ssid \"\"", 9},
        {"key cut off", "--truncate 80", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Peer peer(std::string("--on 1:reply,config ") + c.arguments);
        ASSERT_TRUE(Start());
        // Even a refused or malformed configuration is confirmed, and its status is handed out
        // only after the usual three seconds.
        ASSERT_TRUE(peer.WaitFor(1, 1));
        ASSERT_TRUE(WaitForState(kAutoconfConfirming));
        Tick(3);
        const Result r = GetResult();
        EXPECT_TRUE(r.done);
        EXPECT_EQ(c.status, r.status);
        // This holds for the empty name too, where ReadConfig does fill its outputs: the engine
        // passes on nothing but the status.
        EXPECT_TRUE(r.Untouched());
        // Closes the sockets, so that the next case can open the same port.
        m_engine->Stop();
    }
}

TEST_F(AutoconfEngineTest, StartRefusesBadParametersAndLeavesNothingOpen)
{
    struct Case {
        const char* label;
        int mode;
        bool macs;
        const char* message;
    } const cases[] = {
        {"mode 3", 3, true, "Parameter error, invalid mode!"},
        {"mode 2 without digest", autoconf::kModeQaFirstTime, true, "Parameter error, no digest!"},
        {"mode 6 without digest", autoconf::kModeQa, true, "Parameter error, no digest!"},
        {"no MAC", autoconf::kModePushButton, false, "Parameter error, no mac address!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownMessages().clear();
        // Only the client's own address is left out in the last case, and the digest is null in
        // all of them, which matters just for the two question and answer modes.
        EXPECT_FALSE(m_engine->Start(c.mode, c.macs ? kOwn : nullptr, kAp, 32, nullptr));
        ASSERT_EQ(1u, ShownMessages().size());
        EXPECT_EQ(c.message, ShownMessages()[0]);
        EXPECT_EQ(nullptr, m_engine->m_skRecv);
        EXPECT_EQ(nullptr, m_engine->m_skSend);
        EXPECT_EQ(0u, m_engine->m_nTimerId);
        EXPECT_FALSE(m_engine->m_bRunning);
    }
    // The port is free again.
    CAsyncSocket probe;
    // This succeeds only if no refused start left a socket bound to the port.
    EXPECT_TRUE(probe.Create(m_port.port(), SOCK_DGRAM, 0));
}

TEST_F(AutoconfEngineTest, ReceivesOnTheProtocolsPortUnlessTheVariableNamesAnother)
{
    struct Case {
        const char* value; // null: unset
        UINT port;
    } const cases[] = {
        {nullptr, 21213}, {"40123", 40123}, {"1", 1},      {"65535", 65535}, {"0", 21213},
        {"65536", 21213}, {"", 21213},      {"4x", 21213}, {"x", 21213},     {"123456789012345678", 21213},
    };
    // Numbers from 1 to 65535 are taken. Zero, 65536, an empty text, trailing letters and a number
    // too long to hold all fall back to 21213. Only the choice is checked and no socket is opened,
    // so ports in use elsewhere don't matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        ::SetEnvironmentVariableA(kAutoconfPortVariable, c.value);
        EXPECT_EQ(c.port, AutoconfListenPort());
    }
    // The loop leaves its last value in the variable; this puts the test's own port back.
    m_port.Apply();
}

TEST_F(AutoconfEngineTest, PortHeldByAnotherSocketFailsWithBothMessages)
{
    // Expects exactly two messages, the port first and then the socket error, so the list must be
    // empty before the start being checked. An assertion that fails in here leaves only the
    // lambda.
    const auto expectBothMessages = [&](UINT port) {
        ASSERT_EQ(2u, ShownMessages().size());
        EXPECT_EQ("Cannot open socket on port: " + std::to_string(port) + "\n", ShownMessages()[0]);
        EXPECT_EQ("m_skRecv->Create Error(" + std::to_string(WSAEADDRINUSE) + ")", ShownMessages()[1]);
        EXPECT_EQ(nullptr, m_engine->m_skRecv);
        EXPECT_EQ(nullptr, m_engine->m_skSend);
        EXPECT_EQ(0u, m_engine->m_nTimerId);
    };
    {
        SCOPED_TRACE("the test's own port");
        // The holder lives to the end of this block and then gives the port back.
        CAsyncSocket holder;
        ASSERT_TRUE(holder.Create(m_port.port(), SOCK_DGRAM, 0));
        EXPECT_FALSE(Start());
        expectBothMessages(m_port.port());
    }
    SCOPED_TRACE("the protocol's port, as the program has it");
    ::SetEnvironmentVariableA(kAutoconfPortVariable, nullptr);
    // Held here, or else by another process, which may let go of it between its check and
    // the start: a start is a fault only while the port is held here.
    for (int attempt = 1;; ++attempt) {
        // Starts again from an empty list, so that the check after the loop sees the messages of
        // the last attempt only.
        ShownMessages().clear();
        CAsyncSocket holder;
        // The fixture may hold the port already, and then a second bind is not tried. If neither
        // succeeds, the holder is some other process.
        const bool heldHere = m_port.HoldsProtocolPort() || holder.Create(autoconf::kPort, SOCK_DGRAM, 0);
        // A refused start is the outcome wanted, whoever holds the port.
        if (!Start()) break;
        ASSERT_FALSE(heldHere) << "started on the protocol's port while it was held";
        m_engine->Stop();
        ASSERT_LT(attempt, 100) << "the protocol's port was never held";
    }
    expectBothMessages(autoconf::kPort);
    m_port.Apply();
}

TEST_F(AutoconfEngineTest, StopWipesTheKeyAndFreesThePort)
{
    GiveAddress();
    Peer peer("--on 1:reply,config");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForState(kAutoconfConfirming));
    // Shows that there is a key to wipe; without this the check after Stop would pass on a key
    // that never arrived.
    EXPECT_FALSE(AllZero(m_engine->m_Key, sizeof m_engine->m_Key));
    m_engine->Stop();
    EXPECT_TRUE(AllZero(m_engine->m_Key, sizeof m_engine->m_Key));
    EXPECT_EQ(0u, m_engine->m_nTimerId);
    CAsyncSocket probe;
    EXPECT_TRUE(probe.Create(m_port.port(), SOCK_DGRAM, 0));
}

TEST_F(AutoconfEngineTest, TheRealCountdownTimerEndsAnUnansweredExchange)
{
    GiveAddress();
    Peer peer("");
    ASSERT_TRUE(Start());
    Result r;
    // Timers are not skipped here, so the engine's real ticks drive the countdown. The lambda must
    // keep the result it gets, because asking again after success would find nothing.
    ASSERT_TRUE(PumpUntil(
        [&] {
            r = GetResult();
            return r.done != FALSE;
        },
        20000));
    EXPECT_EQ(11, r.status);
    // The peer writes its log on its own time: the sends are over, their lines may still come.
    peer.WaitFor(4, 0);
    EXPECT_EQ(4u, peer.Discovers().size());
}
