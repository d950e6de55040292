#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "classlib/CRegKey.h"
#include "shell/MainFrame.h"
#include "shell/tests/EasySetupRun.h"
#include "shell/tests/PluggedInLaterRun.h"
#include "shell/tests/ProgramCopy.h"
#include "shell/tests/ReplugBesideOtherAdaptersRun.h"
#include "station/tests/LinkTestSupport.h"
#include "xp/tests/PipeClientRun.h"

// KVA-4410.exe started as child processes from a private copy of its folder: it opens its
// hidden frame, and a second start hands its request to the first.
namespace {

class XpProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, "ZxwLanX430Kva4410HideWindow")) << "another instance is running";
    }
    ProgramCopy m_program{"KVA-4410.exe", true};
};

TEST_F(XpProgramStart, OpensItsHiddenFrameAndASecondStartWakesOrEndsIt)
{
    DWORD id = 0;
    HANDLE first = m_program.Start("", &id);
    ASSERT_NE(nullptr, first);
    HWND frame = ProgramCopy::WaitForFrame(id);
    ASSERT_NE(nullptr, frame);
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(frame, &rect));
    // UI type 1 (the hidden companion) skips the edition's 700 x 550: the frame keeps the
    // placement globals' start size when it is moved out of sight.
    EXPECT_EQ(730, rect.right - rect.left);
    EXPECT_EQ(570, rect.bottom - rect.top);
    EXPECT_EQ("ZxwLanX430Kva4410HideWindow", m_program.RegistryText("ZxWLanTitle"));

    // Without /Q the running instance shows itself; the second one ends without a frame.
    HANDLE second = m_program.Start("");
    ASSERT_NE(nullptr, second);
    ASSERT_TRUE(ProgramCopy::Ended(second));
    EXPECT_TRUE(m_program.WaitForLog("CMainFrame::OnShowMainWindow"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0));

    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(first));

    // The first instance's mutex went with it: a new start runs.
    DWORD againId = 0;
    HANDLE again = m_program.Start("", &againId);
    ASSERT_NE(nullptr, again);
    EXPECT_NE(nullptr, ProgramCopy::WaitForFrame(againId));
    HANDLE quitAgain = m_program.Start("/Q");
    ASSERT_NE(nullptr, quitAgain);
    EXPECT_TRUE(ProgramCopy::Ended(again));
}

// The language table is loaded once, at the start-up, before the frame: the trace names the file
// read, and says nothing of a file not found.
TEST_F(XpProgramStart, TracesTheLanguageFileItReadsBeforeItsFrameOpens)
{
    m_program.WriteLanguageFile("[Strings]\r\nIDS_TRAY_EXIT=Leave\r\n");
    HANDLE first = m_program.Start("");
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(m_program.WaitForLog("-----Open ZxWLanView------"));
    const std::string log = m_program.Log();
    const std::string named = "Language file = " + m_program.LanguageFile();
    EXPECT_EQ(1, ProgramCopy::Count(log, named.c_str())) << log;
    EXPECT_EQ(0, ProgramCopy::Count(log, "none found")) << log;
    EXPECT_LT(log.find(named), log.find("-----Open ZxWLanView------"));
    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(first));
}

// Started with no adapter, as at a logon before the adapter is plugged in: the XP edition
// leaves the start to its polling timer, which must not wait for an unplugged adapter that was
// never selected, nor for a removed one that the start fell back on.
TEST(XpProgramPlugLater, AnAdapterPluggedInAfterTheStartIsStartedAndItsWindowShown)
{
    for (const PlugLaterListing& listing : kPlugLaterListings) {
        ProgramCopy program{"KVA-4410.exe", true};
        ASSERT_TRUE(program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, "ZxwLanX430Kva4410HideWindow")) << "another instance is running";
        ExpectAnAdapterPluggedInLaterIsStartedAndShown(program, listing);
    }
}

TEST_F(XpProgramStart, TheEasySetupRunShowsTheSkinnedWindowBesideTheWizard)
{
    ExpectTheEasySetupRunShowsTheSkinnedWindow(m_program);
}

// Unplugged while another adapter is listed beside it, then plugged back in: the program's
// fallback to that adapter must not leave the polling timer waiting on an unplug for ever.
TEST(XpProgramReplug, AReplugBesideAnotherListedAdapterIsStartedAndItsWindowShown)
{
    for (const OtherAdapterListing& listing : kOtherAdapterListings) {
        ProgramCopy program{"KVA-4410.exe", true};
        ASSERT_TRUE(program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, "ZxwLanX430Kva4410HideWindow")) << "another instance is running";
        ExpectAReplugBesideAnotherAdapterIsStartedAndShown(program, listing);
    }
}

TEST_F(XpProgramStart, ItsPipeServesAfterEachBatchOfMalformedAndAbruptClients)
{
    DWORD id = 0;
    HANDLE program = m_program.Start("", &id);
    ASSERT_NE(nullptr, program);
    ASSERT_NE(nullptr, ProgramCopy::WaitForFrame(id));
    // The pipe server starts with the frame, on a thread of its own.
    ASSERT_TRUE(linktest::WaitUntil(
        [] { return WaitNamedPipeA("\\\\.\\pipe\\zxmsgpipe", 0) || GetLastError() != ERROR_FILE_NOT_FOUND; }));
    // Request 1 answers whether the adapter is started: either answer is service.
    auto served = [](const std::string& output) {
        return output == "code=1 length=1 body=00\n" || output == "code=1 length=1 body=01\n";
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pipetest::ClientRun run = pipetest::RunClient("--burst " + std::to_string(4410 + round) + " 300");
        EXPECT_EQ(0u, run.exitCode) << run.output;
        run = pipetest::RunClient("1");
        EXPECT_TRUE(served(run.output)) << "after the malformed batch: " << run.output;
        run = pipetest::RunClient("--abrupt 50"); // ends with request 1 on a connection of its own
        EXPECT_EQ(0u, run.exitCode) << run.output;
        EXPECT_TRUE(served(run.output)) << "after the abrupt batch: " << run.output;
    }
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(program, 0));
    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(program));
}

} // namespace
