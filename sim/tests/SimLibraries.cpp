/*
 * Loads the simulated DLLs once per process and wraps the SimAir.dll exports that the tests use
 * most: journal, scenario loading and scenario errors. One shared object holds the module handles.
 * SetUp checks them first, then loads the default scenario and empties the journal last, so a test
 * reads only the calls made after its set-up.
 */
#include "SimLibraries.h"

#include <fstream>
#include <vector>

SimLibraries::SimLibraries()
{
    zxl = LoadLibraryA("ZxlLib.dll");
    devList = LoadLibraryA("DevListLib.dll");
    netAddr = LoadLibraryA("NetAddrLib.dll");
    ics = LoadLibraryA("ZxlICS.dll");
    simAir = LoadLibraryA("SimAir.dll");
}

SimLibraries& SimLibraries::Get()
{
    // Created at the first use; the handles are then kept, as no destructor frees them.
    static SimLibraries libraries;
    return libraries;
}

std::string Journal(const char* prefix)
{
    auto read = SIMAIR(SimAir_ReadJournal);
    // Without a buffer the call only gives the length; the second call fills a buffer one byte
    // larger, for the terminating zero.
    int length = read(prefix, nullptr, 0);
    std::vector<char> text(static_cast<size_t>(length) + 1);
    read(prefix, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void ClearJournal() { SIMAIR(SimAir_ClearJournal)(); }

std::string ScenarioError()
{
    char text[1024] = {};
    SIMAIR(SimAir_GetScenarioError)(text, sizeof text);
    return text;
}

std::string WriteScenario(const std::string& name, const std::string& text)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // The process id keeps test programs running side by side apart; the same name within one
    // process overwrites the earlier file.
    std::string path =
        std::string(folder) + "simair_test_" + std::to_string(GetCurrentProcessId()) + "_" + name + ".ini";
    // Binary mode keeps "\n" as it is instead of writing CR LF.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return path;
}

std::string DefaultScenarioPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(SimLibraries::Get().simAir, path, MAX_PATH);
    std::string folder = path;
    // The + 1 keeps the separator; with none found, npos + 1 wraps to 0 and the bare file name
    // remains.
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "SimAir.ini";
}

void SimTest::SetUp()
{
    ASSERT_NE(SimLibraries::Get().zxl, nullptr) << "ZxlLib.dll not found";
    ASSERT_NE(SimLibraries::Get().devList, nullptr) << "DevListLib.dll not found";
    ASSERT_NE(SimLibraries::Get().netAddr, nullptr) << "NetAddrLib.dll not found";
    ASSERT_NE(SimLibraries::Get().ics, nullptr) << "ZxlICS.dll not found";
    ASSERT_NE(SimLibraries::Get().simAir, nullptr) << "SimAir.dll not found";
    ASSERT_TRUE(Load(DefaultScenarioPath())) << ScenarioError();
    ClearJournal();
}

bool SimTest::Load(const std::string& path) { return SIMAIR(SimAir_LoadScenario)(path.c_str()) != 0; }

void SimTest::StartAdapter()
{
    AdapterListRecord list;
    ASSERT_TRUE(ZXL(ZX_GetAdapterList)(&list, 0));
    ASSERT_EQ(list.count, 1u);
    ASSERT_TRUE(ZXL(ZX_SetDefaultAdapterIndex)(0));
    ASSERT_TRUE(ZXL(ZX_Initialize)(0));
}
