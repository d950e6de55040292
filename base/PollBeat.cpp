#include "PollBeat.h"

#include <algorithm>
#include <vector>

#include "classlib/Clock.h"

namespace kva {
namespace {

struct BeatTimer {
    HWND window;
    UINT_PTR id;
    UINT periodMs;
    bool beat;
};

// Set and killed on the window thread only, as the timers are.
std::vector<BeatTimer>& Timers()
{
    static std::vector<BeatTimer> timers;
    return timers;
}

UINT_PTR SetOnClock(HWND window, UINT_PTR id, UINT periodMs) { return ClockSetTimer(window, id, periodMs); }

BeatTimerSetter g_setter = SetOnClock;

void Forget(HWND window, UINT_PTR id)
{
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const BeatTimer& timer) { return timer.window == window && timer.id == id; }),
                 timers.end());
}

// Sets every timer again, followers first; returns what setting `window`'s timer `id` returned.
// A timer whose window has gone without stopping it is dropped.
UINT_PTR SetAll(HWND window, UINT_PTR id)
{
    auto& timers = Timers();
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [](const BeatTimer& timer) { return !::IsWindow(timer.window); }),
        timers.end());
    std::stable_partition(timers.begin(), timers.end(), [](const BeatTimer& timer) { return !timer.beat; });
    UINT_PTR result = 0;
    for (const BeatTimer& timer : timers) {
        const UINT_PTR set = g_setter(timer.window, timer.id, timer.periodMs);
        if (timer.window == window && timer.id == id) result = set;
    }
    return result;
}

UINT_PTR Start(HWND window, UINT_PTR id, UINT periodMs, bool beat)
{
    Forget(window, id);
    // The program has one beat: a second one replaces the first.
    if (beat) {
        auto& timers = Timers();
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const BeatTimer& timer) { return timer.beat; }),
                     timers.end());
    }
    Timers().push_back({window, id, periodMs, beat});
    return SetAll(window, id);
}

} // namespace

UINT_PTR SetPollBeat(HWND window, UINT_PTR id, UINT periodMs) { return Start(window, id, periodMs, true); }

UINT_PTR SetBeatFollower(HWND window, UINT_PTR id, UINT periodMs) { return Start(window, id, periodMs, false); }

void KillBeatTimer(HWND window, UINT_PTR id)
{
    Forget(window, id);
    ::KillTimer(window, id);
}

void SetBeatTimerSetter(BeatTimerSetter setter) { g_setter = setter ? setter : SetOnClock; }

} // namespace kva
