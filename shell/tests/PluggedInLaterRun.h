#pragma once
// A program copy started with no adapter plugged in, the simulated adapter plugged in while it
// runs: the running program must start the adapter and show its skinned window, as it does at
// a start with the adapter present. Both editions run it on their own program.
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>

#include "shell/tests/ProcessWindows.h"
#include "shell/tests/ProgramCopy.h"

namespace {

// When the scenario plugs the adapter in, in simulation time (20 times faster than real time in
// a program copy: 10 s). Only so that the start-up has shown that it found no adapter by then:
// the check below tells a start that was slower than that from the fault it looks for.
const int kPlugInAtMs = 200000;

inline void ExpectAnAdapterPluggedInLaterIsStartedAndShown(ProgramCopy& program)
{
    // The shipped scenario, started unplugged, with the adapter plugged in later.
    const std::string shipped = program.folder().read("SimAir.ini");
    ASSERT_NE("<missing>", shipped);
    std::ostringstream scenario;
    scenario << shipped << "\n[Event:StartUnplugged]\nAction = unplug\nAt = 0\n"
             << "\n[Event:PlugInLater]\nAction = replug\nAt = " << kPlugInAtMs << "\n";
    program.TraceWithShippedUiType();
    DWORD id = 0;
    HANDLE process = program.StartOnScenario("PlugLater.ini", scenario.str(), &id);
    ASSERT_NE(nullptr, process);
    ASSERT_NE(nullptr, ProgramCopy::WaitForFrame(id));

    ASSERT_TRUE(program.WaitForLog("**OnDblclk::ZX_Initialize success")) << program.Log();
    const std::string log = program.Log();
    const size_t empty = log.find("nAdapterCount = 0");
    const size_t started = log.find("**OnDblclk::ZX_Initialize success");
    // No adapter was selected, so the arrival concerns none the program knew; the last such
    // message before the start is the plug (the first may be the unplug at the start).
    const size_t plugged = log.rfind("(not Selected Adapter Change)", started);
    ASSERT_NE(std::string::npos, empty) << "the start-up found the adapter: it came before the start was done\n" << log;
    EXPECT_LT(empty, started) << log;
    ASSERT_NE(std::string::npos, plugged) << "the frame never heard of the plug\n" << log;
    EXPECT_LT(plugged, started) << log;
    EXPECT_NE(nullptr, WaitForWindow(id, nullptr, process, kProgramGuardMs)) << "the skinned window is not shown\n"
                                                                             << program.Log();

    HANDLE quit = program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(process));
}

} // namespace
