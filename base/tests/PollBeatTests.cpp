/*
 * Checks in which order the beat timer and its followers are set, and which are set again when one
 * of them starts. RecordSet takes the place of the real timer call and writes each request to
 * g_set, so no timer runs and no message loop is needed. The registered timers outlast a single
 * call, so the steps of a test build on each other and the fixture has to clear them at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PollBeat.h"

namespace {

// The timers set, in order, as "name/id/period".
std::vector<std::string> g_set;
// Globals rather than fixture members, because the steps are plain function pointers and their
// lambdas can capture nothing.
HWND g_view, g_page, g_popup;

const char* NameOf(HWND window)
{
    if (window == g_view) return "view";
    if (window == g_page) return "page";
    if (window == g_popup) return "popup";
    return "other";
}

UINT_PTR RecordSet(HWND window, UINT_PTR id, UINT periodMs)
{
    g_set.push_back(std::string(NameOf(window)) + "/" + std::to_string(id) + "/" + std::to_string(periodMs));
    // Differs from the id, so a test can tell the setter's result from the id that was passed in:
    // 0 gives 100 and 789 gives 889.
    return id + 100;
}

class PollBeat : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_view = Window();
        g_page = Window();
        g_popup = Window();
        kva::SetBeatTimerSetter(RecordSet);
    }
    void TearDown() override
    {
        // Ids 0 and 789 are the ones the tests use. Every pair is stopped, whether set or not, so
        // that no registration reaches the next test; a test may already have destroyed a window,
        // hence the IsWindow check.
        for (HWND window : {g_view, g_page, g_popup}) {
            kva::KillBeatTimer(window, 0);
            kva::KillBeatTimer(window, 789);
            if (::IsWindow(window)) ::DestroyWindow(window);
        }
        kva::SetBeatTimerSetter(nullptr);
    }
    static HWND Window() { return ::CreateWindowA("STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr); }
    // Returns only the timers set during this step, since the record is emptied first.
    std::vector<std::string> Set(void (*step)())
    {
        g_set.clear();
        step();
        return g_set;
    }
};

using Calls = std::vector<std::string>;

} // namespace

// Whichever starts, all are set again together, the followers before the beat; a stopped
// timer is not set again.
TEST_F(PollBeat, TimersStartTogetherFollowersFirst)
{
    // The steps run in order on the same registrations. Setting page again moves it behind popup,
    // so the fourth step expects popup first; stopping a timer sets nothing, and its absence shows
    // in the next step.
    struct Step {
        const char* label;
        void (*step)();
        Calls expected;
    } const steps[] = {
        {"a follower with no beat yet", [] { kva::SetBeatFollower(g_page, 0, 1000); }, {"page/0/1000"}},
        {"the beat arms after it", [] { kva::SetPollBeat(g_view, 789, 500); }, {"page/0/1000", "view/789/500"}},
        {"a second follower",
         [] { kva::SetBeatFollower(g_popup, 0, 1000); },
         {"page/0/1000", "popup/0/1000", "view/789/500"}},
        {"a follower set again is one timer",
         [] { kva::SetBeatFollower(g_page, 0, 1000); },
         {"popup/0/1000", "page/0/1000", "view/789/500"}},
        {"a stopped follower", [] { kva::KillBeatTimer(g_popup, 0); }, {}},
        {"the beat with another period", [] { kva::SetPollBeat(g_view, 789, 700); }, {"page/0/1000", "view/789/700"}},
        {"the beat stopped", [] { kva::KillBeatTimer(g_view, 789); }, {}},
        {"a follower after the beat stopped", [] { kva::SetBeatFollower(g_page, 0, 1000); }, {"page/0/1000"}},
    };
    for (const Step& step : steps) EXPECT_EQ(Set(step.step), step.expected) << step.label;
}

TEST_F(PollBeat, AFollowerWhoseWindowWentIsDropped)
{
    kva::SetBeatFollower(g_page, 0, 1000);
    ::DestroyWindow(g_page);
    // NameOf compares only handle values, so a follower kept by mistake would still be recorded as
    // page/0/1000.
    EXPECT_EQ(Set([] { kva::SetPollBeat(g_view, 789, 500); }), Calls{"view/789/500"});
}

TEST_F(PollBeat, ASecondBeatReplacesTheFirst)
{
    kva::SetPollBeat(g_view, 789, 500);
    kva::SetPollBeat(g_popup, 789, 500);
    // Both beats have the same id and differ only in the window; the first would appear as
    // view/789/500 if it were still registered.
    EXPECT_EQ(Set([] { kva::SetBeatFollower(g_page, 0, 1000); }), (Calls{"page/0/1000", "popup/789/500"}));
}

TEST_F(PollBeat, ReturnsWhatSettingTheTimerReturned)
{
    kva::SetPollBeat(g_view, 789, 500);
    // The beat is set after the follower in this call and returns 889, so 100 shows that the
    // caller gets the result of its own timer and not of the last one set.
    EXPECT_EQ(kva::SetBeatFollower(g_page, 0, 1000), 100u);
    EXPECT_EQ(kva::SetPollBeat(g_view, 789, 500), 889u);
}
