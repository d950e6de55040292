/*
 * Checks the start-up helpers and the version line of the About dialog with tables of inputs and a
 * few real files. The set-up copy tests share a fixture that writes a source file; each names its
 * target in a value called SETUP, which CopySetupFile looks up. The version and process tests use
 * the running test program itself as their sample.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/BaseTestSupport.h"
#include "classlib/tests/TestSupport.h"
#include "shell/AboutDlg.h"
#include "shell/StartupRules.h"

namespace {

TEST(StartSwitch, OnlyTheSecondCharacterCountsAndCaseMatters)
{
    const struct {
        const char* line;
        char expected;
    } cases[] = {
        {"/S", 'S'}, {"-S", 'S'},       {"/Q", 'Q'}, {"-Q", 'Q'}, {"xQ", 'Q'},
        {"/q", 'q'}, {"/E extra", 'E'}, {"/", 0},    {"", 0},     {nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, StartSwitchOf(c.line)) << (c.line ? c.line : "(null)");
}

TEST(InstallFolder, IsTheLastFolderNameOfTheProgramFolder)
{
    // The inputs end in a backslash, which is not part of the answer. A drive root has no folder,
    // so the drive itself is returned.
    EXPECT_STREQ("Kva Utility", InstallFolderNameOf("C:\\Program Files\\Kva Utility\\"));
    EXPECT_STREQ("bin", InstallFolderNameOf("Z:\\work\\build\\bin\\"));
    EXPECT_STREQ("C:", InstallFolderNameOf("C:\\"));
}

TEST(SetupCopyTarget, OnlyAbsoluteLocalFilePathsAreAccepted)
{
    // The accepted paths start with a drive letter, a colon and a backslash and end in a plain
    // file name. A .. in the middle does not spoil them, and COM0 and CONSOLE.EXE pass because
    // they only resemble device names.
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"C:\\Program Files\\Kva\\SETUP.EXE", true},
        {"d:\\setup\\ISSetup.dll", true},
        {"C:\\a\\..\\b\\SETUP.EXE", true},
        {"C:/Kva/SETUP.EXE", false}, // drive letter must be followed by a backslash
        {"\\\\server\\share\\SETUP.EXE", false}, // network path
        {"\\\\?\\C:\\SETUP.EXE", false}, // device namespace
        {"\\\\.\\PhysicalDrive0", false},
        {"SETUP.EXE", false}, // relative
        {"..\\SETUP.EXE", false},
        {"\\Kva\\SETUP.EXE", false}, // rooted but without a drive
        {"C:SETUP.EXE", false}, // drive-relative
        {"C:\\Kva\\", false}, // a folder
        {"C:\\Kva\\SETUP.EXE:stream", false}, // alternate data stream
        {"C:\\Kva\\SET*.EXE", false},
        {"C:\\Kva\\\\SETUP.EXE", false},
        {"C:\\Kva\\NUL", false}, // DOS devices in any folder, with any extension
        {"C:\\Kva\\con.txt", false},
        {"C:\\Kva\\COM1", false},
        {"C:\\Kva\\LPT9.dll", false},
        {"C:\\Kva\\COM0", true},
        {"C:\\Kva\\CONSOLE.EXE", true},
        {"C:\\", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.safe, IsSafeSetupCopyTarget(c.path)) << (c.path ? c.path : "(null)");
}

class SetupCopy : public ::testing::Test {
protected:
    void SetUp() override { m_source.write("SETUP.EXE", "new set-up program"); }
    PrivateInstallFolder m_registry;
    TestFolder m_source, m_target;
};

TEST_F(SetupCopy, CopiesToAnEmptyPlace)
{
    m_registry.Set("SETUP", m_target.file("SETUP.EXE").c_str());
    EXPECT_TRUE(CopySetupFile(m_source.path().c_str(), "SETUP", "SETUP.EXE"));
    EXPECT_EQ("new set-up program", m_target.read("SETUP.EXE"));
    m_registry.Remove("SETUP");
}

TEST_F(SetupCopy, NeverOverwritesAnExistingFile)
{
    m_target.write("SETUP.EXE", "kept");
    m_registry.Set("SETUP", m_target.file("SETUP.EXE").c_str());
    EXPECT_FALSE(CopySetupFile(m_source.path().c_str(), "SETUP", "SETUP.EXE"));
    EXPECT_EQ("kept", m_target.read("SETUP.EXE"));
    m_registry.Remove("SETUP");
}

TEST_F(SetupCopy, EmptyOrUnsafeTargetsCopyNothing)
{
    m_registry.Set("SETUP", "");
    EXPECT_FALSE(CopySetupFile(m_source.path().c_str(), "SETUP", "SETUP.EXE"));

    // A relative target would land in whatever the current folder is.
    char current[MAX_PATH] = {};
    // The current folder is moved into the empty target folder, so that a relative path that got
    // through would leave a file there to find. It has to be put back before the fixture goes,
    // because Windows does not delete a folder that is a process's current one.
    GetCurrentDirectoryA(sizeof current, current);
    SetCurrentDirectoryA(m_target.path().c_str());
    m_registry.Set("SETUP", "SETUP.EXE");
    EXPECT_FALSE(CopySetupFile(m_source.path().c_str(), "SETUP", "SETUP.EXE"));
    EXPECT_FALSE(m_target.exists("SETUP.EXE"));
    SetCurrentDirectoryA(current);
    m_registry.Remove("SETUP");
}

TEST(VersionLine, LongerThan46CharactersIsSplitAfterTheName)
{
    // "%s Version 1.2.3.4\n" is the name plus 17 characters.
    const std::string name29(29, 'k'), name30(30, 'k');
    // 29 + 17 = 46 characters stay on one line; 30 + 17 = 47 do not. The line break replaces the
    // space, so the length is the same in both forms.
    EXPECT_EQ(name29 + " Version 1.2.3.4\n", std::string(FormatVersionLine(name29.c_str(), 1, 2, 3, 4)));
    EXPECT_EQ(name30 + "\nVersion 1.2.3.4\n", std::string(FormatVersionLine(name30.c_str(), 1, 2, 3, 4)));
    EXPECT_STREQ("KVA4410 Version 402.0.5.1001\n", FormatVersionLine("KVA4410", 402, 0, 5, 1001));
}

TEST(VersionLine, ComesFromTheProgramFilesVersionResource)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    TestFolder folder;
    const std::string shortName = folder.file("kva.exe");
    const std::string longName = folder.file("a_rather_long_program_file_name_for_kva.exe");
    ASSERT_TRUE(CopyFileA(self, shortName.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(self, longName.c_str(), FALSE));

    EXPECT_STREQ("kva Version 402.0.5.1001\n", CAboutDlg::VersionLineOf(shortName.c_str()));
    EXPECT_STREQ("a_rather_long_program_file_name_for_kva\nVersion 402.0.5.1001\n",
                 CAboutDlg::VersionLineOf(longName.c_str()));
    folder.write("plain.txt", "no version here");
    EXPECT_STREQ("", CAboutDlg::VersionLineOf(folder.file("plain.txt").c_str()));
}

TEST(ProcessCount, CountsByNamePrefixInAnyCase)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string name = strrchr(self, '\\') + 1;
    for (char& ch : name) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    // At least one, as this process is running; other processes may share the eight-character
    // prefix.
    EXPECT_GE(CountProcessesByName(name.substr(0, 8).c_str()), 1);
    EXPECT_EQ(0, CountProcessesByName("no-such-program-kva.exe"));
}

} // namespace
