// The stand-in programs log their command lines and do their job for the host that started
// them.

#include "SimLibraries.h"

#include <fstream>
#include <sstream>

namespace {
// Shared by the fixture and the tests. SetUp rebuilds it for each test, and the process id in the
// name keeps two test runs at the same time from writing into one log.
std::string g_logPath;

class ToolTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        g_logPath = std::string(folder) + "simair_tools_" + std::to_string(GetCurrentProcessId()) + ".log";
        // Tests in one process share the same file name, and some compare the whole log, so lines
        // left by an earlier test would make them fail.
        DeleteFileA(g_logPath.c_str());
        // Must be set before a tool is started: a child process gets its copy of the environment
        // at creation.
        SetEnvironmentVariableA("SIMAIR_TOOL_LOG", g_logPath.c_str());
    }
    void TearDown() override { SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr); }

    // Runs a tool from the program folder and waits for it; returns its exit code.
    DWORD Run(const std::string& commandLine, DWORD waitMs = 20000)
    {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // CreateProcessA takes a non-const command line, so it gets a private copy. With no module
        // name given, the program is found from the first word of the line.
        std::string line = commandLine;
        if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return 0xFFFFFFFF;
        // Two values stand apart from the exit codes 0 and 2 that the tests expect: 0xFFFFFFFF
        // means the tool did not start, 0xFFFFFFFE that it had not ended within waitMs. In the
        // latter case it is left running.
        DWORD code = 0xFFFFFFFE;
        if (WaitForSingleObject(pi.hProcess, waitMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return code;
    }

    std::string RawLog()
    {
        // Binary mode keeps the "\r\n" pairs that Log searches for. If the file can't be opened,
        // the result is an empty string.
        std::ifstream file(g_logPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The short forms: each line up to the command line as the tool received it.
    std::string Log()
    {
        std::string raw = RawLog(), shortForms;
        for (size_t start = 0; start < raw.size();) {
            size_t end = raw.find("\r\n", start);
            // A last line without a terminator runs to the end of the text; start then passes the
            // size and the loop ends.
            if (end == std::string::npos) end = raw.size();
            std::string line = raw.substr(start, end - start);
            // For "x64drv 7 | x64drv.exe 7" the separator is at 8, which leaves "x64drv 7". A line
            // without a separator is kept whole.
            shortForms += line.substr(0, line.find(" | ")) + "\r\n";
            start = end + 2;
        }
        return shortForms;
    }
};
} // namespace

TEST_F(ToolTest, X64drvLogsAndSwitchesTheAdapter)
{
    StartAdapter();
    const std::string guid = "{6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}";
    EXPECT_EQ(Run("x64drv.exe 0 " + guid), 0u);
    AdapterListRecord list;
    ZXL(ZX_GetAdapterList)(&list, 0);
    // The tool ran as a separate process, yet its change has to show in the list read here.
    EXPECT_NE(list.unusable[0], 0) << "disabled by the tool";
    EXPECT_FALSE(ZXL(ZX_Initialize)(0));
    EXPECT_EQ(Run("x64drv.exe 1 " + guid), 0u);
    ZXL(ZX_GetAdapterList)(&list, 0);
    EXPECT_EQ(list.unusable[0], 0);
    EXPECT_EQ(Run("x64drv.exe 7"), 2u) << "bad command line";
    // The rejected command is expected too, so a tool must log before it gives up on a bad line.
    EXPECT_EQ(Log(), "x64drv 0 " + guid + "\r\nx64drv 1 " + guid + "\r\nx64drv 7\r\n");
    // Each line ends with the command line exactly as the tool received it.
    EXPECT_NE(RawLog().find("x64drv 7 | x64drv.exe 7\r\n"), std::string::npos) << RawLog();
}

TEST_F(ToolTest, DodododStartsOnceAndStopsOnRequest)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION server = {};
    char line[] = "DODODOD.exe -v";
    // Started directly and not with Run, which would wait for the server to end and keep no handle
    // to it.
    ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &server));
    // The timeout is the expected result here; the wait also gives the first copy time to start
    // before the second one.
    EXPECT_EQ(WaitForSingleObject(server.hProcess, 300), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the server keeps running";
    EXPECT_EQ(Run("DODODOD.exe -v"), 0u) << "a second copy ends at once";
    EXPECT_EQ(Run("DODODOD.exe -q"), 0u);
    EXPECT_EQ(WaitForSingleObject(server.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0)) << "-q stops the server";
    CloseHandle(server.hThread);
    CloseHandle(server.hProcess);
    EXPECT_EQ(Run("DODODOD.exe -x"), 2u);
    std::string log = Log();
    EXPECT_NE(log.find("DODODOD -v\r\nDODODOD -v\r\nDODODOD -q\r\n"), std::string::npos) << log;
}

TEST_F(ToolTest, SpanbindAnswersThroughMappingAndEvent)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION tool = {};
    char line[] = "Spanbind.exe BIND+KVA-4410 Wireless LAN USB Adapter+Local Area Connection+4660+";
    ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &tool));
    // As the bridge-tool client does: wait for the mapping and the event, then read.
    HANDLE mapping = nullptr;
    HANDLE event = nullptr;
    // The tool creates both objects some time after it starts, so this polls up to 200 times, 100
    // ms apart, about 20 seconds. A handle once opened is kept while the other is still awaited.
    for (int i = 0; i < 200 && !(mapping && event); ++i) {
        if (!mapping) mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "Znrnj_871797EhwcCgfikkj_xzt");
        if (!event) event = OpenEventA(EVENT_ALL_ACCESS, FALSE, "Ybzre_457544VpgtsOtmtjq_vor");
        if (!(mapping && event)) Sleep(100);
    }
    ASSERT_NE(mapping, nullptr);
    ASSERT_NE(event, nullptr);
    // The event says that the answer is ready; reading the mapping before it could show unfinished
    // values.
    ASSERT_EQ(WaitForSingleObject(event, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    // The 12 bytes are three LONGs of 4 bytes: status, flag and the owner value, which is the 4660
    // from the command line.
    const LONG* state = static_cast<const LONG*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 12));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state[0], 0) << "status";
    EXPECT_EQ(state[1], 1) << "flag";
    EXPECT_EQ(state[2], 4660) << "owner value";
    UnmapViewOfFile(state);
    CloseHandle(mapping);
    CloseHandle(event);
    TerminateProcess(tool.hProcess, 0);
    CloseHandle(tool.hThread);
    CloseHandle(tool.hProcess);

    EXPECT_EQ(Run("Spanbind.exe UNBINDALL+"), 0u);
    EXPECT_EQ(Run("Spanbind.exe BIND+only+"), 2u);
    std::string log = Log();
    EXPECT_EQ(log, "Spanbind BIND+KVA-4410 Wireless LAN USB Adapter+Local Area Connection+4660+\r\n"
                   "Spanbind UNBINDALL+\r\nSpanbind BIND+only+\r\n");
}

TEST_F(ToolTest, ToolLogPathFollowsTheEnvironment)
{
    // The path is read back through the library, which must agree with the variable set in SetUp.
    char path[MAX_PATH] = {};
    SIMAIR(SimAir_GetToolLogPath)(path, sizeof path);
    EXPECT_EQ(std::string(path), g_logPath);
}
