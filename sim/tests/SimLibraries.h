#pragma once
// The simulated libraries, loaded by name the way the programs' loader finds them, and a
// fixture that starts every test from a freshly loaded scenario.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "sim/include/DevListLib.h"
#include "sim/include/NetAddrLib.h"
#include "sim/include/SimAir.h"
#include "sim/include/ZxlICS.h"
#include "sim/include/ZxlLib.h"

class SimLibraries {
public:
    static SimLibraries& Get();

    HMODULE zxl = nullptr;
    HMODULE devList = nullptr;
    HMODULE netAddr = nullptr;
    HMODULE ics = nullptr;
    HMODULE simAir = nullptr;

    template <typename F>
    F Bind(HMODULE module, const char* name)
    {
        FARPROC p = module ? GetProcAddress(module, name) : nullptr;
        if (!p)
            ADD_FAILURE() << "export not found: "
                          << (IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name);
        return reinterpret_cast<F>(reinterpret_cast<void*>(p));
    }

private:
    SimLibraries();
};

#define ZXL(name) (SimLibraries::Get().Bind<decltype(&name)>(SimLibraries::Get().zxl, #name))
#define DEVLIST(name) (SimLibraries::Get().Bind<decltype(&name)>(SimLibraries::Get().devList, #name))
#define NETADDR(name) (SimLibraries::Get().Bind<decltype(&name)>(SimLibraries::Get().netAddr, #name))
#define SIMAIR(name) (SimLibraries::Get().Bind<decltype(&name)>(SimLibraries::Get().simAir, #name))
#define ICS_ORDINAL(name, ordinal)                                                                                     \
    (SimLibraries::Get().Bind<decltype(&name)>(SimLibraries::Get().ics, MAKEINTRESOURCEA(ordinal)))
#define ICS_NAMED(name) (SimLibraries::Get().Bind<decltype(&name)>(SimLibraries::Get().ics, #name))

// The journal entries that start with prefix, one per line.
std::string Journal(const char* prefix = "ZX_");
void ClearJournal();
std::string ScenarioError();
// Writes a scenario file into the temporary folder and returns its path.
std::string WriteScenario(const std::string& name, const std::string& text);
// The shipped default scenario, beside the libraries.
std::string DefaultScenarioPath();

// Loads a scenario before each test (the shipped default unless the test says otherwise).
class SimTest : public ::testing::Test {
protected:
    void SetUp() override;
    bool Load(const std::string& path);
    // List, select and initialise the adapter.
    void StartAdapter();
};
