#include <gtest/gtest.h>

#include "shell/MainFrame.h"
#include "shell/tests/PluggedInLaterRun.h"

// KVA4410.exe started with no adapter, as at a logon before the adapter is plugged in.
TEST(ProgramPlugLater, AnAdapterPluggedInAfterTheStartIsStartedAndItsWindowShown)
{
    ProgramCopy program{"KVA4410.exe"};
    ASSERT_TRUE(program.Installed());
    ASSERT_EQ(nullptr, FindWindowA(nullptr, kHideWindowName)) << "another instance is running";
    ExpectAnAdapterPluggedInLaterIsStartedAndShown(program);
}
