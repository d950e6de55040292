#include "TitledWindowWatch.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<unsigned> g_windowsMade{0};
bool g_reportsBroken = false; // no hook: every call searches

void CALLBACK NoteWindowMade(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG, DWORD, DWORD)
{
    if (object == OBJID_WINDOW) ++g_windowsMade;
}

// Windows made on the desktop (this program's own among them), counted from the first call on.
// The report comes through the message queue of the thread that asked first (the program's
// window thread).
unsigned WindowsMade()
{
    static const HWINEVENTHOOK hook = [] {
        HWINEVENTHOOK made = ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, NoteWindowMade, 0, 0,
                                               WINEVENT_OUTOFCONTEXT);
        if (!made) g_reportsBroken = true;
        return made;
    }();
    (void)hook;
    return g_reportsBroken ? ++g_windowsMade : g_windowsMade.load();
}

HWND FindTopLevelWindow(const char* title) { return ::FindWindowA(nullptr, title); }

} // namespace

TitledWindowWatch::TitledWindowWatch() : TitledWindowWatch(FindTopLevelWindow, WindowsMade) {}

TitledWindowWatch::TitledWindowWatch(FindByTitle find, CreationCount created, int fullSearchEvery)
    : m_find(std::move(find)), m_created(std::move(created)),
      m_fullSearchEvery(fullSearchEvery < 1 ? 1 : fullSearchEvery)
{}

HWND TitledWindowWatch::Find(const char* title)
{
    const std::string wanted = title ? title : "";
    const bool startWatching = m_searched && !m_watching;
    if (startWatching) m_watching = true;
    const unsigned created = m_watching ? m_created() : 0;
    const bool search = !m_searched || startWatching || m_found || wanted != m_title || created != m_createdAtSearch ||
                        ++m_callsSinceSearch >= m_fullSearchEvery;
    if (!search) return nullptr;
    m_searched = true;
    m_callsSinceSearch = 0;
    m_createdAtSearch = created;
    m_title = wanted;
    m_found = m_find(title);
    return m_found;
}
