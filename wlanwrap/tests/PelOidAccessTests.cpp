// Private OID requests through the device seam, with the simulated adapter's device object
// behind it: device path, queries, sets and their retry queue on this thread's timers.

#include "classlib/Clock.h"
#include "classlib/tests/TestSupport.h"
#include "sim/include/SimAir.h"
#include "wlanwrap/PelDevice.h"
#include "wlanwrap/PelOidAccess.h"
#include "wlanwrap/PelOidRetryQueue.h"
#include "wlanwrap/PelOsCode.h"
#include "wlanwrap/tests/SimTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Declared here by hand, so each signature has to match the exported function exactly; with C
// linkage the linker would not notice a changed parameter.
extern "C" int PelDisconnectRequest();
extern "C" int PelSetDesiredBSSIDList(const BYTE* bssid);
extern "C" int PelIsSupportAMode(int* supported);

namespace {

const char kAdapterName[] = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";

using pel_test::kSimDevice;

std::string WriteScenario(const std::string& text) { return pel_test::WriteScenario("pel_oid", text); }

// Counts places where start occurs, wherever they stand in a line, stepping over each match by its
// length. start must not be empty, or the step would be zero and the loop would not end.
int CountLines(const std::string& text, const std::string& start)
{
    int count = 0;
    for (size_t at = 0; (at = text.find(start, at)) != std::string::npos; at += start.size()) ++count;
    return count;
}

std::string SetLines() { return SimAirJournalText("Device_Set"); }

class PelOidTest : public ::testing::Test {
protected:
    void SetUp() override { Load("[Adapter]\n"); }
    void TearDown() override
    {
        // Failures are switched off first, so that sets still queued can go through while the
        // queue drains. The drain comes before the device calls are taken away, because the
        // remaining retries still need them. The OS code and clock divisor are globals and would
        // otherwise carry over into the next test.
        SimAir_FailDeviceRequests(0);
        ASSERT_TRUE(PumpUntil([] { return PelQueuedSetCount() == 0; }));
        PelSetDeviceCalls(nullptr);
        g_nPelOsCode = 0;
        kva::SetClockDivisor(1);
    }
    // Also called from within a test to change adapters. The journal is cleared last, so a test
    // sees only the requests it makes itself. A failed ASSERT in here leaves only this helper, not
    // the calling test.
    void Load(const std::string& scenario)
    {
        ASSERT_TRUE(SimAir_LoadScenario(WriteScenario(scenario).c_str()));
        PelSetDeviceCalls(&kSimDevice);
        PelDeviceName(kAdapterName, "second");
        kva::SetClockDivisor(25);
        SimAir_ClearJournal();
    }
    // The retries run on timers of this thread, so the queue moves only while messages are pumped.
    // A plain wait would leave the count unchanged.
    static bool QueueEmpties()
    {
        return PumpUntil([] { return PelQueuedSetCount() == 0; });
    }
};

TEST_F(PelOidTest, WithoutADeviceNameEveryRequestFailsAndNothingIsQueued)
{
    // Clears the name that SetUp put in place; from here on PelDevicePath() is the empty string.
    EXPECT_STREQ("", PelDeviceName(nullptr, nullptr));
    DWORD buffer = 0xCCCCCCCC, returned = 0xCCCCCCCC;
    EXPECT_EQ(0, OidQueryInformation(0x0D010326, PelDevicePath(), &buffer, sizeof buffer, &returned));
    // Three tries are allowed, yet nothing is queued: a missing device name is a final failure,
    // unlike a device that refuses the request.
    EXPECT_EQ(0, OidSetInformation(0x0E010101, PelDevicePath(), &buffer, sizeof buffer, &returned, 3));
    EXPECT_EQ(0, PelDisconnectRequest());
    BYTE bssid[6] = {0, 0x24, 1, 0xAA, 0x30, 3};
    EXPECT_EQ(0, PelSetDesiredBSSIDList(bssid));
    int supported = 0xCC;
    // The result is an error code here, and the output is still written: 0xCC becomes 0, so a
    // caller that ignores the result reads no support.
    EXPECT_EQ(50, PelIsSupportAMode(&supported));
    EXPECT_EQ(0, supported);
    EXPECT_EQ(0, PelQueuedSetCount());
    EXPECT_EQ("", SetLines());
}

TEST_F(PelOidTest, AdapterNamesThatDoNotFitOrLeaveTheDeviceFolderAreRefused)
{
    // Four characters of prefix and 252 of name make 256, which leaves no room for the terminating
    // null. The next two names hold a backslash or a slash and would reach outside the device
    // folder.
    const struct {
        std::string name;
        const char* path;
    } cases[] = {
        {kAdapterName, "\\\\.\\{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}"},
        {std::string(252, 'x'), ""}, // "\\.\" and the name must fit the 256-byte path
        {"..\\C:\\Windows", ""},
        {"pipe/other", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // A valid name goes in before each case, so an empty path afterwards shows that a refused
        // name clears the earlier one instead of leaving it in force.
        PelDeviceName(kAdapterName, nullptr);
        EXPECT_STREQ(c.path, PelDeviceName(c.name.c_str(), "second")) << c.name;
        EXPECT_STREQ(c.path, PelDevicePath()) << c.name;
    }
    // A refused name leaves requests failing as without a name.
    DWORD data = 1, returned = 0;
    EXPECT_EQ(0, OidSetInformation(0x0E010101, PelDevicePath(), &data, sizeof data, &returned, 3));
    EXPECT_EQ(0, PelQueuedSetCount());
}

TEST_F(PelOidTest, AFailingSetIsTriedThreeTimesThenDropped)
{
    // Far more failures than tries, so it is the try count that ends the attempts and not a
    // success.
    SimAir_FailDeviceRequests(100);
    BYTE data[4] = {1, 2, 3, 4};
    DWORD returned = 0xCCCCCCCC;
    // The first attempt is made inside the call and counts as one of the three, which leaves two
    // for the timer. The call returns 0 although the set is now queued. In the journal the request
    // code 0x0E010101 appears as 0xFF810101.
    EXPECT_EQ(0, OidSetInformation(0x0E010101, PelDevicePath(), data, sizeof data, &returned, 3));
    EXPECT_EQ(1, CountLines(SetLines(), "Device_Set(0xFF810101, {01 02 03 04}, 4)"));
    EXPECT_EQ(1, PelQueuedSetCount());
    data[0] = 9; // the queue holds its own copy
    ASSERT_TRUE(QueueEmpties());
    EXPECT_EQ(3, CountLines(SetLines(), "Device_Set(0xFF810101, {01 02 03 04}, 4)"));
    // Its timer is gone too: no further attempt comes.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(3, CountLines(SetLines(), "Device_Set("));
}

TEST_F(PelOidTest, ASetWithOneTryOrThatWorksIsNotQueued)
{
    DWORD data = 7, returned = 0;
    // The single failure is used up by the one-try set below, so the second set reaches a working
    // device and succeeds at once.
    SimAir_FailDeviceRequests(1);
    EXPECT_EQ(0, OidSetInformation(0x0E010101, PelDevicePath(), &data, sizeof data, &returned, 1));
    EXPECT_EQ(0, PelQueuedSetCount());
    EXPECT_NE(0, OidSetInformation(0x0E010101, PelDevicePath(), &data, sizeof data, &returned, 3));
    EXPECT_EQ(sizeof data, returned);
    EXPECT_EQ(0, PelQueuedSetCount());
}

TEST_F(PelOidTest, AFailedDisconnectRequestIsQueuedWithoutData)
{
    // One failure only: the direct attempt takes it, the first retry succeeds and the entry leaves
    // the queue. That gives exactly two journal lines, both with empty data and length 0.
    SimAir_FailDeviceRequests(1);
    EXPECT_EQ(0, PelDisconnectRequest());
    EXPECT_EQ(1, PelQueuedSetCount());
    ASSERT_TRUE(QueueEmpties());
    EXPECT_EQ("Device_Set(0xFF81018E, {}, 0)\nDevice_Set(0xFF81018E, {}, 0)\n", SetLines());
}

TEST_F(PelOidTest, EachTickServesItsOwnEntry)
{
    SimAir_FailDeviceRequests(100);
    // Different codes and different try counts, 3 and 2, tell the entries apart. If a tick served
    // the other entry, the counts per code would no longer come out as 3 and 2.
    DWORD a = 0xA, b = 0xB, returned = 0;
    EXPECT_EQ(0, OidSetInformation(0x0E01000A, PelDevicePath(), &a, sizeof a, &returned, 3));
    EXPECT_EQ(0, OidSetInformation(0x0E01000B, PelDevicePath(), &b, sizeof b, &returned, 2));
    EXPECT_EQ(2, PelQueuedSetCount());
    ASSERT_TRUE(QueueEmpties());
    const std::string lines = SetLines();
    EXPECT_EQ(3, CountLines(lines, "Device_Set(0xFF81000A,"));
    EXPECT_EQ(2, CountLines(lines, "Device_Set(0xFF81000B,"));
}

TEST_F(PelOidTest, ADeviceGoneAtARetryDropsTheWholeQueue)
{
    SimAir_FailDeviceRequests(100);
    DWORD a = 0xA, returned = 0;
    EXPECT_EQ(0, OidSetInformation(0x0E01000A, PelDevicePath(), &a, sizeof a, &returned, 3));
    EXPECT_EQ(0, PelDisconnectRequest());
    ASSERT_EQ(2, PelQueuedSetCount());
    // Both sets have made their direct attempt by now. The next retry finds no device and empties
    // the queue, so the journal stays at two lines rather than growing towards three for the first
    // set.
    ASSERT_TRUE(SimAir_FireEvent("unplug"));
    ASSERT_TRUE(QueueEmpties());
    EXPECT_EQ(2, CountLines(SetLines(), "Device_Set("));
    // The condition is never met, so this pumps for the whole time and gives any timer left behind
    // the chance to show itself.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(2, CountLines(SetLines(), "Device_Set("));
}

// A driver that writes into the data of a set, as 64-bit XP's do.
BOOL ScribblingControl(HANDLE, DWORD, void*, DWORD, void* out, DWORD outLength, DWORD* returned)
{
    // The output buffer of a set can be the caller's own data, so this overwrites the bytes that
    // were sent.
    std::memset(out, 0xEE, outLength);
    *returned = outLength;
    return TRUE;
}
// A non-null value that passes for an open device. It is only handed back to the two functions
// beside it, which ignore it, so no real handle is involved.
HANDLE AnyOpen(const char*) { return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x44)); }
void AnyClose(HANDLE) {}

