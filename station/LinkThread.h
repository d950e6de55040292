#pragma once
#include <windows.h>

#include "classlib/CWinThread.h"
#include "sim/include/ProfileRecord.h"

// The link thread: every connect request puts its record into the link buffer
// (LinkProfileBuffer, base/WorkerGlobals.h) and starts a thread that waits out radio-off and
// a running site survey, links a copy of the buffer, re-applies the set-up wizard's TCP/IP
// settings when asked, and re-links an unconnected infrastructure station profile every
// 60 s. Every wait gives way to StopLinkRequest (station/LinkStop.h) or an unplug.
// The main edition's thread and starters are in station/LinkThread.cpp, the XP edition's in
// xp/XpLinkThread.cpp; the rest is shared (station/LinkThreadControl.cpp).

// Links the record named `name` (the first one when the name is not there) on a new link
// thread, after asking a running one to stop (waiting at most 2.5 s for it). Returns the
// thread object, which deletes itself when the thread ends: compare it with null only.
// Null when count is 0 or no thread could be started.
CWinThread* StartLinkProfile(const ProfileRecord* records, int count, const char* name);

// Links records[index] itself, for a record the user or the stored default chose: where names
// repeat, the first record of its name is another one. Null for an index outside the list.
CWinThread* StartLinkProfileAt(const ProfileRecord* records, int count, int index);

// The same, and the thread clears g_bDefaultLinkBusy when it ends.
CWinThread* StartLinkProfileReleasingDefaultLink(const ProfileRecord* records, int count, const char* name);

// The thread procedure. Parameter: non-null to clear g_bDefaultLinkBusy when it ends.
UINT LinkProfileThread(void* parameter);

// True while the link thread started last has not ended (judged by its own handle, which
// stays valid after the thread object deleted itself).
bool IsLinkThreadRunning();

// Waits at most `ms` (program time) for the link thread started last to end. True when it
// has ended (or none was started).
bool WaitForLinkThreadEnd(DWORD ms);

// Asks the link thread to stop, waits at most 5 x 500 ms for it, then withdraws the request.
// True when no link thread runs afterwards.
bool StopLinkThread();

// Asks the link thread to stop and keeps asking until it has ended, or until `giveUp` is set;
// then withdraws the request. Every wait of the link thread gives way to the request, so it
// ends at its next check, however long its current step takes in real time. True when no link
// thread runs afterwards.
bool EndLinkThreadByRequest(const BYTE& giveUp);

// Asks the link thread to stop and waits, 500 ms at a time at most five times, for
// LinkIdleEvent; then withdraws the request, whether or not the thread stopped.
void StopLinkThreadUntilIdle();

// The link buffer, read and written whole under its lock (the thread links a copy). A write
// returns the buffer's new generation (below).
ProfileRecord ReadLinkBuffer();
unsigned WriteLinkBuffer(const ProfileRecord& record);

// --- Shared by both editions' link threads (station/LinkThreadControl.cpp) -----------------

// A copy of the link buffer and the number of its writes so far; a thread that finds the
// number changed serves a request that a newer one replaced.
ProfileRecord CopyLinkBuffer(unsigned* generation);
unsigned LinkBufferGeneration();
// Names that the link engine gave the linked record, back into the buffer, unless a newer
// record replaced the one linked.
void WriteBackLinkNames(const ProfileRecord& linked, unsigned generation);

// Starts a link thread and keeps its handle and object (g_pLinkThread) before it runs.
CWinThread* BeginLinkThread(AFX_THREADPROC procedure, void* parameter);
// The ending link thread's own object is forgotten (it deletes itself right after).
void ForgetLinkThreadObject();
