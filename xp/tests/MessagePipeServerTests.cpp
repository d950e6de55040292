/*
 * Runs the server on its own thread and checks it from outside: a test fills the source, the
 * profile store or the simulator, starts the server, and compares what the client process prints
 * with the expected reply text. TestSource is shared by the test and the server thread, so its
 * event queue sits behind a mutex, and a clear swaps in the events meant for the client that has
 * just connected. Some tests open the pipe in-process instead, to break off, stay idle or take the
 * name first. The last test drives the worker thread class by itself, with a serve step that
 * blocks on an event.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "base/XpClientSwitches.h"
#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "classlib/Clock.h"
#include "sim/include/SimAir.h"
#include "station/ProfileStore.h"
#include "station/tests/LinkThreadWaits.h"
#include "xp/LivePipeSource.h"
#include "xp/MessageLinkThread.h"
#include "xp/PipeSecurity.h"
#include "xp/tests/PipeClientRun.h"
#include "xp/tests/XpTestSupport.h"

// The message pipe server on the simulated adapter, asked by the separate client program
// zxpipe.exe (which shares no code with the server).
namespace {

using pipetest::ClientRun;
using pipetest::RunClient;
using pipetest::kGuardMs;
// Adds the closing NUL as 00: Hex("abc") is 61626300, so the reply lengths below count one byte
// more than the text.
const auto Hex = pipetest::TextHex;


// The live source with the frame's part kept by the test.
class TestSource : public LivePipeSource {
public:
    std::mutex lock;
    std::deque<uint32_t> events;
    bool authenticated = false;
    std::string driverText;
    std::atomic<int> clears{0};
    // Events that arrive once the next client has connected (queued right after the clear).
    std::deque<uint32_t> arriveAfterConnect;

    bool Authenticated() override { return authenticated; }
    uint32_t PopDriverEvent() override
    {
        std::lock_guard<std::mutex> hold(lock);
        if (events.empty()) return kNoDriverEvent;
        const uint32_t event = events.front();
        events.pop_front();
        return event;
    }
    void ClearDriverEvents() override
    {
        std::lock_guard<std::mutex> hold(lock);
        // The queue is replaced, not added to: with 8 queued and {13, 21} set to arrive, the
        // client finds 13, then 21. Emptying arriveAfterConnect afterwards keeps the same events
        // from a second client.
        events = arriveAfterConnect;
        arriveAfterConnect.clear();
        ++clears;
    }
    void Queue(uint32_t event)
    {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back(event);
    }
    void DriverText(char* out, size_t size) override { std::strncpy(out, driverText.c_str(), size); }
};

class MessagePipeServer : public xptest::XpTest {
protected:
    // The server thread ends first, since it may still be using the switch and the SID query that
    // are reset after it. The check is for tests that stopped the server themselves.
    void TearDown() override
    {
        if (m_server.IsRunning()) {
            EXPECT_TRUE(m_server.Stop(kGuardMs));
        }
        g_bDisableSso = FALSE;
        SetPipeClientSidQuery(nullptr);
        xptest::XpTest::TearDown();
    }
    // Returns without waiting for the pipe to exist, so a test that opens it in-process has to
    // wait for it first. A failed ASSERT leaves just this helper; the calling test goes on.
    void StartServer()
    {
        ASSERT_TRUE(m_server.Start(this));
        ASSERT_TRUE(m_server.Resume());
    }
    void StoreDefault(ProfileRecord record)
    {
        record.dwFlags |= ProfileFlags::Default;
        ASSERT_TRUE(EnsureProfileKeys());
        ASSERT_TRUE(WriteProfile(&record, 1));
    }

    TestSource m_source;
    MessageLinkThread m_server{m_source};
};

TEST_F(MessagePipeServer, DriverEventsReachTheClientWithTheirTexts)
{
    StartServer();
    ClientRun run = RunClient("6");
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_EQ("code=6 length=4 body=FFFFFFFF\n", run.output);

    m_source.driverText = "abc";
    char text[32] = {};
    m_source.AddressText(text, 20);
    const std::string address = text;
    ASSERT_FALSE(address.empty());
    m_source.Queue(8); // before the client: a new client does not see it
    m_source.arriveAfterConnect = {13, 21};
    run = RunClient("6 6 6");
    // Each length is 4 bytes of event number plus the text and its NUL: "abc" gives 4 + 3 + 1 = 8,
    // and an address of 12 characters would give 17. The number is little-endian, so 13 shows as
    // 0D000000. The third request finds the queue empty.
    EXPECT_EQ("code=6 length=" + std::to_string(4 + address.size() + 1) + " body=0D000000" + Hex(address) +
                  "\ncode=6 length=8 body=15000000" + Hex("abc") + "\ncode=6 length=4 body=FFFFFFFF\n",
              run.output);
}

// Five messages to refuse, then two good ones in the same run: the unknown code 42, three bytes of
// a header, a length field of 505 (F9010000), a length of 4 with no body behind it, and an
// overlong message. Event 8 must still be there afterwards, as a refused message takes nothing
// from the queue.
TEST_F(MessagePipeServer, AnUnknownOrMalformedRequestGetsCodeZeroAndTheConnectionStays)
{
    StartServer();
    m_source.arriveAfterConnect = {8};
    // 8 header bytes and 592 more, at two hex digits each, make 600 bytes, past the 512 of the
    // largest message.
    const std::string overlong = "0100000000000000" + std::string(2 * 592, 'A');
    const ClientRun run = RunClient("--raw 2A00000000000000 010203 01000000F9010000 0100000004000000 " + overlong +
                                    " 0600000000000000 0100000000000000");
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_EQ("code=0 length=0 body=\n"
              "code=0 length=0 body=\n"
              "code=0 length=0 body=\n"
              "code=0 length=0 body=\n"
              "code=0 length=0 body=\n"
              "code=6 length=4 body=08000000\n"
              "code=1 length=1 body=01\n",
              run.output);
}

// The server is already running when the profiles are stored and is not restarted between the
// runs, so its replies must follow the store as it is at the time of the request.
TEST_F(MessagePipeServer, ProfileRepliesFollowTheStoredDefaultProfile)
{
    StartServer();
    EXPECT_EQ("code=8 length=0 body=\ncode=11 length=0 body=\ncode=5 length=4 body=00000000\n",
              RunClient("8 11 5").output);

    StoreDefault(linktest::PskRecord("KvaHome", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", kProfileChannelAuto));
    // A default profile without 802.1X answers request 8 with a lone NUL (length 1), unlike the
    // empty body given when there is no default at all.
    EXPECT_EQ("code=8 length=1 body=00\ncode=5 length=4 body=02000000\n", RunClient("8 5").output);
    EXPECT_EQ("code=11 length=8 body=" + Hex("KvaHome") + " text=KvaHome\n", RunClient("11").output);

    ProfileRecord peap = linktest::Record("Office", "KvaCorp", true, kProfileChannelAuto);
    peap.dwFlags |= ProfileFlags::Privacy | ProfileFlags::Ieee8021x;
    linktest::SetField(peap, ProfileFlags::EapTypeMask, ProfileFlags::EapTypeShift, ProfileEapType::Peap);
    linktest::SetField(peap, ProfileFlags::Ieee8021xModeMask, ProfileFlags::Ieee8021xModeShift,
                       ProfileIeee8021xMode::WpaCckm);
    StoreDefault(peap);
    EXPECT_EQ("code=8 length=9 body=" + Hex("EAP-PEAP") + " text=EAP-PEAP\ncode=5 length=4 body=05000000\n",
              RunClient("8 5").output);

    EXPECT_EQ("code=4 length=1 body=01\n", RunClient("4").output);
    g_bDisableSso = TRUE;
    EXPECT_EQ("code=4 length=1 body=00\n", RunClient("4").output);
}

// Old comes first but is marked as removed, so Next is the one to report. Its 18 characters and
// the NUL make length 19.
TEST_F(MessagePipeServer, TheAdapterDescriptionIsTheFirstPresentAdaptersOne)
{
    TestFolder scenario;
    scenario.write("Scenario.ini", "[OtherAdapter:Old]\nDescription = KVA Old Adapter\n"
                                   "Guid = {11111111-2222-3333-4444-555555555555}\nRemoved = 1\n"
                                   "[OtherAdapter:Next]\nDescription = KVA Second Adapter\n"
                                   "Guid = {11111111-2222-3333-4444-666666666666}\n[Adapter]\n");
    ASSERT_TRUE(SimAir_LoadScenario(scenario.file("Scenario.ini").c_str()));
    StartServer();
    EXPECT_EQ("code=12 length=19 body=" + Hex("KVA Second Adapter") + " text=KVA Second Adapter\n",
              RunClient("12").output);
}

TEST_F(MessagePipeServer, LinkAndDropRequestsActOnlyForTheProgramsOwnUser)
{
    StartServer();
    StoreDefault(linktest::PskRecord("KvaHome", "KvaHome", ProfileAuthMode::Wpa2Psk, ProfileCipher::Aes, "correct horse battery", kProfileChannelAuto));
    kva::SetClockDivisor(100); // the link's settling waits
    SimAir_ClearJournal();
    EXPECT_EQ("code=7 length=0 body=\n", RunClient("7").output);
    // The reply is written only once the default link has been handed to the link thread
    // (the link buffer holds the default profile); the link then goes on on that thread.
    EXPECT_STREQ("KvaHome", ReadLinkBuffer().szProfileName);
    EXPECT_TRUE(linktest::WaitUntil([] { return linktest::CountCalls("ZX_SetSSID(\"KvaHome\")") > 0; }))
        << linktest::JournalText();
    // The link thread has to end before the journal is cleared, or its late calls could land among
    // those counted for request 10.
    ASSERT_TRUE(linktest::LinkThreadStops());

    SimAir_ClearJournal();
    EXPECT_EQ("code=10 length=0 body=\n", RunClient("10").output);
    EXPECT_EQ(1, linktest::CountCalls("ZX_Disassociate"));

    SetPipeClientSidQuery([](HANDLE, std::vector<BYTE>* sid) {
        // Another user: the well-known Guests alias.
        const BYTE guests[] = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x22, 2, 0, 0};
        sid->assign(guests, guests + sizeof guests);
        return true;
    });
    SimAir_ClearJournal();
    // The two link changes get code 0 while request 1 in the same run is still answered: a refusal
    // does not cost the client its connection.
    EXPECT_EQ("code=0 length=0 body=\ncode=0 length=0 body=\ncode=1 length=1 body=01\n", RunClient("7 10 1").output);
    EXPECT_EQ(0, linktest::CountCalls("ZX_Disassociate"));
    EXPECT_EQ("", linktest::JournalText("ZX_SetSSID"));
}

TEST_F(MessagePipeServer, ThePipeAdmitsOnlyTheProgramsUserAndNeverTheNetwork)
{
    StartServer();
    const ClientRun run = RunClient("--dacl");
    ASSERT_EQ(0u, run.exitCode) << run.output;
    const size_t self = run.output.find("self ");
    ASSERT_NE(std::string::npos, self) << run.output;
    // The client prints its own SID on a line that starts with "self ", which the 5 skips: for
    // "self S-1-5-21-7" at position 0 the newline is at 15, and 15 - 0 - 5 = 10 characters remain.
    const std::string user = run.output.substr(self + 5, run.output.find('\n', self) - self - 5);
    // S-1-5-2 is the well-known SID of network logons. The blank after it matters: without it a
    // user's SID such as S-1-5-21-7 would match as well.
    EXPECT_NE(std::string::npos, run.output.find("deny S-1-5-2 ")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("allow " + user + " ")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("S-1-1-0")) << "Everyone" << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("S-1-5-7")) << "Anonymous" << run.output;
    size_t allows = 0;
    for (size_t at = run.output.find("allow "); at != std::string::npos; at = run.output.find("allow ", at + 1)) ++allows;
    EXPECT_EQ(1u, allows) << run.output;
}

TEST_F(MessagePipeServer, APipeMadeFirstByAnotherProgramLeavesNoServer)
{
    // The first creator fixes the instance limit. With 1 the name is full, but with 4 or unlimited
    // a second creator could normally add an instance of its own, so the server has to insist on
    // being the first.
    for (DWORD instances : {DWORD{1}, DWORD{4}, DWORD{PIPE_UNLIMITED_INSTANCES}}) {
        CHandle squatter(
            CreateNamedPipeA(kMessagePipeName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE, instances, 512, 512, 0, nullptr));
        ASSERT_TRUE(squatter.IsValid());
        const int clears = m_source.clears;
        StartServer();
        ASSERT_TRUE(linktest::WaitUntil([this] { return !m_server.IsRunning(); })) << instances;
        EXPECT_EQ(clears, m_source.clears) << "it never waited for a client; " << instances;
    }
}

TEST_F(MessagePipeServer, RandomMessagesLeaveTheServerAnswering)
{
    StartServer();
    const ClientRun run = RunClient("--burst 4410 300");
    EXPECT_EQ(0u, run.exitCode) << run.output;
    EXPECT_EQ("code=1 length=1 body=01\n", run.output);
}

// Opens the server's pipe as a client. While the one instance is still busy with the client
// before, waits for it to be free (up to `boundMs`); a pipe that is not there at all fails at
// once: the server's name must never lapse between clients.
HANDLE ConnectToServer(DWORD boundMs, DWORD flags, DWORD* error)
{
    const ULONGLONG end = GetTickCount64() + boundMs;
    for (;;) {
        HANDLE pipe =
            CreateFileA(kMessagePipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr);
        *error = GetLastError();
        if (pipe != INVALID_HANDLE_VALUE) return pipe;
        // Read once, so that the wait below uses the value just compared: end - now is then at
        // least 1 and cannot wrap. A wait of 0 would mean the pipe's default time-out.
        const ULONGLONG now = GetTickCount64();
        if (*error != ERROR_PIPE_BUSY || now >= end) return INVALID_HANDLE_VALUE;
        WaitNamedPipeA(kMessagePipeName, static_cast<DWORD>(end - now));
    }
}

TEST_F(MessagePipeServer, FiftyClientsThatBreakOffLeaveThePipeServingTheNext)
{
    StartServer();
    // Asks for the pipe without opening it, as an open would already be a client. A missing name
    // fails with ERROR_FILE_NOT_FOUND; with another error the name exists but no instance came
    // free.
    ASSERT_TRUE(linktest::WaitUntil([] {
        return WaitNamedPipeA(kMessagePipeName, 0) || GetLastError() != ERROR_FILE_NOT_FOUND;
    })) << "the server made no pipe";
    for (int i = 0; i < 50; ++i) {
        DWORD error = 0;
        CHandle client(ConnectToServer(kGuardMs, 0, &error));
        ASSERT_TRUE(client.IsValid()) << "client " << i << ", error " << error;
        const BYTE half[4] = {1, 0, 0, 0}; // half of a request header
        DWORD written = 0;
        WriteFile(client, half, sizeof half, &written, nullptr);
    } // each closes at once, without reading

    // A well-behaved client is served within a second (each wait below is bounded by what is
    // left of it).
    const DWORD kServedWithinMs = 1000;
    const ULONGLONG end = GetTickCount64() + kServedWithinMs;
    auto left = [end] { return static_cast<DWORD>(end > GetTickCount64() ? end - GetTickCount64() : 0); };
    DWORD error = 0;
    // Overlapped, because a plain ReadFile would block for as long as the server stays silent, and
    // the one-second limit could not be kept.
    CHandle client(ConnectToServer(kServedWithinMs, FILE_FLAG_OVERLAPPED, &error));
    ASSERT_TRUE(client.IsValid()) << "error " << error;
    DWORD mode = PIPE_READMODE_MESSAGE;
    ASSERT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
    CEvent done(EventReset::Manual, EventState::Unset);
    OVERLAPPED overlapped = {};
    overlapped.hEvent = done;
    const BYTE request[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    DWORD count = 0;
    if (!WriteFile(client, request, sizeof request, nullptr, &overlapped)) {
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    }
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done, left()));
    ASSERT_TRUE(GetOverlappedResult(client, &overlapped, &count, FALSE));
    BYTE reply[kPipeMessageMax] = {0xCC, 0xCC};
    done.ResetEvent();
    overlapped = {};
    overlapped.hEvent = done;
    if (!ReadFile(client, reply, sizeof reply, nullptr, &overlapped)) {
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    }
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done, left())) << "not served within a second";
    ASSERT_TRUE(GetOverlappedResult(client, &overlapped, &count, FALSE));
    EXPECT_EQ("code=1 length=1 body=01", pipetest::ReplyText(reply, count));
    EXPECT_TRUE(m_server.IsRunning());
}

TEST_F(MessagePipeServer, StopEndsAServerWaitingForAClientOrForARequest)
{
    StartServer();
    EXPECT_TRUE(m_server.Stop(kGuardMs)) << "waiting for a client";
    EXPECT_FALSE(m_server.IsRunning());

    StartServer();
    // A client that connects and stays idle.
    HANDLE raw = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(linktest::WaitUntil([&] {
        raw = CreateFileA(kMessagePipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        return raw != INVALID_HANDLE_VALUE;
    }));
    CHandle client(raw);
    EXPECT_TRUE(m_server.Stop(kGuardMs)) << "waiting for a request";
    EXPECT_FALSE(m_server.IsRunning());
}

// A worker whose serve step blocks until the test lets it go.
class GateWorker : public IWorkerThread {
public:
    // Manual reset, so that one SetEvent lets later serve steps through too, until ResetEvent
    // closes the gate again.
    CEvent gate{EventReset::Manual, EventState::Unset};
    std::atomic<int> serves{0};
    // Opens the gate before stopping, as the thread could otherwise sit in OnServe. Both belong
    // here and not in the base class: OnServe uses gate and serves, which are gone once this
    // destructor is over.
    ~GateWorker() override
    {
        gate.SetEvent();
        StopBeforeDestruction(kGuardMs);
    }

protected:
    BOOL OnServe() override
    {
        ++serves;
        WaitForSingleObject(gate, kGuardMs);
        return TRUE;
    }
};

TEST(WorkerThread, StartsOnceRunsOnlyWhenResumedAndStopsWhenItCan)
{
    GateWorker worker;
    EXPECT_FALSE(worker.Resume()) << "no thread yet";
    EXPECT_FALSE(worker.Stop(10)) << "no thread yet";
    int first = 1, second = 2;
    ASSERT_TRUE(worker.Start(&first));
    EXPECT_FALSE(worker.Start(&second)) << "a thread exists";
    EXPECT_EQ(&second, worker.Owner()) << "only the owner changed";
    Sleep(50);
    EXPECT_EQ(0, worker.serves.load()) << "created suspended";
    ASSERT_TRUE(worker.Resume());
    ASSERT_TRUE(linktest::WaitUntil([&] { return worker.serves.load() > 0; }));
    // A Stop that runs out of time returns FALSE and leaves the thread running; once the gate is
    // open, a second Stop ends it.
    EXPECT_FALSE(worker.Stop(50)) << "the serve step never reaches a stop point";
    EXPECT_TRUE(worker.IsRunning());
    worker.gate.SetEvent();
    EXPECT_TRUE(worker.Stop(kGuardMs));
    EXPECT_FALSE(worker.IsRunning());

    // Once ended it can be started again.
    worker.gate.ResetEvent();
    // The count carries on from the first run, so the new thread shows itself by passing this
    // value, not by passing 0.
    const int before = worker.serves.load();
    ASSERT_TRUE(worker.Start(&first));
    ASSERT_TRUE(worker.Resume());
    ASSERT_TRUE(linktest::WaitUntil([&] { return worker.serves.load() > before; }));
    worker.gate.SetEvent();
    EXPECT_TRUE(worker.Stop(kGuardMs));
}

} // namespace