TEST_F(PelOidTest, OnXp64ASetLeavesTheCallersDataAlone)
{
    const PelDeviceCalls scribbler = {AnyOpen, ScribblingControl, AnyClose};
    PelSetDeviceCalls(&scribbler);
    // Codes 8 and 10 are the ones the version table below gives for NT 5.1 and for NT 5.2 with
    // product type 1. With 10 the driver scribbles on something other than the caller's buffer and
    // data[0] stays 1; with 8 it becomes 0xEE.
    for (int code : {8, 10}) {
        g_nPelOsCode = code;
        BYTE data[4] = {1, 2, 3, 4};
        DWORD returned = 0;
        EXPECT_NE(0, OidSetInformation(0x0E010101, PelDevicePath(), data, sizeof data, &returned, 3));
        EXPECT_EQ(code == 10 ? 1 : 0xEE, data[0]) << code;
    }
}

TEST_F(PelOidTest, DesiredBssidListIsOneEntryBlock)
{
    // The six address bytes sit at offset 12 of the block, after the leading fields, and two zero
    // bytes follow them: 12 + 6 + 2 = 20, the length passed with the set.
    const BYTE bssid[6] = {0x00, 0x24, 0x01, 0xAA, 0x30, 0x03};
    EXPECT_NE(0, PelSetDesiredBSSIDList(bssid));
    EXPECT_EQ("Device_Set(0xFF81017E, {80 01 14 00 01 00 00 00 01 00 00 00 00 24 01 AA 30 03 00 00}, 20)\n",
              SetLines());
}

