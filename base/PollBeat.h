#pragma once
#include <windows.h>

// The adapter view's polling timer is the program's beat, and a window that refreshes on a
// period that meets it (the link page's second: every second beat of the XP edition's 500 ms,
// every fifth of the main edition's 800 ms) can wake the program at the same moments.
// A window timer keeps the phase of the moment it was set, and timers that fall due together
// are taken in one wake-up; timers set at different moments wake the program apart (three
// times a second instead of twice). So each time the beat or a timer that follows it starts,
// all of them are set again, back to back: the followers first, whose handling then covers the
// moment the beat falls due after them.
namespace kva {

// The view's polling timer: sets it, with the followers again before it.
UINT_PTR SetPollBeat(HWND window, UINT_PTR id, UINT periodMs);
// A refresh timer that follows the beat: sets it, and the beat (while it runs) again after it.
// Returns what setting the timer returned.
UINT_PTR SetBeatFollower(HWND window, UINT_PTR id, UINT periodMs);
// Stops the beat or a follower: the timer is killed and no longer set again with the others.
void KillBeatTimer(HWND window, UINT_PTR id);

// Seam for tests: how the timers are set (nullptr restores the program clock's window timer).
using BeatTimerSetter = UINT_PTR (*)(HWND window, UINT_PTR id, UINT periodMs);
void SetBeatTimerSetter(BeatTimerSetter setter);

} // namespace kva
