#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "base/ExternalProgram.h"
#include "base/TraceLog.h"

namespace {

TEST(ExternalProgramCommandLine, QuotesTheFullPathAndRefusesAnythingElse)
{
    struct Case {
        const char* path;
        const char* arguments;
        const char* expected; // "" for a refused path
    };
    const Case cases[] = {
        {"C:\\Tools\\x64drv.exe", "0 {6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}",
         "\"C:\\Tools\\x64drv.exe\" 0 {6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}"},
        {"C:\\Program Files\\ZxWLan\\DODODOD.exe", "-v", "\"C:\\Program Files\\ZxWLan\\DODODOD.exe\" -v"},
        {"c:/Program Files/Spanbind.exe", "UNBINDALL+", "\"c:/Program Files/Spanbind.exe\" UNBINDALL+"},
        {"\\\\server\\share\\Spanbind.exe", "BIND+a b+c+1+", "\"\\\\server\\share\\Spanbind.exe\" BIND+a b+c+1+"},
        {"C:\\Tools\\x64drv.exe", nullptr, "\"C:\\Tools\\x64drv.exe\""},
        {"C:\\Tools\\x64drv.exe", "", "\"C:\\Tools\\x64drv.exe\""},
        {"C:\\Tools\\x64drv.exe", "\"quoted argument\"", "\"C:\\Tools\\x64drv.exe\" \"quoted argument\""},
        // Refused: relative, drive- or root-relative, no file, a quote that could end the quoted path.
        {"x64drv.exe", "1", ""},
        {"..\\bin\\x64drv.exe", "1", ""},
        {"\\Tools\\x64drv.exe", "1", ""},
        {"C:x64drv.exe", "1", ""},
        {"C:\\", "1", ""},
        {"\\\\", "1", ""},
        {"C:\\Tools\" \"C:\\Other.exe", "1", ""},
        {"C:\\Tools\\x64drv.exe\"", "1", ""},
        {"", "1", ""},
        {nullptr, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        EXPECT_EQ(c.expected, ExternalProgramCommandLine(c.path, c.arguments));
        EXPECT_EQ(*c.expected != '\0', IsStartableProgramPath(c.path));
    }
}

// A copy of the x64drv stand-in under a name with a space, in a folder that also holds a
// program named like the part before the space: a start that took the path apart would run
// that one instead. The stand-in logs its command line to SIMAIR_TOOL_LOG.
class ExternalProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string programFolder(self);
        programFolder.resize(programFolder.rfind('\\') + 1);
        ASSERT_TRUE(CopyFileA((programFolder + "x64drv.exe").c_str(), folder.file("x64 tool.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((programFolder + "DODODOD.exe").c_str(), folder.file("x64.exe").c_str(), FALSE));
        SetEnvironmentVariableA("SIMAIR_TOOL_LOG", folder.file("tools.log").c_str());
        // No simulated host: the stand-in then answers a well-formed request with 3.
        char host[32] = {};
        m_hadHost = GetEnvironmentVariableA("SIMAIR_HOST_PID", host, sizeof host) > 0;
        m_host = host;
        SetEnvironmentVariableA("SIMAIR_HOST_PID", nullptr);
        DbgLogReset();
        ASSERT_EQ(1, DbgLogOpenIn(folder.path().c_str()));
    }
    void TearDown() override
    {
        DbgLogReset();
        SetEnvironmentVariableA("SIMAIR_TOOL_LOG", nullptr);
        if (m_hadHost) SetEnvironmentVariableA("SIMAIR_HOST_PID", m_host.c_str());
    }
    TestFolder folder;
    bool m_hadHost = false;
    std::string m_host;
};

const DWORD kGuardMs = 60000; // keeps a broken run from hanging; not a speed goal

TEST_F(ExternalProgramStart, WaitedForProgramsGiveTheirExitCodes)
{
    struct Case {
        const char* arguments;
        DWORD exitCode;
    };
    const Case cases[] = {
        {"7", 2}, // a bad command line
        {"0 {6B3D2A10-4410-4C1E-9A7B-0D1E2F304410}", 3}, // no host to switch the adapter of
    };
    std::string expectedLog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramStartResult result =
            StartExternalProgram(folder.file("x64 tool.exe").c_str(), c.arguments, SW_HIDE, kGuardMs);
        ASSERT_EQ(ProgramStart::Finished, result.state) << "error " << result.error;
        EXPECT_EQ(c.exitCode, result.exitCode);
        // The tool logs its short form, then the command line as it received it.
        expectedLog += std::string("x64drv ") + c.arguments + " | \"" + folder.file("x64 tool.exe") + "\" " +
                       c.arguments + "\r\n";
    }
    // The arguments arrived as given, behind the quoted path, and no other program ran.
    EXPECT_EQ(expectedLog, folder.read("tools.log"));
    // The trace shows each start with its whole command line.
    const std::string trace = folder.read("ZxWlan.LOG");
    for (const Case& c : cases)
        EXPECT_NE(std::string::npos, trace.find("External program started = \"" + folder.file("x64 tool.exe") +
                                                "\" " + c.arguments))
            << trace;
}

TEST_F(ExternalProgramStart, RelativeAndMissingProgramsAreNotStarted)
{
    const ProgramStartResult relative = StartExternalProgram("x64drv.exe", "7", SW_HIDE, kGuardMs);
    EXPECT_EQ(ProgramStart::Refused, relative.state);
    EXPECT_EQ(static_cast<DWORD>(ERROR_BAD_PATHNAME), relative.error);

    const std::string missingPath = folder.file("Missing Tool.exe");
    const ProgramStartResult missing = StartExternalProgram(missingPath.c_str(), "7", SW_HIDE, kGuardMs);
    EXPECT_EQ(ProgramStart::Failed, missing.state);
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), missing.error);

    EXPECT_EQ("<missing>", folder.read("tools.log"));
    const std::string log = folder.read("ZxWlan.LOG");
    EXPECT_NE(std::string::npos, log.find("External program refused, not a full path = x64drv.exe")) << log;
    EXPECT_NE(std::string::npos, log.find("External program not started -> \"" + missingPath + "\" 7= 2")) << log;
}

} // namespace