TEST_F(PelOidTest, ModeASupportComesFromTheAdaptersPhyTypes)
{
    const struct {
        const char* modes;
        int supported;
    } cases[] = {{"b,g,n", 0}, {"a,b,g", 1}, {"n5", 0}};
    for (const auto& c : cases) {
        // Loads a whole new adapter per case and clears the journal, so exactly one query is
        // expected each time. The case n5 shows that 802.11n on its own does not count as mode a.
        Load(std::string("[Adapter]\nWirelessModes = ") + c.modes + "\n");
        int supported = 0xCC;
        EXPECT_EQ(0, PelIsSupportAMode(&supported)) << c.modes;
        EXPECT_EQ(c.supported, supported) << c.modes;
        EXPECT_EQ("Device_Query(0x0D010326, 264)\n", SimAirJournalText("Device_Query"));
        SimAir_ClearJournal();
    }
}

// A driver answer of a count and values, with `returned` bytes reported.
DWORD g_answer[66];
DWORD g_answerReturned;
// Copies no more than the smaller of the two buffers, but reports whatever length the test chose.
// The reported length can therefore be shorter than what was really written.
BOOL AnswerControl(HANDLE, DWORD, void*, DWORD, void* out, DWORD outLength, DWORD* returned)
{
    std::memcpy(out, g_answer, outLength < sizeof g_answer ? outLength : sizeof g_answer);
    *returned = g_answerReturned;
    return TRUE;
}

