#pragma once
// A private copy of a program's folder (the program, the adapter maker's simulated libraries,
// the skin library, tracing on), from which tests start the program as child processes and
// read its trace log.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/tests/TestFolder.h"
#include "classlib/CHandle.h"
#include "classlib/CRegKey.h"
#include "shell/MainFrame.h"

namespace {

const DWORD kProgramGuardMs = 60000; // keeps a broken run from hanging; not a speed goal

// A scenario with `section` (an [OtherAdapter:] section) listed before the simulated adapter:
// put before its [Adapter] section. Empty when the scenario has none.
inline std::string WithSectionBeforeAdapter(const std::string& scenario, const std::string& section)
{
    const size_t adapter = scenario.find("[Adapter]");
    if (adapter == std::string::npos) return std::string();
    return scenario.substr(0, adapter) + section + "\n" + scenario.substr(adapter);
}

class ProgramCopy {
public:
    // `exe` keeps its name in the copy (the test layout gives the XP program's name Windows XP).
    // With `installKey`, the install-folder key the installer makes exists for the copy's
    // folder, so that what the program writes to the registry stays with this copy.
    explicit ProgramCopy(const char* exe, bool installKey = false)
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string folder(self);
        folder.resize(folder.rfind('\\') + 1);
        m_exeName = exe;
        m_exe = m_folder.file(exe);
        CopyFileA((folder + exe).c_str(), m_exe.c_str(), FALSE);
        for (const char* file : {"ZxlLib.dll", "DevListLib.dll", "NetAddrLib.dll", "ZxlICS.dll", "SimAir.dll",
                                 "SimAir.ini", "KavloIMG.dll"})
            CopyFileA((folder + file).c_str(), m_folder.file(file).c_str(), FALSE);
        // Tracing on, so the log shows what each instance did.
        m_folder.write("X432.ini", "[WLan Utility]\nDebug=1\nUIType=1\n[UI Config]\n");
        // The program's pauses (the shut-down waits) run fast.
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", "20");
        if (installKey) {
            std::string name = m_folder.path();
            if (!name.empty() && name.back() == '\\') name.pop_back();
            m_subkey = "Software\\ZxWLan\\" + name.substr(name.rfind('\\') + 1);
            CRegKey key;
            key.Create(HKEY_LOCAL_MACHINE, m_subkey.c_str());
        }
    }
    ~ProgramCopy()
    {
        for (const CHandle& process : m_started) {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 1);
            WaitForSingleObject(process, kProgramGuardMs);
        }
        SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", nullptr);
        DeleteFileA(LanguageFile().c_str());
        RemoveDirectoryA(m_folder.file("Languages").c_str());
        CRegKey parent;
        if (!m_subkey.empty() && parent.Open(HKEY_LOCAL_MACHINE, "Software\\ZxWLan") == ERROR_SUCCESS)
            parent.RecurseDeleteKey(m_subkey.substr(m_subkey.rfind('\\') + 1).c_str());
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    const TestFolder& folder() const { return m_folder; }
    bool Installed() const { return m_folder.exists(m_exeName.c_str()); }

    // The copy has no language file until a test writes Languages\Lang.ini.
    std::string LanguageFile() const { return m_folder.file("Languages\\Lang.ini"); }
    void WriteLanguageFile(const std::string& content) const
    {
        CreateDirectoryA(m_folder.file("Languages").c_str(), nullptr);
        m_folder.write("Languages\\Lang.ini", content);
    }

    // Tracing on, and the UI type the installer ships (no hidden companion).
    void TraceWithShippedUiType() const
    {
        m_folder.write("X432.ini", "[WLan Utility]\nDebug=1\nUIType=2\n[UI Config]\n");
    }

    // Starts the copy without arguments on `scenario`, written into its folder as `fileName`, not
    // on the one this test process has loaded; nullptr when it could not start.
    HANDLE StartOnScenario(const char* fileName, const std::string& scenario, DWORD* processId)
    {
        m_folder.write(fileName, scenario);
        char inherited[MAX_PATH] = {};
        const DWORD inheritedLength = GetEnvironmentVariableA("SIMAIR_SCENARIO", inherited, sizeof inherited);
        SetEnvironmentVariableA("SIMAIR_SCENARIO", m_folder.file(fileName).c_str());
        HANDLE process = Start("", processId);
        SetEnvironmentVariableA("SIMAIR_SCENARIO", inheritedLength ? inherited : nullptr);
        return process;
    }

    // Starts the copy with `arguments` in its own folder; nullptr when it could not start.
    HANDLE Start(const char* arguments, DWORD* processId = nullptr)
    {
        std::string line = "\"" + m_exe + "\"";
        if (arguments && *arguments) line += std::string(" ") + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(m_exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, m_folder.path().c_str(),
                            &startup, &info)) {
            // Said here, for every caller's failed assertion on the null handle.
            std::fprintf(stderr, "ProgramCopy::Start(%s): CreateProcess failed, error %lu\n", line.c_str(),
                         ::GetLastError());
            return nullptr;
        }
        CHandle thread(info.hThread);
        m_started.emplace_back(info.hProcess);
        if (processId) *processId = info.dwProcessId;
        return info.hProcess;
    }
    static bool Ended(HANDLE process) { return WaitForSingleObject(process, kProgramGuardMs) == WAIT_OBJECT_0; }

    // The hidden frame of process `id`, once it exists.
    static HWND WaitForFrame(DWORD id)
    {
        for (DWORD waited = 0; waited < kProgramGuardMs; waited += 50) {
            HWND frame = FindWindowA(nullptr, kHideWindowName);
            DWORD owner = 0;
            if (frame) GetWindowThreadProcessId(frame, &owner);
            if (frame && owner == id) return frame;
            Sleep(50);
        }
        return nullptr;
    }

    // The thread of `window` reads its messages: it answers one sent to it. When the system sends
    // a device change to the windows, it passes over a window whose thread has not read any for
    // 5 s, so a test fires such an event only once the program is back at its messages.
    static bool AnswersMessages(HWND window)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) return true;
            if (!IsWindow(window) || GetTickCount() - start > kProgramGuardMs) return false;
        }
    }

    // A value of the copy's install-folder key (made with `installKey`).
    std::string RegistryText(const char* valueName) const
    {
        CRegKey key;
        CString text;
        if (m_subkey.empty() || key.Open(HKEY_LOCAL_MACHINE, m_subkey.c_str(), KEY_READ) != ERROR_SUCCESS)
            return "<no key>";
        if (key.QueryStringValue(valueName, text) != ERROR_SUCCESS) return "<no value>";
        return text.GetString();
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
    bool WaitForLog(const char* text) const { return WaitForLogAfter(text, 0) != std::string::npos; }
    // Where the log's first `text` at or after `from` stands, once it is there; npos when none
    // came within the guard time.
    size_t WaitForLogAfter(const char* text, size_t from) const
    {
        for (DWORD waited = 0; waited < kProgramGuardMs; waited += 50) {
            const size_t at = Log().find(text, from);
            if (at != std::string::npos) return at;
            Sleep(50);
        }
        return std::string::npos;
    }
    static int Count(const std::string& text, const char* part)
    {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

private:
    TestFolder m_folder;
    std::string m_exeName;
    std::string m_exe;
    std::string m_subkey;
    std::vector<CHandle> m_started;
};

} // namespace
