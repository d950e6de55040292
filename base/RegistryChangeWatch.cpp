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

RegistryChangeWatch::RegistryChangeWatch(HKEY root, const char* path, REGSAM view)
    : m_root(root), m_path(path ? path : ""), m_view(view)
{
    m_changed = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CSingleLock guard(&m_lock, TRUE);
    if (!m_changed || !Arm() ||
        !::RegisterWaitForSingleObject(&m_wait, m_changed, &RegistryChangeWatch::OnSignal, this, INFINITE,
                                       WT_EXECUTEDEFAULT)) {
        m_wait = nullptr;
        m_broken = true;
    }
}

RegistryChangeWatch::~RegistryChangeWatch()
{
    // Waits for a callback that is running, so none runs on a dead object.
    if (m_wait) ::UnregisterWaitEx(m_wait, INVALID_HANDLE_VALUE);
    for (HKEY key : m_retired) ::RegCloseKey(key);
    if (m_watched) ::RegCloseKey(m_watched);
    if (m_parent) ::RegCloseKey(m_parent);
    if (m_changed) ::CloseHandle(m_changed);
}

void CALLBACK RegistryChangeWatch::OnSignal(void* self, BOOLEAN)
{
    auto* watch = static_cast<RegistryChangeWatch*>(self);
    // The request was used up by this change: the next reader asks again, before it reads.
    watch->m_armAgain = true;
    ++watch->m_changes;
}

void RegistryChangeWatch::RetireWatched()
{
    // Closing a handle with a request on it would signal the request (one more change counted
    // for nothing): the handle is closed with the watch.
    if (m_watched) m_retired.push_back(m_watched);
    m_watched = nullptr;
    m_watchingKey = false;
}

bool RegistryChangeWatch::Arm()
{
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
    std::string parent = ParentOf(m_path);
    if (!m_watched) {
        m_watched = OpenToWatch(m_root, m_path, m_view);
        m_watchingKey = m_watched != nullptr;
    }
    if (m_watchingKey) {
        // Everything below the key; its own deletion shows as a change of its parent's subkeys.
        if (!AskForNextChange(m_watched, TRUE, kChangeFilter, m_changed)) return false;
        if (s_pfnAfterAskingForTheKey) s_pfnAfterAskingForTheKey(*this);
        if (m_path.empty()) return true; // a root key is never deleted
        if (!m_parent) m_parent = OpenToWatch(m_root, parent, m_view);
        return m_parent && AskForNextChange(m_parent, FALSE, REG_NOTIFY_CHANGE_NAME, m_changed);
    }
    // Not there: its nearest existing parent, for the keys made anywhere below it.
    while (!m_watched) {
        if (parent.empty()) return false;
        parent = ParentOf(parent);
        m_watched = OpenToWatch(m_root, parent, m_view);
    }
    return AskForNextChange(m_watched, TRUE, REG_NOTIFY_CHANGE_NAME, m_changed);
}

unsigned long RegistryChangeWatch::Generation()
{
    if (m_broken) return ++m_changes;
    if (m_armAgain.exchange(false)) {
        CSingleLock guard(&m_lock, TRUE);
        if (!Arm()) {
            m_broken = true;
            return ++m_changes;
        }
        // Nothing reported what changed between the signal and this new request, and a reader
        // may have read since the signal was counted: the count moves, so that the caller reads
        // again now that the system reports every change.
        return ++m_changes;
    }
    return m_changes;
}
