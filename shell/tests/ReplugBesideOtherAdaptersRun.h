#pragma once
// A program copy started on the shipped scenario with a further adapter listed beside the
// simulated one; the simulated adapter is unplugged while it runs, so that the program falls back
// to the other adapter, and plugged back in: the running program must start it again and show
// its skinned window. Both editions run it on their own program. The test fires the unplug and
// the replug in the program's simulation once the program has done what comes before each.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell/tests/ProcessWindows.h"
#include "shell/tests/ProgramCopy.h"
#include "sim/include/SimAir.h"

namespace {

struct OtherAdapterListing {
    const char* what;
    const char* section; // an [OtherAdapter:] section
    bool beforeOurs; // listed before the simulated adapter, else after it
    const char* fallback; // what the program's start makes of that adapter while ours is away
    const char* ourDescription = nullptr; // the simulated adapter's own, when not the shipped one
};

const OtherAdapterListing kOtherAdapterListings[] = {
    {"a removed adapter listed before ours",
     "[OtherAdapter:Old]\nDescription = KVA-4410 Wireless LAN USB Adapter #2\n"
     "Guid = {11111111-2222-3333-4444-555555555555}\nRemoved = 1\n",
     true, "**OnDblclk removed or disabled"},
    {"a present adapter listed after ours",
     "[OtherAdapter:Spare]\nDescription = Spare Wireless LAN Card\nGuid = {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n",
     false, "**OnDblclk Initialize failed"},
    // Windows names a second unit of one model "#2"; the first, gone, stays listed before it, and
    // its name begins ours.
    {"a removed first unit whose name begins ours, listed before ours",
     "[OtherAdapter:Old]\nDescription = KVA-4410 Wireless LAN USB Adapter\n"
     "Guid = {11111111-2222-3333-4444-555555555555}\nRemoved = 1\n",
     true, "**OnDblclk removed or disabled", "KVA-4410 Wireless LAN USB Adapter #2"},
};

// The shipped scenario with `listing`'s adapter put before its [Adapter] section or after all,
// and the simulated adapter renamed as the listing asks. Empty when the shipped scenario lacks
// what is changed.
inline std::string ScenarioWith(std::string shipped, const OtherAdapterListing& listing)
{
    const size_t adapter = shipped.find("[Adapter]");
    if (adapter == std::string::npos) return std::string();
    if (listing.ourDescription) {
        const std::string key = "\nDescription = ";
        const size_t line = shipped.find(key, adapter);
        if (line == std::string::npos) return std::string();
        const size_t value = line + key.size();
        shipped.replace(value, shipped.find('\n', value) - value, listing.ourDescription);
    }
    if (!listing.beforeOurs) return shipped + "\n" + listing.section;
    return WithSectionBeforeAdapter(shipped, listing.section);
}

inline void ExpectAReplugBesideAnotherAdapterIsStartedAndShown(ProgramCopy& program, const OtherAdapterListing& listing)
{
    SCOPED_TRACE(listing.what);
    const std::string shipped = program.folder().read("SimAir.ini");
    ASSERT_NE("<missing>", shipped);
    const std::string scenario = ScenarioWith(shipped, listing);
    ASSERT_FALSE(scenario.empty()) << "the shipped scenario has no [Adapter] section with a description";
    program.TraceWithShippedUiType();
    // Slower than a copy's usual 20: once the link status read has taken the adapter away, the
    // main edition retries the other, present adapter every fourth tick and, as it should, ends
    // itself after the sixth failure (about 20 s of program time). At 4 that leaves the test
    // seconds to plug ours back in; at 20 it would be racing the give-up.
    ::SetEnvironmentVariableA("KVA_CLOCK_DIVISOR", "4");
    DWORD id = 0;
    HANDLE process = program.StartOnScenario("Replug.ini", scenario, &id);
    ASSERT_NE(nullptr, process);
    HWND frame = ProgramCopy::WaitForFrame(id);
    ASSERT_NE(nullptr, frame);
    // Each event is fired once the device check that came before it has ended and the program's
    // window thread reads its messages again: a loaded machine can keep that thread in the
    // adapter's start for longer than the system waits before it passes over the window.
    auto backAtItsMessages = [&](size_t from) {
        return program.WaitForLogAfter("<< CheckDeviceChange ", from) != std::string::npos &&
               ProgramCopy::AnswersMessages(frame);
    };

    // Started on our adapter, the first usable one listed.
    const size_t started = program.WaitForLogAfter("**OnDblclk::ZX_Initialize success", 0);
    ASSERT_NE(std::string::npos, started) << program.Log();
    ASSERT_NE(nullptr, WaitForWindow(id, nullptr, process, kProgramGuardMs)) << "no skinned window at the start";
    ASSERT_TRUE(backAtItsMessages(started)) << "the start did not end\n" << program.Log();

    // Unplugged: the program falls back to the other adapter and lets its skinned window go.
    ASSERT_EQ(1, SimAir_FireEventIn(id, "unplug", kProgramGuardMs));
    // The frame's device change or the link status read, whichever comes first, takes the
    // adapter away.
    const size_t fellBack = program.WaitForLogAfter(listing.fallback, started);
    ASSERT_NE(std::string::npos, fellBack) << "the program did not fall back to the other adapter\n" << program.Log();
    ASSERT_TRUE(backAtItsMessages(fellBack)) << "the fallback's device check did not end\n" << program.Log();
    const size_t beforeReplug = program.Log().size();

    ASSERT_EQ(1, SimAir_FireEventIn(id, "replug", kProgramGuardMs));
    EXPECT_NE(std::string::npos, program.WaitForLogAfter("**OnDblclk::ZX_Initialize success", beforeReplug))
        << "the replugged adapter was not started\n"
        << program.Log().substr(beforeReplug);
    EXPECT_NE(nullptr, WaitForWindow(id, nullptr, process, kProgramGuardMs)) << "the skinned window is not shown again";

    HANDLE quit = program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(process));
}

} // namespace
