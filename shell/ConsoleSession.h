#pragma once
#include <windows.h>

#include <vector>

// The adapter view's question at each session notification: which Terminal Services
// session the process runs in now, and whether that is still the session it started in and
// the active one. Facts -> rule -> query; the query can be replaced by tests (under Wine the
// session list is empty, so the real one finds every session inactive).

struct SessionListEntry {
    DWORD id = 0;
    bool active = false; // WTSActive
};

struct OwnSessionState {
    DWORD currentId = 0; // the process's session now
    bool consoleActive = false; // IsConsoleSessionActive
};

// The rule: the current session is the start session and the list shows it active.
bool IsConsoleSessionActive(DWORD currentId, DWORD startId, const std::vector<SessionListEntry>& sessions);

// The process's session and the server's session list (an empty list when it cannot be read).
OwnSessionState QueryOwnSession(DWORD startId);

using OwnSessionQuery = OwnSessionState (*)(DWORD startId);
// Replaces the query (null: the real one); returns the one it replaced.
OwnSessionQuery SetOwnSessionQueryForTests(OwnSessionQuery query);
