#pragma once
// A program copy started for the easy-setup run (/E): the frame opens the set-up wizard, and the
// adapter's start shows the skinned window beside it, as in any other run. Both editions run it
// on their own program.
#include <gtest/gtest.h>
#include <windows.h>

#include "shell/tests/ProcessWindows.h"
#include "shell/tests/ProgramCopy.h"

namespace {

inline void ExpectTheEasySetupRunShowsTheSkinnedWindow(ProgramCopy& program)
{
    program.TraceWithShippedUiType();
    DWORD id = 0;
    HANDLE process = program.Start("/E", &id);
    ASSERT_NE(nullptr, process);
    ASSERT_NE(nullptr, ProgramCopy::WaitForFrame(id));
    EXPECT_NE(nullptr, WaitForWindow(id, nullptr, process, kProgramGuardMs)) << "no skinned window in the /E run\n"
                                                                             << program.Log();
    EXPECT_NE(std::string::npos, program.Log().find("ZxlWlan /E")) << program.Log();

    HANDLE quit = program.Start("/Q");
    ASSERT_NE(nullptr, quit);
    EXPECT_TRUE(ProgramCopy::Ended(quit));
    EXPECT_TRUE(ProgramCopy::Ended(process));
}

} // namespace
