/*
 * Runs the easy-setup check on a private copy of KVA4410.exe, once no window carries the hidden
 * frame's name.
 */
#include <gtest/gtest.h>

#include "shell/MainFrame.h"
#include "shell/tests/EasySetupRun.h"

TEST(ProgramEasySetup, TheEasySetupRunShowsTheSkinnedWindowBesideTheWizard)
{
    ProgramCopy program{"KVA4410.exe"};
    ASSERT_TRUE(program.Installed());
    ASSERT_EQ(nullptr, FindWindowA(nullptr, kHideWindowName)) << "another instance is running";
    ExpectTheEasySetupRunShowsTheSkinnedWindow(program);
}
