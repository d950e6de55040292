/*
 * Decides whether the process is still in its start session and that session is active, by feeding
 * the current id and the enumerated sessions to a separate rule, unless a replacement query is
 * installed.
 */
#include "shell/ConsoleSession.h"

#include <wtsapi32.h>

#include "shell/ZxWLanView.h"

namespace {

OwnSessionQuery g_testQuery = nullptr;

std::vector<SessionListEntry> ReadSessionList()
{
    std::vector<SessionListEntry> list;
    WTS_SESSION_INFOA* sessions = nullptr;
    DWORD count = 0;
    if (!::WTSEnumerateSessionsA(WTS_CURRENT_SERVER_HANDLE, 0, 1, &sessions, &count)) return list;
    for (DWORD i = 0; i < count; ++i) list.push_back({sessions[i].SessionId, sessions[i].State == WTSActive});
    ::WTSFreeMemory(sessions);
    return list;
}

} // namespace

bool IsConsoleSessionActive(DWORD currentId, DWORD startId, const std::vector<SessionListEntry>& sessions)
{
    if (currentId != startId) return false;
    for (const SessionListEntry& session : sessions)
        if (session.id == currentId) return session.active;
    // A session missing from the list counts as inactive, which also covers a failed enumeration.
    return false;
}

OwnSessionState QueryOwnSession(DWORD startId)
{
    if (g_testQuery) return g_testQuery(startId);
    OwnSessionState state;
    state.currentId = CZxWLanView::GetProcessSessionId();
    state.consoleActive = IsConsoleSessionActive(state.currentId, startId, ReadSessionList());
    return state;
}

OwnSessionQuery SetOwnSessionQueryForTests(OwnSessionQuery query)
{
    // The caller can hand the returned pointer back later to restore the earlier query.
    const OwnSessionQuery previous = g_testQuery;
    g_testQuery = query;
    return previous;
}
