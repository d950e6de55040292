#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/BaseTestSupport.h"
#include "classlib/CHandle.h"
#include "classlib/tests/TestSupport.h"
#include "shell/MainFrame.h"

// The program started as child processes from a private copy of its folder: the second
// start hands its request to the first and ends without a window.
namespace {

const DWORD kGuardMs = 60000; // keeps a broken run from hanging; not a speed goal

class ProgramCopy {
public:
    ProgramCopy()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string folder(self);
        folder.resize(folder.rfind('\\') + 1);
        m_exe = m_folder.file("KVA4410.exe");
        CopyFileA((folder + "KVA4410.exe").c_str(), m_exe.c_str(), FALSE);
        // The program binds the adapter maker's libraries (simulated) and the skin library from its own
        // folder.
        for (const char* file :
             {"ZxlLib.dll", "DevListLib.dll", "NetAddrLib.dll", "ZxlICS.dll", "SimAir.dll", "SimAir.ini", "KavloIMG.dll"})
            CopyFileA((folder + file).c_str(), m_folder.file(file).c_str(), FALSE);
        // Tracing on, so the log shows what each instance did.
        m_folder.write("X432.ini", "[WLan Utility]\nDebug=1\nUIType=1\n[UI Config]\n");
        // The program's pauses (the shut-down waits) run fast.
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", "20");
    }
    ~ProgramCopy()
    {
        for (const CHandle& process : m_started) {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 1);
            WaitForSingleObject(process, kGuardMs);
        }
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", nullptr);
        DeleteFileA(LanguageFile().c_str());
        RemoveDirectoryA(m_folder.file("Languages").c_str());
    }
    // The copy has no language file until a test writes Languages\Lang.ini.
    std::string LanguageFile() const { return m_folder.file("Languages\\Lang.ini"); }
    void WriteLanguageFile(const std::string& content) const
    {
        CreateDirectoryA(m_folder.file("Languages").c_str(), nullptr);
        m_folder.write("Languages\\Lang.ini", content);
    }
    bool Installed() const { return m_folder.exists("KVA4410.exe"); }

    HANDLE Start(const char* arguments, DWORD* processId = nullptr)
    {
        std::string line = "\"" + m_exe + "\"";
        if (arguments && *arguments) line += std::string(" ") + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(m_exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, m_folder.path().c_str(),
                            &startup, &info))
            return nullptr;
        CHandle thread(info.hThread);
        m_started.emplace_back(info.hProcess);
        if (processId) *processId = info.dwProcessId;
        return info.hProcess;
    }
    static bool Ended(HANDLE process) { return WaitForSingleObject(process, kGuardMs) == WAIT_OBJECT_0; }

    // The hidden frame of process `id`, once it exists.
    static HWND WaitForFrame(DWORD id)
    {
        for (DWORD waited = 0; waited < kGuardMs; waited += 50) {
            HWND frame = FindWindowA(nullptr, kHideWindowName);
            DWORD owner = 0;
            if (frame) GetWindowThreadProcessId(frame, &owner);
            if (frame && owner == id) return frame;
            Sleep(50);
        }
        return nullptr;
    }

    // Read while the programs may append to it: their writes must not be locked out.
    std::string Log() const
    {
        std::string content;
        CHandle file(CreateFileA(m_folder.file("ZxWlan.LOG").c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                 nullptr));
        if (!file.IsValid()) return content;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) content.append(buffer, got);
        return content;
    }
    bool WaitForLog(const char* text) const
    {
        for (DWORD waited = 0; waited < kGuardMs; waited += 50) {
            if (Log().find(text) != std::string::npos) return true;
            Sleep(50);
        }
        return false;
    }
    static int Count(const std::string& text, const char* part)
    {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

private:
    TestFolder m_folder;
    std::string m_exe;
    std::vector<CHandle> m_started;
};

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
    ProgramCopy m_program;
};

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
    EXPECT_TRUE(m_program.WaitForLog(("Language file = " + m_program.LanguageFile()).c_str()));
    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(first));
}

} // namespace
