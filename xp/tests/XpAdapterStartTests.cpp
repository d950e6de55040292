#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XpFrameTestSupport.h"
#include "base/AppConfig.h"
#include "base/CcxCallbackSlot.h"
#include "base/PellumBinding.h"
#include "xp/CcxCallbacks.h"

// The XP adapter view's start: the CCX callbacks follow every successful start, and no
// wrapper library is bound.
namespace {

class XpAdapterStartTest : public xptest::XpFrameTest {};

// The journal's ZX_ calls (other threads' lines left out).
std::vector<std::string> ZxCalls()
{
    std::vector<std::string> calls;
    for (const std::string& line : modetest::JournalLines("ZX_")) calls.push_back(line);
    return calls;
}

TEST(XpCcxCallbackSlot, TheXpProgramFillsTheSlotWithItsTableAtStart)
{
    EXPECT_EQ(GetCcxCallbackTable(), CcxCallbackTableSlot());
}

TEST_F(XpAdapterStartTest, TheCallbacksFollowTheSuccessfulStartAndNoWrapperIsLoaded)
{
    // The wrapper library is there to be found, so a view that bound it would be seen.
    const std::string wrapper = std::string(GetAppDirectory()) + "Pellum.dll";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(wrapper.c_str())) << wrapper;
    ForgetPellumExports();

    ASSERT_NE(nullptr, OpenXp());
    // Started again after the adapter was let go, as on a reconnect: the whole start is in
    // the journal.
    bProtocolDriverInitialized = 0;
    ZX_Stop();
    SimAir_ClearJournal();
    View()->OnDblclk(nullptr, nullptr);
    ASSERT_EQ(1, bProtocolDriverInitialized);

    const std::vector<std::string> calls = ZxCalls();
    size_t init = 0;
    while (init < calls.size() && calls[init] != "ZX_Initialize(0)") ++init;
    ASSERT_LT(init + 1, calls.size()) << SimAirJournalText("");
    EXPECT_EQ("ZX_CCX_InitCallback(&)", calls[init + 1]) << "right after the start: " << SimAirJournalText("");
    EXPECT_EQ(1, modetest::CountCalls("ZX_CCX_InitCallback"));
    EXPECT_EQ(0, bIsUnplug);

    EXPECT_EQ(nullptr, ::GetModuleHandleA("Pellum.dll"));
    EXPECT_EQ(nullptr, g_pfnPelEnumInterface);
    EXPECT_EQ(nullptr, g_pfnPelSelectInterface);
    EXPECT_EQ(nullptr, g_pfnPelInitCertList);
    EXPECT_EQ(nullptr, g_pfnPelLink802_1xProfile);
}

} // namespace
