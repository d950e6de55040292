// Pellum.dll on the platform's own Native Wi-Fi service, which lists no interface under Wine.
// The simulated wlanapi.dll of the program folder is taken before the platform's, so the
// library runs in a child program (tests/probe/PellumEnumProbe.cpp) from a fresh folder that
// holds only that program and Pellum.dll.

#include "classlib/CHandle.h"
#include "classlib/Clock.h"
#include "wlanwrap/Pellum.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// A temporary folder with copies of the probe and the library, removed with everything in it.
class BareFolder {
public:
    BareFolder()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "pellum_bare_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_path.c_str(), nullptr);
        for (const char* name : {"PellumEnumProbe.exe", "Pellum.dll"}) {
            m_copied = CopyFileA((ProgramFolder() + name).c_str(), (m_path + name).c_str(), FALSE) && m_copied;
        }
    }
    ~BareFolder()
    {
        for (const char* name : {"PellumEnumProbe.exe", "Pellum.dll", "report.txt"}) {
            DeleteFileA((m_path + name).c_str());
        }
        RemoveDirectoryA(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }
    bool Copied() const { return m_copied; }

private:
    std::string m_path;
    bool m_copied = true;
};

TEST(PellumWithoutService, EnumerationAnswersNoInterfaceAndLeavesTheBufferAlone)
{
    BareFolder folder;
    ASSERT_TRUE(folder.Copied()) << "PellumEnumProbe.exe or Pellum.dll missing from " << ProgramFolder();
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder.Path() + "wlanapi.dll").c_str()));

    const std::string report = folder.Path() + "report.txt";
    std::string command = "\"" + folder.Path() + "PellumEnumProbe.exe\" \"" + report + "\"";
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Started in its own folder: no search of the current folder may reach the program folder's wlanapi.dll.
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               folder.Path().c_str(), &startup, &process));
    CHandle child(process.hProcess);
    CloseHandle(process.hThread);
    ASSERT_EQ(WAIT_OBJECT_0, kva::ClockWait(child, 60000)) << "the probe did not end";
    DWORD exitCode = STILL_ACTIVE;
    ASSERT_TRUE(GetExitCodeProcess(child, &exitCode));
    ASSERT_EQ(0u, exitCode) << "the probe could not load Pellum.dll or write its report";

    std::ifstream in(report);
    int answer = 0;
    int untouched = -1;
    std::string service;
    in >> answer >> untouched;
    std::getline(in >> std::ws, service);
    ASSERT_TRUE(static_cast<bool>(in)) << "unreadable report";

    // The platform's service answered, not the simulation's copy from either folder.
    EXPECT_EQ(std::string::npos, service.find(folder.Path())) << service;
    EXPECT_EQ(std::string::npos, service.find(ProgramFolder())) << service;
    EXPECT_EQ(-1, answer);
    EXPECT_EQ(1, untouched) << "the interface list buffer was written to";
}

} // namespace
