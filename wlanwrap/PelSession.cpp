/*
 * Closes the library's one session and converts interface descriptions to ANSI.
 */
#include "PelSession.h"

#include <cstring>

PelSession* g_pPelSession = nullptr;

void PelCloseSession()
{
    PelSession* session = g_pPelSession;
    if (!session) return;
    // Cleared first, so that PelHasSelection is already false while the handle is being closed.
    g_pPelSession = nullptr;
    // Has to come before the delete, because a running callback may still use a subscriber table
    // the session owns.
    if (session->client) ::WlanCloseHandle(session->client, nullptr);
    if (session->interfaces) ::WlanFreeMemory(session->interfaces);
    delete session;
}

void PelDescriptionToAnsi(const WCHAR* description, char (&slot)[256])
{
    // A conversion with an explicit length writes no terminator; the zero fill supplies it.
    std::memset(slot, 0, sizeof slot);
    const int characters = static_cast<int>(wcsnlen(description, WLAN_MAX_NAME_LENGTH));
    // The last byte stays NUL.
    const int room = characters < 255 ? characters : 255;
    ::WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, description, characters, slot, room, nullptr, nullptr);
}
