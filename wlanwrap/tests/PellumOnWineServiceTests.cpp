// Pellum.dll on Wine's own Native Wi-Fi service, which has no wireless interface: a child run
// of this test program with the DLL override of wlanapi changed to the built-in one.

#include "classlib/Clock.h"
#include "wlanwrap/Pellum.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kChildMarker[] = "PELLUM_TEST_WINE_WLANAPI";

// The override list with wlanapi taken out of every entry and "wlanapi=b" added; the other
// overrides stay as they were.
std::string WithBuiltinWlanapi(const std::string& overrides)
{
    std::string result;
    size_t start = 0;
    while (start <= overrides.size()) {
        size_t end = overrides.find(';', start);
        if (end == std::string::npos) end = overrides.size();
        std::string entry = overrides.substr(start, end - start);
        start = end + 1;
        const size_t equals = entry.find('=');
        std::string names = entry.substr(0, equals);
        const std::string order = equals == std::string::npos ? std::string() : entry.substr(equals);
        std::string kept;
        size_t at = 0;
        while (at <= names.size()) {
            size_t comma = names.find(',', at);
            if (comma == std::string::npos) comma = names.size();
            const std::string name = names.substr(at, comma - at);
            at = comma + 1;
            if (name.empty() || _stricmp(name.c_str(), "wlanapi") == 0) continue;
            kept += (kept.empty() ? "" : ",") + name;
        }
        if (!kept.empty()) result += kept + order + ";";
    }
    return result + "wlanapi=b";
}

TEST(PellumOnWineService, OverrideListKeepsTheOthers)
{
    EXPECT_EQ("mscoree,mshtml=;wlanapi=b", WithBuiltinWlanapi("mscoree,mshtml=;wlanapi=n,b"));
    EXPECT_EQ("a=n;b=b;wlanapi=b", WithBuiltinWlanapi("a,wlanapi=n;b=b"));
    EXPECT_EQ("wlanapi=b", WithBuiltinWlanapi(""));
}

// Runs in the child only.
TEST(PellumOnWineService, ChildEnumerationFindsNoInterface)
{
    if (!std::getenv(kChildMarker)) GTEST_SKIP() << "runs in the child started by the next test";
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of("\\/") + 1);
    HMODULE pellum = LoadLibraryExA((folder + "Pellum.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(nullptr, pellum);
    // The service in use is not the simulated one beside the program.
    char service[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("wlanapi.dll"), service, MAX_PATH);
    ASSERT_NE(0, _strnicmp(service, folder.c_str(), folder.size())) << service;

    auto enumerate = reinterpret_cast<PelEnumInterfaceFn>(
        reinterpret_cast<void*>(GetProcAddress(pellum, PEL_ENUM_INTERFACE_NAME)));
    ASSERT_NE(nullptr, enumerate);
    std::vector<char> buffer(kPelInterfaceListSize, static_cast<char>(0xCC));
    EXPECT_EQ(-1, enumerate(buffer.data()));
    for (char c : buffer) ASSERT_EQ(static_cast<char>(0xCC), c);
}

TEST(PellumOnWineService, EnumerationOnWinesOwnServiceAnswersMinusOne)
{
    if (std::getenv(kChildMarker)) GTEST_SKIP() << "this is the child";
    // This process's environment, with the override changed and the marker added.
    std::vector<std::string> variables;
    std::string overrides;
    if (char* block = GetEnvironmentStringsA()) {
        for (const char* v = block; *v; v += std::strlen(v) + 1) {
            if (_strnicmp(v, "WINEDLLOVERRIDES=", 17) == 0)
                overrides = v + 17;
            else
                variables.push_back(v);
        }
        FreeEnvironmentStringsA(block);
    }
    variables.push_back("WINEDLLOVERRIDES=" + WithBuiltinWlanapi(overrides));
    variables.push_back(std::string(kChildMarker) + "=1");
    std::string environment;
    for (const std::string& v : variables) environment += v + '\0';
    environment += '\0';

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command = std::string("\"") + path + "\" --gtest_filter=PellumOnWineService.ChildEnumerationFindsNoInterface";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(path, &command[0], nullptr, nullptr, FALSE, 0, &environment[0], nullptr, &startup,
                               &process));
    // A bound only against a hung child; the child's own result decides.
    ASSERT_EQ(WAIT_OBJECT_0, kva::ClockWait(process.hProcess, 120000));
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(0u, exitCode);
}

} // namespace
