#include "base/RegistryChangeWatch.h"

namespace {

// Values, subkeys (made or deleted) and rights.
constexpr DWORD kChangeFilter =
    REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_SECURITY;
// Keeps a request alive after the thread that made it ends (Windows 8 on); refused before.
constexpr DWORD kThreadAgnostic = 0x10000000L;

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

HKEY OpenToWatch(HKEY root, const std::string& path, REGSAM view)
{
    HKEY key = nullptr;
    return ::RegOpenKeyExA(root, path.c_str(), 0, KEY_NOTIFY | view, &key) == ERROR_SUCCESS ? key : nullptr;
}

bool AskForNextChange(HKEY key, BOOL subtree, DWORD filter, HANDLE event)
{
    if (::RegNotifyChangeKeyValue(key, subtree, filter | kThreadAgnostic, event, TRUE) == ERROR_SUCCESS) return true;
    return ::RegNotifyChangeKeyValue(key, subtree, filter, event, TRUE) == ERROR_SUCCESS;
}

} // namespace

void (*RegistryChangeWatch::s_pfnAfterAskingForTheKey)(const RegistryChangeWatch& watch) = nullptr;

bool RegistryChangeWatch::Request::Start()
{
    changed = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (changed && ::RegisterWaitForSingleObject(&wait, changed, &RegistryChangeWatch::CountReport, this, INFINITE,
                                                 WT_EXECUTEDEFAULT))
        return true;
    wait = nullptr;
    return false;
}

bool RegistryChangeWatch::Request::AskUnlessPending(HKEY key, BOOL subtree, DWORD filter)
{
    if (!pending) pending = AskForNextChange(key, subtree, filter, changed);
    return pending;
}

void RegistryChangeWatch::Request::Stop()
{
    // Waits for a callback that is running, so none runs on a dead object.
    if (wait) ::UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
    if (changed) ::CloseHandle(changed);
}

RegistryChangeWatch::RegistryChangeWatch(HKEY root, const char* path, REGSAM view)
    : m_root(root), m_path(path ? path : ""), m_view(view)
{
    CSingleLock guard(&m_lock, TRUE);
    m_broken = !m_onWatched.Start() || !m_onParent.Start() || !Arm();
}

RegistryChangeWatch::~RegistryChangeWatch()
{
    m_onWatched.Stop();
    m_onParent.Stop();
    for (HKEY key : m_retired) ::RegCloseKey(key);
    if (m_watched) ::RegCloseKey(m_watched);
    if (m_parent) ::RegCloseKey(m_parent);
}

void CALLBACK RegistryChangeWatch::CountReport(void* request, BOOLEAN)
{
    // The request was used up by this change: the next reader asks again, before it reads.
    ++static_cast<Request*>(request)->reports;
}

void RegistryChangeWatch::RetireWatched()
{
    // Closing a handle with a request on it would signal the request (one more change counted
    // for nothing): the handle is closed with the watch.
    if (m_watched) m_retired.push_back(m_watched);
    m_watched = nullptr;
    m_watchingKey = false;
    m_onWatched.pending = false;
}

bool RegistryChangeWatch::Arm()
{
    for (Request* request : {&m_onWatched, &m_onParent}) {
        const unsigned long reports = request->reports;
        if (reports != request->seen) request->pending = false;
        request->seen = reports;
    }
    if (m_watchingKey && ::RegQueryInfoKeyA(m_watched, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr) == ERROR_KEY_DELETED) {
        RetireWatched(); // the key went: it, or its nearest parent, as things are now
    } else if (m_watched && !m_watchingKey) {
        if (HKEY key = OpenToWatch(m_root, m_path, m_view)) {
            RetireWatched(); // the key has been made: watched itself from now on
            m_watched = key;
            m_watchingKey = true;
        }
    }
    const std::string parent = ParentOf(m_path);
    if (!m_watched) {
        m_watched = OpenToWatch(m_root, m_path, m_view);
        m_watchingKey = m_watched != nullptr;
    }
    if (m_watchingKey) {
        // Everything below the key; its own deletion shows as a change of its parent's subkeys.
        const bool askingForTheKey = !m_onWatched.pending;
        if (!m_onWatched.AskUnlessPending(m_watched, TRUE, kChangeFilter)) return false;
        if (askingForTheKey && s_pfnAfterAskingForTheKey) s_pfnAfterAskingForTheKey(*this);
        if (m_path.empty()) return true; // a root key is never deleted
        if (!m_parent) m_parent = OpenToWatch(m_root, parent, m_view);
        return m_parent && m_onParent.AskUnlessPending(m_parent, FALSE, REG_NOTIFY_CHANGE_NAME);
    }
    // Not there: its nearest existing parent, for the keys made anywhere below it.
    for (std::string above = parent; !m_watched; above = ParentOf(above)) {
        m_watched = OpenToWatch(m_root, above, m_view);
        if (!m_watched && above.empty()) return false;
    }
    return m_onWatched.AskUnlessPending(m_watched, TRUE, REG_NOTIFY_CHANGE_NAME);
}

unsigned long RegistryChangeWatch::Generation()
{
    if (m_broken) return ++m_changes;
    if (m_onWatched.Reported() || m_onParent.Reported()) {
        CSingleLock guard(&m_lock, TRUE);
        if (m_onWatched.Reported() || m_onParent.Reported()) { // not armed by another reader meanwhile
            m_broken = !Arm(); // from now on every call counts
            // The count moves once the used-up request is made again, not at the report: the
            // caller then reads what changed up to the report and between it and the new
            // request, and every change after that is reported.
            return ++m_changes;
        }
    }
    return m_changes;
}