TEST_F(PelOidTest, ModeASupportReadsOnlyCountedAndReturnedValues)
{
    const PelDeviceCalls answering = {AnyOpen, AnswerControl, AnyClose};
    PelSetDeviceCalls(&answering);
    // Value i lies at byte 4 * (1 + i). With 12 bytes returned only values 0 and 1 count, so index
    // 3 at byte 16 is ignored. Index 63 at byte 256 is read. Index 64 at byte 260 is within the
    // 264 returned, so only the cut to 64 values keeps it out.
    const struct {
        DWORD count;
        int fourAt; // index of the value 4 among the values
        DWORD returned;
        int supported;
    } cases[] = {
        {2, 1, 12, 1}, // values 1, 4
        {1, 1, 12, 0}, // the 4 lies past the count
        {5, 3, 12, 0}, // counted, but past the bytes returned
        {900, 63, 264, 1}, // a count past 64 is cut to 64
        {900, 64, 264, 0},
    };
    for (const auto& c : cases) {
        // Zeroed for each case, so that a 4 from the case before cannot be found again.
        std::memset(g_answer, 0, sizeof g_answer);
        g_answer[0] = c.count;
        g_answer[1] = 1;
        if (c.fourAt >= 0 && c.fourAt < 65) g_answer[1 + c.fourAt] = 4;
        g_answerReturned = c.returned;
        int supported = 0xCC;
        EXPECT_EQ(0, PelIsSupportAMode(&supported)) << c.count << " " << c.fourAt;
        EXPECT_EQ(c.supported, supported) << c.count << " " << c.fourAt;
    }
}

TEST(PelOsCode, VersionsGiveTheirCodes)
{
    // The build separates codes 3 and 4 (4.10 with 1998 or 2222). The product type, 1 for a
    // workstation and 3 for a server, separates 10 from 9 on NT 5.2 and 12 from 13 on NT 10.
    // Version 4.50 and platform 3 match nothing and give the fallback 99 passed in below.
    const struct {
        DWORD platform, major, minor, build;
        bool extended;
        BYTE product;
        int code;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950, false, 0, 2},   {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 2222, false, 0, 4},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1998, false, 0, 3}, {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000, false, 0, 5},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 50, 0, false, 0, 99},   {VER_PLATFORM_WIN32_NT, 4, 0, 1381, true, 1, 6},
        {VER_PLATFORM_WIN32_NT, 5, 0, 2195, true, 1, 7},        {VER_PLATFORM_WIN32_NT, 5, 1, 2600, true, 1, 8},
        {VER_PLATFORM_WIN32_NT, 5, 2, 3790, true, 3, 9},        {VER_PLATFORM_WIN32_NT, 5, 2, 3790, true, 1, 10},
        {VER_PLATFORM_WIN32_NT, 6, 1, 7601, true, 1, 11},       {VER_PLATFORM_WIN32_NT, 10, 0, 19045, true, 1, 12},
        {VER_PLATFORM_WIN32_NT, 10, 0, 20348, true, 3, 13},     {3, 1, 0, 0, false, 0, 99},
    };
    for (const auto& c : cases) {
        PelVersionFacts facts;
        facts.platform = c.platform;
        facts.major = c.major;
        facts.minor = c.minor;
        facts.build = c.build;
        facts.extended = c.extended;
        facts.productType = c.product;
        EXPECT_EQ(c.code, PelOsCodeFor(facts, 99)) << c.platform << " " << c.major << "." << c.minor;
    }
    // Under Wine (NT 6.x) the running system gives 11.
    g_nPelOsCode = 0;
    DetectOSCode();
    EXPECT_EQ(11, g_nPelOsCode);
    // This test has no fixture to restore the global, so it does so itself; a code left at 11
    // would stay in force for later tests.
    g_nPelOsCode = 0;
}

} // namespace
