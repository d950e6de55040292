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

// What else the computer lists while the adapter is away, and what the start-up makes of it.
struct PlugLaterListing {
    const char* what;
    const char* sectionBeforeOurs; // an [OtherAdapter:] section listed before the adapter, or null
    const char* startupSaw; // the trace line that shows the start-up found no adapter to start
};

const PlugLaterListing kPlugLaterListings[] = {
    {"no other adapter", nullptr, "nAdapterCount = 0"},
    // The start falls back on the removed unit, whose "unplugged" must not hold up the start of
    // ours when it comes.
    {"a removed unit listed before ours",
     "[OtherAdapter:Old]\nDescription = KVA-4410 Wireless LAN USB Adapter #2\n"
     "Guid = {11111111-2222-3333-4444-555555555555}\nRemoved = 1\n",
     "**OnDblclk removed or disabled"},
};

// When the scenario plugs the adapter in, in simulation time (20 times faster than real time in
// a program copy: 10 s). Only so that the start-up has shown that it found no adapter by then:
// the check below tells a start that was slower than that from the fault it looks for.
const int kPlugInAtMs = 200000;

inline void ExpectAnAdapterPluggedInLaterIsStartedAndShown(ProgramCopy& program, const PlugLaterListing& listing)
{
    SCOPED_TRACE(listing.what);
    // The shipped scenario, started unplugged, with the adapter plugged in later.
    std::string shipped = program.folder().read("SimAir.ini");
    ASSERT_NE("<missing>", shipped);
    if (listing.sectionBeforeOurs) {
        shipped = WithSectionBeforeAdapter(shipped, listing.sectionBeforeOurs);
        ASSERT_FALSE(shipped.empty()) << "the shipped scenario has no [Adapter] section";
    }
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
    const size_t empty = log.find(listing.startupSaw);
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
