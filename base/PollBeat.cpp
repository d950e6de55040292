#include "PollBeat.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "classlib/Clock.h"

namespace kva {
namespace {

struct BeatTimer {
    HWND window;
    UINT_PTR id;
    UINT periodMs;

    bool Is(HWND otherWindow, UINT_PTR otherId) const { return window == otherWindow && id == otherId; }
};

// Set and killed on the window thread only, as the timers are.
struct BeatTimers {
    std::optional<BeatTimer> beat; // the program has one: a second one replaces the first
    std::vector<BeatTimer> followers;
};

BeatTimers& Timers()
{
    static BeatTimers timers;
    return timers;
}

UINT_PTR SetOnClock(HWND window, UINT_PTR id, UINT periodMs) { return ClockSetTimer(window, id, periodMs); }

BeatTimerSetter g_setter = SetOnClock;

template <typename Predicate>
void DropFollowers(Predicate drop)
{
    auto& followers = Timers().followers;
    followers.erase(std::remove_if(followers.begin(), followers.end(), drop), followers.end());
}

void Forget(HWND window, UINT_PTR id)
{
    BeatTimers& timers = Timers();
    if (timers.beat && timers.beat->Is(window, id)) timers.beat.reset();
    DropFollowers([&](const BeatTimer& timer) { return timer.Is(window, id); });
}

// Sets every timer again, the followers first; returns what setting `window`'s timer `id`
// returned. A timer whose window has gone without stopping it is dropped.
UINT_PTR SetAll(HWND window, UINT_PTR id)
{
    BeatTimers& timers = Timers();
    DropFollowers([](const BeatTimer& timer) { return !::IsWindow(timer.window); });
    if (timers.beat && !::IsWindow(timers.beat->window)) timers.beat.reset();
    UINT_PTR result = 0;
    auto set = [&](const BeatTimer& timer) {
        const UINT_PTR answer = g_setter(timer.window, timer.id, timer.periodMs);
        if (timer.Is(window, id)) result = answer;
    };
    for (const BeatTimer& follower : timers.followers) set(follower);
    if (timers.beat) set(*timers.beat);
    return result;
}

} // namespace

UINT_PTR SetPollBeat(HWND window, UINT_PTR id, UINT periodMs)
{
    Forget(window, id);
    Timers().beat = BeatTimer{window, id, periodMs};
    return SetAll(window, id);
}

UINT_PTR SetBeatFollower(HWND window, UINT_PTR id, UINT periodMs)
{
    Forget(window, id);
    Timers().followers.push_back({window, id, periodMs});
    return SetAll(window, id);
}

void KillBeatTimer(HWND window, UINT_PTR id)
{
    Forget(window, id);
    ::KillTimer(window, id);
}

void SetBeatTimerSetter(BeatTimerSetter setter) { g_setter = setter ? setter : SetOnClock; }

} // namespace kva
