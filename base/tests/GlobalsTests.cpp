#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "base/Globals.h"

namespace {

TEST(Globals, InitialValues)
{
    EXPECT_STREQ("ZINTRAX ZXLX41X Wireless LAN Driver and Utility", g_strInstallFolder);
    EXPECT_STREQ("X432.ini", g_strUIConfigIni);
    EXPECT_STREQ("string.ini", g_strStringIni);
    EXPECT_STREQ("UI Config", g_strUIConfigSection);
    EXPECT_STREQ("Trelvo S1 Utility", g_strCompanionTitle);
    EXPECT_EQ(1, g_bXPOrLater);
    EXPECT_EQ(1, g_bForceRelink);
    EXPECT_EQ(0xFFF0008Cu, g_argbWizardPink);
    EXPECT_EQ(0xFFFFF000u, g_argbWizardYellow);
}

TEST(Globals, RegulatoryNamesEndWithUnitedStates)
{
    EXPECT_STREQ("FCC Standard", g_RegulatoryNames[0]);
    EXPECT_STREQ("TELEC Standard", g_RegulatoryNames[8]);
    EXPECT_STREQ("African", g_RegulatoryNames[9]);
    EXPECT_STREQ("United States", g_RegulatoryNames[44]);
    EXPECT_EQ(45, kRegulatoryNameCount);
    EXPECT_EQ(45u, sizeof g_RegulatoryNames / sizeof g_RegulatoryNames[0]);
}

// The idle events start non-signalled; the frame sets them, after which the shut-down wait
// set is signalled at once when no worker ever ran.
TEST(IdleEvents, StartClosedAndShutdownWaitSetPassesOnceSet)
{
    const HANDLE all[] = {SWtoStationIdleEvent,  SWtoAPIdleEvent, SWtoMeshIdleEvent,
                          SetPublicNicIdleEvent, RfOffIdleEvent,  ShutdownWaitEvent,
                          ScanIdleEvent,         LinkIdleEvent,   AdapterSelectEvent};
    for (HANDLE h : all) EXPECT_FALSE(IsIdle(h));
    EXPECT_EQ(9u, std::set<HANDLE>(std::begin(all), std::end(all)).size());

    SetWorkerIdleEvents();
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(IsIdle(all[i])) << i;
    EXPECT_FALSE(IsIdle(AdapterSelectEvent)); // the frame sets this one itself
    EXPECT_TRUE(WaitForShutdownWaitSet());

    // A running survey holds the shut-down back until it ends.
    ScanIdleEvent.ResetEvent();
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(50);
            ScanIdleEvent.SetEvent();
            return 0;
        },
        nullptr, 0, nullptr);
    EXPECT_TRUE(WaitForShutdownWaitSet());
    EXPECT_TRUE(IsIdle(ScanIdleEvent));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(worker, 20000)) << "the worker did not end";
    CloseHandle(worker);
}

} // namespace
