#include <gtest/gtest.h>

#include <stdexcept>

#include "classlib/ScopedFlag.h"

namespace {

enum Exit { kEndOfScope, kEarlyReturn, kThrow };

// Holds the guard and leaves by `exit`; `seen` gets the flag as it was inside.
void RunGuarded(BYTE& flag, Exit exit, BYTE& seen, bool& pastExits)
{
    CScopedFlag guard(flag);
    seen = flag;
    if (exit == kEarlyReturn) return;
    if (exit == kThrow) throw std::runtime_error("leave");
    pastExits = true;
}

TEST(ScopedFlag, SetInsideAndClearedOnEveryExit)
{
    const struct {
        const char* name;
        Exit exit;
    } cases[] = {{"end of scope", kEndOfScope}, {"early return", kEarlyReturn}, {"exception", kThrow}};
    for (const auto& c : cases) {
        BYTE flag = 0;
        BYTE seen = 7; // sentinel: the guarded code must have run
        bool pastExits = false;
        try {
            RunGuarded(flag, c.exit, seen, pastExits);
        } catch (const std::runtime_error&) {}
        EXPECT_EQ(1, seen) << c.name;
        EXPECT_EQ(0, flag) << c.name;
        EXPECT_EQ(c.exit == kEndOfScope, pastExits) << c.name;
    }
}

TEST(ScopedFlag, ANestedGuardClearsTheFlagForTheOuterOneToo)
{
    BYTE flag = 0;
    {
        CScopedFlag outer(flag);
        {
            CScopedFlag inner(flag);
            EXPECT_EQ(1, flag);
        }
        // Cleared, not restored: the handlers it guards cleared by hand.
        EXPECT_EQ(0, flag);
    }
    EXPECT_EQ(0, flag);
}

} // namespace
