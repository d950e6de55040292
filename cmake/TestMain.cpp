// The test programs' main: runs the tests, then ends the process at once with their result.
// A normal exit first cuts the program's remaining threads (the simulated service's, the
// workers a test left) wherever they stand and then runs every library's detach code and the
// static destructors; a thread cut while holding a lock that this code then takes hangs the
// exit until CTest's time-out. Nothing is left to do once the results are written.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}
