#include <gtest/gtest.h>

#include "shell/MainFrame.h"
#include "shell/tests/PluggedInLaterRun.h"
#include "shell/tests/ReplugBesideOtherAdaptersRun.h"

// KVA4410.exe started with no adapter, as at a logon before the adapter is plugged in.
TEST(ProgramPlugLater, AnAdapterPluggedInAfterTheStartIsStartedAndItsWindowShown)
{
    for (const PlugLaterListing& listing : kPlugLaterListings) {
        ProgramCopy program{"KVA4410.exe"};
        ASSERT_TRUE(program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, kHideWindowName)) << "another instance is running";
        ExpectAnAdapterPluggedInLaterIsStartedAndShown(program, listing);
    }
}

// The adapter unplugged and plugged back in while another adapter is listed beside it: the
// program selects that one while ours is away, and must start ours again when it returns.
TEST(ProgramPlugLater, AReplugBesideAnotherListedAdapterIsStartedAndItsWindowShown)
{
    for (const OtherAdapterListing& listing : kOtherAdapterListings) {
        ProgramCopy program{"KVA4410.exe"};
        ASSERT_TRUE(program.Installed());
        ASSERT_EQ(nullptr, FindWindowA(nullptr, kHideWindowName)) << "another instance is running";
        ExpectAReplugBesideAnotherAdapterIsStartedAndShown(program, listing);
    }
}
