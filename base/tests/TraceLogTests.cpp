/*
 * Checks the trace log by comparing the file on disk with the exact text expected. The log's state
 * is global, so the fixture resets it around each test and puts a fixed clock in place, which
 * makes the header and the time before each line predictable. Each test has its own temporary
 * folder, opens the log there or leaves it closed, writes through the DbgLog calls and reads the
 * file back.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "base/TraceLog.h"

namespace {

// The log is a Windows text file: each "\n" of a line format is "\r\n" on disk.
std::string OnDisk(std::string text)
{
    // The search resumes two places on, past the inserted "\r" and the "\n" it pushed along;
    // otherwise it would find the same "\n" for ever. In "a\nb" the "\n" moves from 1 to 2 and the
    // search goes on at 3.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    return text;
}

void FixedTime(SYSTEMTIME* now)
{
    *now = SYSTEMTIME{};
    now->wYear = 2026;
    now->wMonth = 3;
    now->wDay = 7;
    now->wHour = 9;
    now->wMinute = 5;
    now->wSecond = 4;
}

class TraceLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbgLogReset();
        SetTraceClock(FixedTime);
    }
    void TearDown() override
    {
        // Runs before the `folder` member is destroyed, so the log is reset while its folder still
        // exists.
        DbgLogReset();
        SetTraceClock(nullptr);
    }
    std::string Header() const
    {
        return "============== 03 Month 07 Day (09:05:04) Log FileName=" + folder.file("ZxWlan.LOG") +
               " ==============";
    }
    TestFolder folder;
};

TEST_F(TraceLog, LinesFollowTheirFormatsByteForByte)
{
    ASSERT_EQ(1, DbgLogOpenIn(folder.path().c_str()));
    EXPECT_EQ(1, DbgLogText("Start"));
    EXPECT_EQ(1, DbgLogValue("Adapter", "{GUID}"));
    EXPECT_EQ(1, DbgLogNumber("Attempts", -3));
    EXPECT_EQ(1, DbgLogKeyValue("Reg", "ReStart", "3"));
    EXPECT_EQ(1, DbgLogKeyNumber("Reg", "Mode", 2));
    // The header has no line end: the first line continues on it.
    EXPECT_EQ(OnDisk(Header() + "(09:05:04) <<<*** Start ***>>>\n"
                                "(09:05:04) Adapter = {GUID}\n"
                                "(09:05:04) Attempts = -3\n"
                                "(09:05:04) Reg -> ReStart= 3\n"
                                "(09:05:04) Reg -> Mode= 2\n"),
              folder.read("ZxWlan.LOG"));
}

TEST_F(TraceLog, ALineWrittenWhileATestReadsTheLogIsKept)
{
    ASSERT_EQ(1, DbgLogOpenIn(folder.path().c_str()));
    {
        // A test's read in progress, opened as TestFolder::read opens it.
        CHandle reading(CreateFileA(folder.file("ZxWlan.LOG").c_str(), GENERIC_READ, TestFolder::kReadSharing, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(reading.IsValid());
        // `reading` is still open here, so the log has to write to a file that another handle
        // holds.
        EXPECT_EQ(1, DbgLogText("During the read"));
    }
    EXPECT_EQ(OnDisk(Header() + "(09:05:04) <<<*** During the read ***>>>\n"), folder.read("ZxWlan.LOG"));
}

TEST_F(TraceLog, WithoutOpenNothingIsWritten)
{
    EXPECT_EQ(0, DbgLogText("nothing"));
    EXPECT_EQ(0, DbgLogNumber("n", 1));
    EXPECT_FALSE(folder.exists("ZxWlan.LOG"));
}

TEST_F(TraceLog, EmptyDebugKeyLeavesTracingOff)
{
    folder.write("X432.ini", "[WLan Utility]\r\nDebug=\r\n");
    EXPECT_EQ(0, DbgLogStartFromConfig(folder.file("X432.ini").c_str()));
    EXPECT_EQ(0, g_bTraceOn);
    EXPECT_EQ(0, DbgLogText("nothing"));
}

TEST_F(TraceLog, LogOverLimitIsStartedAfreshAndLogAtLimitIsKept)
{
    struct {
        size_t size;
        bool kept;
    } cases[] = {{51200, true}, {51201, false}};
    for (auto c : cases) {
        folder.write("ZxWlan.LOG", std::string(c.size, 'o'));
        // The round before left the log open, so the state is cleared to make the next open a
        // first one.
        DbgLogReset();
        ASSERT_EQ(1, DbgLogOpenIn(folder.path().c_str()));
        std::string expected = (c.kept ? std::string(c.size, 'o') : std::string()) + Header();
        EXPECT_EQ(expected, folder.read("ZxWlan.LOG")) << c.size;
    }
}

TEST_F(TraceLog, UnwritableFolderTurnsTracingOff)
{
    ASSERT_EQ(0, DbgLogOpenIn((folder.path() + "no\\such\\folder\\").c_str()));
    EXPECT_EQ(0, g_bTraceOn);
    EXPECT_EQ(0, DbgLogText("lost"));
}

TEST_F(TraceLog, LongLinesAreCutAndSecretsAreHidden)
{
    ASSERT_EQ(1, DbgLogOpenIn(folder.path().c_str()));
    // The header is already on disk; cutting it off makes position 0 of `added` the start of the
    // long line.
    std::string log_before = folder.read("ZxWlan.LOG");
    DbgLogText(std::string(3000, 'L').c_str());
    DbgLogSecret("Passphrase", "correct horse");
    std::string added = folder.read("ZxWlan.LOG").substr(log_before.size());
    // The 1023 characters are 1022 of text and the "\n". On disk the "\r" lands at 1022 and the
    // "\n" at 1023, so the next line starts at 1024.
    EXPECT_EQ(1022u, added.find("\r\n")); // cut to 1023 characters, still ended as a line
    EXPECT_EQ(1024u, added.find("(09:05:04) Passphrase"));
    // The length is shown in place of the secret: "correct horse" has 13 characters, counting the
    // space.
    EXPECT_NE(std::string::npos, added.find("Passphrase = (hidden, 13 characters)\r\n"));
    EXPECT_EQ(std::string::npos, added.find("correct horse"));
}

} // namespace
