// The XP edition's frame after a mode switch made while the radio is off
// (shell/tests/RadioOffSwitchRun.h).
#include "XpFrameTestSupport.h"
#include "shell/tests/RadioOffSwitchRun.h"

namespace {

using XpRadioOffSwitches = frameradiooff::RadioOffSwitchRun<xptest::XpFrameTest>;

TEST_F(XpRadioOffSwitches, ASwitchWhileTheRadioIsOffEndsOnTheViewOfTheAdapterItHas)
{
    Run();
}

} // namespace
