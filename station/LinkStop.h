#pragma once
#include <windows.h>

// How a link thread is asked to end, and the waits of the link thread and the link engine,
// which all give way to such a request so that a stop never waits out a long sleep.

// Asks a running link thread to end at its next check.
extern BYTE StopLinkRequest;

// Sets StopLinkRequest and wakes a link thread sleeping in SleepUnlessLinkStopped at once;
// ClearLinkStopRequest takes the request back.
void RequestLinkStop();
void ClearLinkStopRequest();

// True when the link work is to end: a stop was asked for or the adapter is gone.
bool LinkStopRequested();

// Sleeps `ms` of program time in short steps. Returns true as soon as LinkStopRequested
// holds (before, between or after the steps; a RequestLinkStop ends the step at once), false
// when the whole time passed without it.
bool SleepUnlessLinkStopped(DWORD ms);

// One sleep of `ms` program time that a RequestLinkStop or a signalled `changed` ends early.
// The caller looks at what it waits for itself, before and after.
void SleepUnlessLinkStoppedOrChanged(HANDLE changed, DWORD ms);
