#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "classlib/CRegKey.h"
#include "shell/MainFrame.h"

// KVA-4410.exe started as child processes from a private copy of its folder: it opens its
// hidden frame, and a second start hands its request to the first.
namespace {

const DWORD kGuardMs = 60000; // keeps a broken run from hanging; not a speed goal

class XpProgramCopy {
public:
    XpProgramCopy()
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string folder(self);
        folder.resize(folder.rfind('\\') + 1);
        // The copy keeps the program's name: the layout gives that name Windows XP.
        m_exe = m_folder.file("KVA-4410.exe");
        CopyFileA((folder + "KVA-4410.exe").c_str(), m_exe.c_str(), FALSE);
        for (const char* file :
             {"ZxlLib.dll", "DevListLib.dll", "NetAddrLib.dll", "ZxlICS.dll", "SimAir.dll", "SimAir.ini", "KavloIMG.dll"})
            CopyFileA((folder + file).c_str(), m_folder.file(file).c_str(), FALSE);
        m_folder.write("X432.ini", "[WLan Utility]\nDebug=1\nUIType=1\n[UI Config]\n");
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", "20");
        // The install-folder key the installer makes, so that what the program writes stays here.
        std::string name = m_folder.path();
        if (!name.empty() && name.back() == '\\') name.pop_back();
        m_subkey = "Software\\ZxWLan\\" + name.substr(name.rfind('\\') + 1);
        CRegKey key;
        key.Create(HKEY_LOCAL_MACHINE, m_subkey.c_str());
    }
    ~XpProgramCopy()
    {
        for (const CHandle& process : m_started) {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 1);
            WaitForSingleObject(process, kGuardMs);
        }
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", nullptr);
        CRegKey parent;
        if (parent.Open(HKEY_LOCAL_MACHINE, "Software\\ZxWLan") == ERROR_SUCCESS)
            parent.RecurseDeleteKey(m_subkey.substr(m_subkey.rfind('\\') + 1).c_str());
    }
    bool Installed() const { return m_folder.exists("KVA-4410.exe"); }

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
            HWND frame = FindWindowA(nullptr, "ZxwLanX430Kva4410HideWindow");
            DWORD owner = 0;
            if (frame) GetWindowThreadProcessId(frame, &owner);
            if (frame && owner == id) return frame;
            Sleep(50);
        }
        return nullptr;
    }

    std::string RegistryText(const char* valueName) const
    {
        CRegKey key;
        CString text;
        if (key.Open(HKEY_LOCAL_MACHINE, m_subkey.c_str(), KEY_READ) != ERROR_SUCCESS) return "<no key>";
        if (key.QueryStringValue(valueName, text) != ERROR_SUCCESS) return "<no value>";
        return text.GetString();
    }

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

private:
    TestFolder m_folder;
    std::string m_exe;
    std::string m_subkey;
    std::vector<CHandle> m_started;
};

class XpProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, "ZxwLanX430Kva4410HideWindow")) << "another instance is running";
    }
    XpProgramCopy m_program;
};

TEST_F(XpProgramStart, OpensItsHiddenFrameAndASecondStartWakesOrEndsIt)
{
    DWORD id = 0;
    HANDLE first = m_program.Start("", &id);
    ASSERT_NE(nullptr, first);
    HWND frame = XpProgramCopy::WaitForFrame(id);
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
    ASSERT_TRUE(XpProgramCopy::Ended(second));
    EXPECT_TRUE(m_program.WaitForLog("CMainFrame::OnShowMainWindow"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0));

    HANDLE quit = m_program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(XpProgramCopy::Ended(quit));
    EXPECT_TRUE(XpProgramCopy::Ended(first));

    // The first instance's mutex went with it: a new start runs.
    DWORD againId = 0;
    HANDLE again = m_program.Start("", &againId);
    ASSERT_NE(nullptr, again);
    EXPECT_NE(nullptr, XpProgramCopy::WaitForFrame(againId));
    HANDLE quitAgain = m_program.Start("/Q");
    ASSERT_NE(nullptr, quitAgain);
    EXPECT_TRUE(XpProgramCopy::Ended(again));
}

} // namespace
