#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/tests/BaseTestSupport.h"
#include "classlib/CHandle.h"
#include "classlib/tests/TestSupport.h"
#include "shell/MainFrame.h"
#include "shell/tests/ProcessWindows.h"
#include "shell/tests/ProgramCopy.h"

// The program started as child processes from a private copy of its folder: the second
// start hands its request to the first and ends without a window.
namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, kHideWindowName)) << "another instance is running";
    }
    // Starts the first instance and waits until its hidden frame is there.
    HANDLE StartFirst()
    {
        DWORD id = 0;
        HANDLE first = m_program.Start("", &id);
        if (first && !m_program.WaitForFrame(id)) return nullptr;
        return first;
    }
    ProgramCopy m_program{"KVA4410.exe"};
};

TEST_F(SingleInstance, AFrameOfAnotherProcessIsNeverTakenForThisProcesses)
{
    DWORD id = 0;
    HANDLE first = m_program.Start("", &id);
    ASSERT_NE(nullptr, first);
    HWND frame = ProgramCopy::WaitForFrame(id);
    ASSERT_NE(nullptr, frame);
    // A frame of that process, with an object of that process (at an address of its own).
    DWORD owner = 0;
    ::GetWindowThreadProcessId(frame, &owner);
    EXPECT_EQ(id, owner);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(frame));
    char saved[sizeof g_szHideWindowName];
    std::memcpy(saved, g_szHideWindowName, sizeof saved);
    std::strcpy(g_szHideWindowName, kHideWindowName);
    EXPECT_EQ(nullptr, GetMainFrame()) << "this process has no frame";
    std::memcpy(g_szHideWindowName, saved, sizeof saved);
}

TEST_F(SingleInstance, ASecondStartWakesTheFirstAndQuitEndsIt)
{
    HANDLE first = StartFirst();
    ASSERT_NE(nullptr, first);

    HANDLE second = m_program.Start("");
    ASSERT_NE(nullptr, second);
    ASSERT_TRUE(ProgramCopy::Ended(second));
    EXPECT_TRUE(m_program.WaitForLog("CMainFrame::OnShowMainWindow"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0));
    // Only the first instance made its frame.
    EXPECT_EQ(1, ProgramCopy::Count(m_program.Log(), "-----Open ZxWLanView------"));

    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(first));
    const std::string log = m_program.Log();
    EXPECT_EQ(1, ProgramCopy::Count(log, ">>**CMainFrame::OnMyClose**"));
    EXPECT_EQ(1, ProgramCopy::Count(log, "<<**CMainFrame::OnMyClose**"));
    EXPECT_EQ(1, ProgramCopy::Count(log, "-----Open ZxWLanView------"));
    EXPECT_EQ(nullptr, FindWindowA(nullptr, kHideWindowName));
}

TEST_F(SingleInstance, ASecondStartBringsAMinimisedWindowBackToItsSizeAndToTheFront)
{
    DWORD id = 0;
    HANDLE first = m_program.Start("", &id);
    ASSERT_NE(nullptr, first);
    HWND window = WaitForWindow(id, nullptr, first);
    ASSERT_NE(nullptr, window);
    RECT normal = {};
    ASSERT_TRUE(MinimiseAndWait(window, normal));

    HANDLE second = m_program.Start("");
    ASSERT_NE(nullptr, second);
    ASSERT_TRUE(ProgramCopy::Ended(second));
    EXPECT_TRUE(WaitUntilBackInFront(window, normal));

    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(first));
}

TEST_F(SingleInstance, DashQQuitsToo)
{
    HANDLE first = StartFirst();
    ASSERT_NE(nullptr, first);
    HANDLE quit = m_program.Start("-Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(first));
}

TEST_F(SingleInstance, LowerCaseQOnlyWakes)
{
    HANDLE first = StartFirst();
    ASSERT_NE(nullptr, first);
    HANDLE second = m_program.Start("/q");
    ASSERT_NE(nullptr, second);
    ASSERT_TRUE(ProgramCopy::Ended(second));
    EXPECT_TRUE(m_program.WaitForLog("CMainFrame::OnShowMainWindow"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0));
    EXPECT_EQ(0, ProgramCopy::Count(m_program.Log(), "OnMyClose"));
}

TEST_F(SingleInstance, QuitWithNothingRunningEndsAtOnceWithoutAWindow)
{
    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    const std::string log = m_program.Log();
    EXPECT_EQ(1, ProgramCopy::Count(log, "ZxlWlan /Q"));
    EXPECT_EQ(0, ProgramCopy::Count(log, "Open ZxWLanView"));
}

TEST_F(SingleInstance, WithoutALanguageFileTheProgramStartsAndTracesThatNoneWasFound)
{
    HANDLE first = StartFirst();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(m_program.WaitForLog("Language file = none found"));
    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(first));
}

TEST_F(SingleInstance, ALanguageFileOfRandomBytesStillLetsTheProgramStart)
{
    std::string bytes;
    unsigned seed = 4410;
    for (int i = 0; i < 8192; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    m_program.WriteLanguageFile(bytes);
    HANDLE first = StartFirst();
    ASSERT_NE(nullptr, first);
    const std::string named = "Language file = " + m_program.LanguageFile();
    EXPECT_TRUE(m_program.WaitForLog(named.c_str()));
    // Loaded and named before the frame opens.
    ASSERT_TRUE(m_program.WaitForLog("-----Open ZxWLanView------"));
    EXPECT_LT(m_program.Log().find(named), m_program.Log().find("-----Open ZxWLanView------"));
    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(first));
}

} // namespace
